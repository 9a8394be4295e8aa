// CCutOrder: containment by rectangle margins and the winding angle of a contour around a point, and the
// containment tree built from it. The pass meets only the items whose rectangles lie near each item's,
// through a grid, in list order: the pairs the walk over every later item would decide, in its order.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "BoxGrid.h"
#include "CutOrder.h"
#include "CutOrderSupport.h"
#include "Geomcore.h"
#include "ListNodes.h"

namespace {

constexpr double kLaterInEarlierMargin = 0.1;    // mm
constexpr double kEarlierInLaterMargin = 0.001;  // mm
constexpr double kFlatteningError = 0.0182;      // mm, of one Bezier step
constexpr int kMaxBezierSteps = 4096;

// The curve an item stands for: a curve itself, an order group's reference curve; else none.
const CCadCurve* CurveOf(const CCadElement* item) {
    if (item->typeCode == kCurveElement) {
        return static_cast<const CCadCurve*>(item);
    }
    if (item->typeCode == kOrderGroupElement) {
        const CCadElement* reference = static_cast<const CCadOrderGroup*>(item)->reference;
        if (reference != nullptr && reference->typeCode == kCurveElement) {
            return static_cast<const CCadCurve*>(reference);
        }
    }
    return nullptr;
}

using cutorder::LiesWithin;

// The item as an order group, turning a plain curve into the reference of a new group in its node.
template <typename MakeGroup>
CCadOrderGroup* EnsureGroup(CDbList<CCadElement*>::Node* node, MakeGroup makeGroup) {
    if (node->value->typeCode == kOrderGroupElement) {
        return static_cast<CCadOrderGroup*>(node->value);
    }
    CCadOrderGroup* group = makeGroup();
    group->reference = node->value;
    node->value = group;
    return group;
}

SDPoint BezierAt(const CFileLine& segment, double t) {
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return {a * segment.start.x + b * segment.ctrl1.x + c * segment.ctrl2.x + d * segment.end.x,
            a * segment.start.y + b * segment.ctrl1.y + c * segment.ctrl2.y + d * segment.end.y};
}

// The largest distance of a step's curve midpoint from its chord midpoint, over all n steps.
double StepError(const CFileLine& segment, int steps) {
    double worst = 0.0;
    SDPoint from = segment.start;
    for (int step = 1; step <= steps; ++step) {
        const SDPoint to = BezierAt(segment, static_cast<double>(step) / steps);
        const SDPoint middle = BezierAt(segment, (step - 0.5) / steps);
        worst = std::max(worst, std::hypot(middle.x - (from.x + to.x) / 2, middle.y - (from.y + to.y) / 2));
        from = to;
    }
    return worst;
}

class WindingSum {
  public:
    WindingSum(SDPoint point, SDPoint first) : point_(point), last_(first) {}
    void To(SDPoint next) {
        double radians = 0.0;
        _math_cal3ptangle(last_.x, last_.y, point_.x, point_.y, next.x, next.y, &radians);
        sum_ += radians;
        last_ = next;
    }
    double Sum() const { return sum_; }

  private:
    SDPoint point_;
    SDPoint last_;
    double sum_ = 0.0;
};

}  // namespace

int CCutOrder::PointInContour(SDPoint point, const CDbList<CFileLine>& segments, const CCadRect& rect) {
    if (point.x < rect.x1 || point.x > rect.x2 || point.y < rect.y1 || point.y > rect.y2 ||
        segments.IsEmpty()) {
        return 0;
    }
    WindingSum winding(point, segments.head->next->value.start);
    for (auto* node = segments.head->next; node != segments.head; node = node->next) {
        const CFileLine& segment = node->value;
        if (!segment.IsBezier()) {
            winding.To(segment.end);
            continue;
        }
        int steps = 2;
        while (steps < kMaxBezierSteps && StepError(segment, steps) >= kFlatteningError) {
            steps *= 2;
        }
        for (int step = 1; step <= steps; ++step) {
            winding.To(BezierAt(segment, static_cast<double>(step) / steps));
        }
    }
    const double miss = std::fabs(std::fabs(winding.Sum()) - 2 * std::numbers::pi);
    return std::trunc(miss * 1000.0) * 0.001 <= 1.0 ? 1 : 0;
}

int CCutOrder::IsInside(const CCadElement* outer, const CCadElement* inner) {
    if (outer == nullptr || inner == nullptr || outer->typeCode != kCurveElement ||
        inner->typeCode != kCurveElement) {
        return 0;
    }
    const auto* a = static_cast<const CCadCurve*>(outer);
    const auto* b = static_cast<const CCadCurve*>(inner);
    if (b->closed == 0) {
        const CCadRect& ra = a->rect;
        const CCadRect& rb = b->rect;
        if (rb.x1 - ra.x2 <= 0.001 && ra.x1 - rb.x2 <= 0.001 && rb.y1 - ra.y2 <= 0.001 &&
            ra.y1 - rb.y2 <= 0.001) {
            return 1;
        }
    }
    if (b->pathList.IsEmpty()) {
        return 0;
    }
    return PointInContour(b->pathList.head->next->value.start, a->pathList, a->rect);
}

namespace {

enum class Nesting { None, LaterInEarlier, EarlierInLater };

// Where the later item b goes with respect to the earlier item a.
Nesting NestingOf(const CCadCurve* a, const CCadCurve* b) {
    if (a->closed == 0 && b->closed == 0) {
        return Nesting::None;
    }
    if (a->closed != 0 && LiesWithin(b->rect, a->rect, kLaterInEarlierMargin) &&
        CCutOrder::IsInside(a, b) != 0) {
        return Nesting::LaterInEarlier;
    }
    if (b->closed != 0 && LiesWithin(a->rect, b->rect, kEarlierInLaterMargin) &&
        CCutOrder::IsInside(b, a) != 0) {
        return Nesting::EarlierInLater;
    }
    return Nesting::None;
}

bool FiniteRect(const CCadRect& rect) {
    return std::isfinite(rect.x1) && std::isfinite(rect.y1) && std::isfinite(rect.x2) &&
           std::isfinite(rect.y2);
}

}  // namespace

void CCutOrder::ContainmentPass(CDbList<CCadElement*>& list, CCutOrder* owner) {
    const auto makeGroup = [owner] { return owner != nullptr ? owner->NewGroup() : new CCadOrderGroup; };
    // The items in list order; nodes leave the list as their items move into groups, and none is added.
    std::vector<CDbList<CCadElement*>::Node*> nodes;
    std::vector<const CCadCurve*> curves;
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        nodes.push_back(node);
        curves.push_back(CurveOf(node->value));
    }
    std::vector<bool> inList(nodes.size(), true);
    // Either margin keeps a partner's rectangle within the wider one of a's: the grid offers every item
    // whose rectangle comes that near, and a rectangle that is not finite never lies within another.
    std::vector<CCadRect> rects;
    for (const CCadCurve* curve : curves) {
        if (curve != nullptr && FiniteRect(curve->rect)) {
            rects.push_back(curve->rect);
        }
    }
    BoxGrid grid(BoxGrid::CellSizeFor(rects, kLaterInEarlierMargin));
    for (std::size_t id = 0; id < curves.size(); ++id) {
        if (curves[id] != nullptr && FiniteRect(curves[id]->rect)) {
            grid.Insert(static_cast<int>(id), curves[id]->rect);
        }
    }
    std::vector<int> laterItems;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const CCadCurve* a = curves[i];
        if (!inList[i] || a == nullptr) {
            continue;
        }
        laterItems.clear();
        if (FiniteRect(a->rect)) {
            for (int j : grid.Query(a->rect, kLaterInEarlierMargin)) {
                if (j > static_cast<int>(i)) {
                    laterItems.push_back(j);
                }
            }
        }
        for (int j : laterItems) {
            const CCadCurve* b = curves[j];
            if (!inList[j] || b == nullptr) {
                continue;
            }
            const Nesting nesting = NestingOf(a, b);
            if (nesting == Nesting::LaterInEarlier) {
                EnsureGroup(nodes[i], makeGroup)->children.AddTail(nodes[j]->value);
                UnlinkNode(list, nodes[j]);
                inList[j] = false;
            } else if (nesting == Nesting::EarlierInLater) {
                EnsureGroup(nodes[j], makeGroup)->children.AddTail(nodes[i]->value);
                UnlinkNode(list, nodes[i]);
                inList[i] = false;
                break;
            }
        }
    }
}

void CCutOrder::GroupByContainment(CDbList<CCadElement*>& list) {
    ContainmentPass(list, nullptr);
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        if (node->value->typeCode == kOrderGroupElement) {
            node->value->CalRect();
        }
    }
}

void CCutOrder::NestByContainment(CDbList<CCadElement*>& list) {
    ContainmentPass(list, this);
    for (auto* node = list.head->next; node != list.head; node = node->next) {
        if (node->value->typeCode == kOrderGroupElement) {
            auto* group = static_cast<CCadOrderGroup*>(node->value);
            group->CalRect();
            NestByContainment(group->children);
        }
    }
}
