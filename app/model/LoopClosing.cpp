#include "LoopClosing.h"

#include <cmath>

bool ReachesBeyond(const CCadCurve& curve, double tolerance) {
    const CDbList<CFileLine>& path = curve.pathList;
    if (path.IsEmpty() != 0) {
        return false;
    }
    const SDPoint start = path.head->next->value.start;
    // A loop leaves the start's neighbourhood within its first few segments: the walk ends there.
    for (auto* node = path.head->next; node != path.head; node = node->next) {
        const SDPoint point = node->value.end;
        if (std::hypot(point.x - start.x, point.y - start.y) > tolerance) {
            return true;
        }
    }
    return false;
}

void CloseIfLoop(CCadCurve& curve, double tolerance) {
    if (curve.closed != 0 || curve.pathList.IsEmpty() != 0) {
        return;
    }
    const SDPoint start = curve.pathList.head->next->value.start;
    const SDPoint end = curve.pathList.head->prev->value.end;
    if ((start.x == end.x && start.y == end.y) || ReachesBeyond(curve, tolerance)) {
        curve.AutoClose(tolerance, 0);
    } else {
        curve.UpdateSmooth();
    }
}
