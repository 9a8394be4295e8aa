#include "TransScaleForms.h"

#include <cmath>

#include "CadMgr.h"
#include "ReferencePoint.h"
#include "TypedAngle.h"

namespace dialogs::edit {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

double CheckedPercent(double percent) {
    if (!(percent >= TransScaleForm::kMinPercent)) {
        return 100.0;
    }
    return percent > TransScaleForm::kMaxPercent ? TransScaleForm::kMaxPercent : percent;
}

// The factor that takes the current extent to the entered one; 1 when either is 0.
double SizeFactor(double enteredMm, double currentMm) {
    return enteredMm > 0.0 && currentMm > 0.0 ? enteredMm / currentMm : 1.0;
}

PageTransform DragAbout(SDPoint anchorPoint, double sx, double sy) {
    PageTransform transform;
    transform.identity = sx == 1.0 && sy == 1.0;
    transform.transform = [anchorPoint, sx, sy](CCadElement& element) {
        element.TransDrag(sx, sy, anchorPoint.x, anchorPoint.y);
    };
    return transform;
}

}  // namespace

void TransScaleForm::CheckPercentages(TransField left) {
    hPercent = CheckedPercent(hPercent);
    vPercent = CheckedPercent(vPercent);
    if (disproportionate) {
        return;
    }
    if (left == TransField::kHorizontal) {
        vPercent = hPercent;
    } else {
        hPercent = vPercent;
    }
}

TransOutcome TransScaleForm::Apply(CCadMgr& manager, bool toCopy) const {
    const double sx = hPercent * 0.01 * (hMirror ? -1.0 : 1.0);
    const double sy = vPercent * 0.01 * (vMirror ? -1.0 : 1.0);
    return ApplyTransform(manager, DragAbout(ReferencePoint(manager.selectionRect, anchor), sx, sy), toCopy);
}

bool TransSizeForm::Refresh(const CCadMgr& manager) {
    if (manager.selectionList.IsEmpty()) {
        return false;
    }
    widthMm = std::fabs(manager.selectionRect.x2 - manager.selectionRect.x1);
    heightMm = std::fabs(manager.selectionRect.y2 - manager.selectionRect.y1);
    return true;
}

void TransSizeForm::CheckSize(const CCadMgr& manager, TransField left) {
    const double currentWidth = std::fabs(manager.selectionRect.x2 - manager.selectionRect.x1);
    const double currentHeight = std::fabs(manager.selectionRect.y2 - manager.selectionRect.y1);
    if (!(widthMm > 0.0)) {
        widthMm = currentWidth;
    }
    if (!(heightMm > 0.0)) {
        heightMm = currentHeight;
    }
    if (!disproportionate) {
        const double factor = left == TransField::kHorizontal ? SizeFactor(widthMm, currentWidth)
                                                              : SizeFactor(heightMm, currentHeight);
        widthMm = currentWidth * factor;
        heightMm = currentHeight * factor;
    }
    widthMm = CutToThousandths(widthMm);
    heightMm = CutToThousandths(heightMm);
}

TransOutcome TransSizeForm::Apply(CCadMgr& manager, bool toCopy) const {
    const CCadRect& box = manager.selectionRect;
    const double sx = SizeFactor(widthMm, std::fabs(box.x2 - box.x1));
    const double sy = SizeFactor(heightMm, std::fabs(box.y2 - box.y1));
    return ApplyTransform(manager, DragAbout(ReferencePoint(box, anchor), sx, sy), toCopy);
}

double TransSkewForm::ReducedAngle(double degrees) {
    return typed_angle::Turn(degrees);
}

bool TransSkewForm::IsTooSteep(double reducedDegrees) {
    if (!std::isfinite(reducedDegrees)) {
        return true;
    }
    const double fromSteep = std::fabs(std::fmod(std::fabs(reducedDegrees), 180.0) - 90.0);
    return fromSteep <= kSteepToleranceDeg;
}

TransOutcome TransSkewForm::Apply(CCadMgr& manager, bool toCopy) {
    hAngleDeg = ReducedAngle(hAngleDeg);
    vAngleDeg = ReducedAngle(vAngleDeg);
    if (IsTooSteep(hAngleDeg) || IsTooSteep(vAngleDeg)) {
        return TransOutcome::kRefused;
    }
    const CCadRect& box = manager.selectionRect;
    const SDPoint about = ReferencePoint(box, useAnchor ? anchor : kCentreReference);
    const double ax = hAngleDeg * kRadiansPerDegree;
    const double ay = vAngleDeg * kRadiansPerDegree;
    PageTransform transform;
    transform.identity = hAngleDeg == 0.0 && vAngleDeg == 0.0;
    transform.transform = [about, ax, ay](CCadElement& element) { element.TransSkew(about.x, about.y, ax, ay); };
    return ApplyTransform(manager, transform, toCopy);
}

}  // namespace dialogs::edit
