// The page resized, or the origin moved to another corner, with the drawing kept in place from the
// machine origin.
#include "PageResize.h"

#include <cstdio>

#include "CadMgr.h"

namespace {

// Which page edges hold the origin of a corner code: the right one (x counted from the page width) for
// 1 and 2, the top one (y counted from the page height) for 0 and 1.
struct OriginEdges {
    bool right;
    bool top;
};

OriginEdges EdgesOf(std::uint16_t corner) {
    return {corner == 1 || corner == 2, corner == 0 || corner == 1};
}

// How far the drawing moves along one axis so that it keeps its distance from the origin's edge: the
// edge at the side's far end (`far`) or at 0, before and after, with the side's length before and after
// and the drawing's extent [low, high] along the axis. An edge that stays where it was keeps every
// point's distance, whatever the drawing's extent; one that changes sides gives the extent's near end
// the distance its near end had.
double ShiftKeepingPlace(bool farBefore, double sideBefore, bool farAfter, double sideAfter, double low,
                         double high) {
    if (farBefore == farAfter) {
        return farAfter ? sideAfter - sideBefore : 0.0;
    }
    const double distance = farBefore ? sideBefore - high : low;
    return farAfter ? sideAfter - distance - high : distance - low;
}

// The drawing measured from `before` (origin corner and page) is measured from `after` with the same
// places: the page and the corner are taken and every element moves by one shift.
void MoveFrameKeepingPlace(CCadMgr& manager, std::uint16_t corner, double width, double height) {
    const OriginEdges before = EdgesOf(manager.originCorner);
    const OriginEdges after = EdgesOf(corner);
    CCadRect extent;
    const bool any = manager.GetDataRect(extent) != 0;
    extent.Normalize();
    const double dx =
        ShiftKeepingPlace(before.right, manager.pageWidth, after.right, width, extent.x1, extent.x2);
    const double dy =
        ShiftKeepingPlace(before.top, manager.pageHeight, after.top, height, extent.y1, extent.y2);
    manager.originCorner = corner;
    manager.pageWidth = width;
    manager.pageHeight = height;
    if (!any || (dx == 0.0 && dy == 0.0)) {
        return;
    }
    const CDbList<CCadElement*>& elements = manager.elementList;
    for (auto* node = elements.head->next; node != elements.head; node = node->next) {
        node->value->TransMove(dx, dy);
    }
    manager.CalcSelectionRect();
}

}  // namespace

bool MovePageKeepingOrigin(CCadMgr& manager, double width, double height) {
    manager.workWidth = width;
    manager.workHeight = height;
    if (width == manager.pageWidth && height == manager.pageHeight) {
        return false;
    }
    MoveFrameKeepingPlace(manager, manager.originCorner, width, height);
    return true;
}

bool ResizePageKeepingOrigin(CCadMgr& manager, double width, double height) {
    if (!MovePageKeepingOrigin(manager, width, height)) {
        return false;
    }
    // Reported even when nothing moved: the undo snapshot holds the page, and a snapshot still holding
    // the old one would bring the old page back with the undo of any later edit.
    manager.NotifyModified();
    manager.Redraw();
    return true;
}

bool MoveOriginKeepingPlace(CCadMgr& manager, std::uint16_t corner) {
    if (corner == manager.originCorner) {
        return false;
    }
    MoveFrameKeepingPlace(manager, corner, manager.pageWidth, manager.pageHeight);
    return true;
}

std::string PageSizeText(double widthMm, double heightMm) {
    char text[80];
    std::snprintf(text, sizeof text, "%g x %g mm", widthMm, heightMm);
    return text;
}
