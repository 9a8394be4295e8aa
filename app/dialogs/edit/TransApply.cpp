#include "TransApply.h"

#include <cmath>
#include <memory>
#include <vector>

#include "CadMgr.h"
#include "SettingsRecords.h"

namespace dialogs::edit {

MachineFrame MachineFrame::Current(const CCadMgr& manager) {
    return {gGeneralSettings.xMirror != 0, gGeneralSettings.yMirror != 0, manager.pageWidth, manager.pageHeight};
}

SDPoint MachineFrame::Convert(SDPoint point) const {
    return {xMirror ? pageWidthMm - point.x : point.x, yMirror ? pageHeightMm - point.y : point.y};
}

double CutToThousandths(double value) {
    return std::trunc(value * 1000.0) * 0.001;
}

SDPoint AnchorOffset(int anchor, double widthMm, double heightMm) {
    if (anchor < 1 || anchor > 9) {
        return {0.0, 0.0};
    }
    const int column = (anchor - 1) % 3;  // 0 left, 1 centre, 2 right
    const int row = (anchor - 1) / 3;     // 0 top, 1 middle, 2 bottom
    return {(column - 1) * widthMm, (1 - row) * heightMm};
}

namespace {

bool IsCopiedKind(const CCadElement& element) {
    return element.typeCode >= kCurveElement && element.typeCode <= kTextElement;
}

void TransformInPlace(CCadMgr& manager, const PageTransform& transform) {
    for (CCadElement* element : manager.SelectedElements()) {
        transform.transform(*element);
    }
}

void TransformCopies(CCadMgr& manager, const PageTransform& transform) {
    std::vector<std::unique_ptr<CCadElement>> clones;
    clones.reserve(static_cast<std::size_t>(manager.selectionList.count));
    for (CCadElement* source : manager.SelectedElements()) {
        if (!IsCopiedKind(*source) ||
            CCadMgr::CopyElementTo(clones, source, transform.cloneOffsetMm.x, transform.cloneOffsetMm.y) == 0) {
            continue;
        }
        // A copy made at an offset has its box moved with it; only a transformed one is measured again.
        if (transform.transformsClones) {
            transform.transform(*clones.back());
            clones.back()->CalRect();
        }
    }
    manager.ClearSelection();
    for (std::unique_ptr<CCadElement>& clone : clones) {
        if (manager.AddElement(clone.get()) == 1) {
            manager.AddToSelection(clone.release());
        }
    }
}

}  // namespace

TransOutcome ApplyTransform(CCadMgr& manager, const PageTransform& transform, bool toCopy) {
    if (manager.selectionList.IsEmpty() || (transform.identity && !toCopy)) {
        return TransOutcome::kUnchanged;
    }
    // The copies' range is that of the sources moved and then transformed; the drawing's manager tells
    // the user when it is refused, and nothing is changed.
    const SDPoint offset = toCopy ? transform.cloneOffsetMm : SDPoint{0.0, 0.0};
    const bool transforms = !toCopy || transform.transformsClones;
    if (!manager.SelectionTransformFits([&](CCadElement& element) {
            element.TransMove(offset.x, offset.y);
            if (transforms) {
                transform.transform(element);
            }
        })) {
        return TransOutcome::kUnchanged;
    }
    if (toCopy) {
        TransformCopies(manager, transform);
    } else {
        TransformInPlace(manager, transform);
    }
    manager.CalcSelectionRect();
    manager.NotifyModified();
    manager.PostToOwner(kSelectionMovedMessage);
    manager.Redraw();
    return TransOutcome::kApplied;
}

}  // namespace dialogs::edit
