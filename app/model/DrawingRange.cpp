// Finite coordinates and the range a transform may reach; see the header.
#include "DrawingRange.h"

#include <algorithm>
#include <cmath>

#include "CadArray.h"
#include "CadBitmap.h"
#include "CadCurve.h"
#include "CadGroup.h"
#include "CadPoint.h"
#include "CadText.h"

namespace {

bool IsFinitePoint(const SDPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

bool IsFiniteRect(const CCadRect& rect) {
    return std::isfinite(rect.x1) && std::isfinite(rect.y1) && std::isfinite(rect.x2) &&
           std::isfinite(rect.y2);
}

bool IsFinitePath(const CDbList<CFileLine>& path) {
    for (const CFileLine& segment : path) {
        if (!IsFinitePoint(segment.start) || !IsFinitePoint(segment.end) || !IsFinitePoint(segment.ctrl1) ||
            !IsFinitePoint(segment.ctrl2)) {
            return false;
        }
    }
    return true;
}

bool IsFiniteGroup(const CCadGroup& group) {
    for (const CCadElement* child : group.children) {
        if (!IsFiniteElement(*child)) {
            return false;
        }
    }
    return true;
}

double Farthest(const CCadRect& box) {
    return std::max({std::fabs(box.x1), std::fabs(box.y1), std::fabs(box.x2), std::fabs(box.y2)});
}

}  // namespace

bool IsFiniteElement(const CCadElement& element) {
    if (!IsFiniteRect(element.rect)) {
        return false;
    }
    switch (element.typeCode) {
        case kCurveElement:
            return IsFinitePath(static_cast<const CCadCurve&>(element).pathList);
        case kPointElement: {
            const auto& point = static_cast<const CCadPoint&>(element);
            return std::isfinite(point.x) && std::isfinite(point.y);
        }
        case kBitmapElement:
            return IsFinitePoint(static_cast<const CCadBitmap&>(element).centre);
        case kTextElement: {
            const auto& text = static_cast<const CCadText&>(element);
            const CCadText::GlyphMatrix& m = text.glyphMatrix;
            return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
                   IsFiniteGroup(text);
        }
        case kArrayElement: {
            const auto& array = static_cast<const CCadArray&>(element);
            return std::isfinite(array.columnSpacing) && std::isfinite(array.rowSpacing) &&
                   std::isfinite(array.oddRowDislocation) && std::isfinite(array.oddColumnDislocation) &&
                   IsFiniteGroup(array);
        }
        case kGroupElement:
            return IsFiniteGroup(static_cast<const CCadGroup&>(element));
        default:
            return true;
    }
}

bool TransformKeepsBoxInRange(const CCadRect& box, const std::function<void(CCadElement&)>& transform) {
    if (!IsFiniteRect(box)) {
        return false;
    }
    CCadCurve outline;
    const SDPoint corners[] = {{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
    for (int index = 0; index < 4; ++index) {
        CFileLine side;
        side.Init();
        side.start = corners[index];
        side.end = corners[(index + 1) % 4];
        side.ctrl1 = side.start;
        side.ctrl2 = side.end;
        outline.pathList.AddTail(side);
    }
    outline.closed = 1;
    outline.CalRect();
    transform(outline);
    const double limit = std::max(kLargestCoordinateMm, Farthest(box));
    for (const CFileLine& side : outline.pathList) {
        for (const SDPoint& point : {side.start, side.end}) {
            if (!IsFinitePoint(point) || std::fabs(point.x) > limit || std::fabs(point.y) > limit) {
                return false;
            }
        }
    }
    return true;
}
