#include "TransMoveForms.h"

#include <cmath>

#include "CadMgr.h"
#include "ReferencePoint.h"
#include "TypedAngle.h"

namespace dialogs::edit {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

SDPoint BoxCentre(const CCadRect& box) {
    return ReferencePoint(box, kCentreReference);
}

double BoxWidth(const CCadRect& box) {
    return std::fabs(box.x2 - box.x1);
}

double BoxHeight(const CCadRect& box) {
    return std::fabs(box.y2 - box.y1);
}

}  // namespace

bool TransMoveForm::Refresh(const CCadMgr& manager, const MachineFrame& frame) {
    if (manager.selectionList.IsEmpty()) {
        return false;
    }
    const CCadRect& box = manager.selectionRect;
    const SDPoint shown = relative ? AnchorOffset(anchor, BoxWidth(box), BoxHeight(box))
                                   : frame.Convert(ReferencePoint(box, anchor));
    h = CutToThousandths(shown.x);
    v = CutToThousandths(shown.y);
    return true;
}

PageTransform TransMoveForm::Transform(const CCadMgr& manager, const MachineFrame& frame) const {
    SDPoint offset{h, v};
    if (!relative) {
        const SDPoint target = frame.Convert({h, v});
        const SDPoint from = ReferencePoint(manager.selectionRect, anchor);
        offset = {target.x - from.x, target.y - from.y};
    }
    PageTransform transform;
    transform.identity = offset.x == 0.0 && offset.y == 0.0;
    transform.cloneOffsetMm = offset;
    transform.transformsClones = false;
    transform.transform = [offset](CCadElement& element) { element.TransMove(offset.x, offset.y); };
    return transform;
}

TransOutcome TransMoveForm::Apply(CCadMgr& manager, const MachineFrame& frame, bool toCopy) const {
    return ApplyTransform(manager, Transform(manager, frame), toCopy);
}

bool TransRotateForm::Refresh(const CCadMgr& manager, const MachineFrame& frame) {
    if (manager.selectionList.IsEmpty()) {
        lock = false;
        return false;
    }
    const CCadRect& box = manager.selectionRect;
    const SDPoint centre = BoxCentre(box);
    SDPoint shown;
    if (relative) {
        shown = lock ? SDPoint{lockedCentre.x - centre.x, lockedCentre.y - centre.y}
                     : AnchorOffset(anchor, BoxWidth(box) * 0.5, BoxHeight(box) * 0.5);
    } else {
        shown = frame.Convert(lock ? lockedCentre : ReferencePoint(box, anchor));
    }
    h = CutToThousandths(shown.x);
    v = CutToThousandths(shown.y);
    return true;
}

SDPoint TransRotateForm::CentreFromFields(const CCadMgr& manager, const MachineFrame& frame) const {
    if (!relative) {
        return frame.Convert({h, v});
    }
    const SDPoint centre = BoxCentre(manager.selectionRect);
    return {centre.x + h, centre.y + v};
}

void TransRotateForm::LockChanged(bool locked, const CCadMgr& manager, const MachineFrame& frame) {
    lock = locked;
    if (locked) {
        lockedCentre = CentreFromFields(manager, frame);
    }
}

TransOutcome TransRotateForm::Apply(CCadMgr& manager, const MachineFrame& frame, bool toCopy) {
    if (manager.selectionList.IsEmpty()) {
        return TransOutcome::kUnchanged;
    }
    if (!lock) {
        lockedCentre = CentreFromFields(manager, frame);
    }
    angleDeg = typed_angle::Turn(angleDeg);
    const double angle = angleDeg * kRadiansPerDegree;
    const SDPoint about = lockedCentre;
    PageTransform transform;
    transform.identity = angleDeg == 0.0;
    transform.transform = [about, angle](CCadElement& element) { element.TransRotate(about.x, about.y, angle); };
    return ApplyTransform(manager, transform, toCopy);
}

}  // namespace dialogs::edit
