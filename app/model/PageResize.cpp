// The page resized with the drawing kept in place from the machine origin.
#include "PageResize.h"

#include <cstdio>

#include "CadMgr.h"

bool MovePageKeepingOrigin(CCadMgr& manager, double width, double height) {
    manager.workWidth = width;
    manager.workHeight = height;
    if (width == manager.pageWidth && height == manager.pageHeight) {
        return false;
    }
    const bool originRight = manager.originCorner == 1 || manager.originCorner == 2;
    const bool originTop = manager.originCorner == 0 || manager.originCorner == 1;
    const double dx = originRight ? width - manager.pageWidth : 0.0;
    const double dy = originTop ? height - manager.pageHeight : 0.0;
    manager.pageWidth = width;
    manager.pageHeight = height;
    const CDbList<CCadElement*>& elements = manager.elementList;
    if ((dx != 0.0 || dy != 0.0) && elements.IsEmpty() == 0) {
        for (auto* node = elements.head->next; node != elements.head; node = node->next) {
            node->value->TransMove(dx, dy);
        }
        manager.CalcSelectionRect();
    }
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

std::string PageSizeText(double widthMm, double heightMm) {
    char text[80];
    std::snprintf(text, sizeof text, "%g x %g mm", widthMm, heightMm);
    return text;
}
