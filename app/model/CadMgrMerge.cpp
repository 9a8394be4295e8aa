// CCadMgr: joining open curves whose ends meet. Partners are found through an index of the open curves'
// end points, the nearest first, so that each merge is the one the walk over the whole selection would
// make.
#include <algorithm>
#include <cmath>
#include <memory>

#include "CadMgr.h"
#include "Geomcore.h"
#include "LoopClosing.h"
#include "Progress.h"
#include "RectMath.h"

namespace {

constexpr double kSnapGap = 0.01;           // mm: JoinCurves snaps below it
constexpr double kSquaredBridgeGap = 0.01;  // mm²: CombineCurves bridges from 0.1 mm on
constexpr double kSmallestEndCell = 1e-3;   // mm

SDPoint StartOf(const CCadCurve& curve) {
    return curve.pathList.head->next->value.start;
}
SDPoint EndOf(const CCadCurve& curve) {
    return curve.pathList.head->prev->value.end;
}

bool Meet(SDPoint a, SDPoint b, double tolerance) {
    return std::max(std::fabs(a.x - b.x), std::fabs(a.y - b.y)) <= tolerance;
}

double Squared(SDPoint a, SDPoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

void AppendLine(CCadCurve& curve, SDPoint from, SDPoint to) {
    CFileLine line;
    line.start = from;
    line.end = to;
    curve.pathList.AddTail(line);
}

bool IsOpenCurve(const CCadElement* element) {
    return element->typeCode == kCurveElement && static_cast<const CCadCurve*>(element)->closed == 0 &&
           !static_cast<const CCadCurve*>(element)->pathList.IsEmpty();
}

bool RectsMeet(CCadRect a, const CCadRect& grown) {
    a.Normalize();
    return a.x2 >= grown.x1 && a.x1 <= grown.x2 && a.y2 >= grown.y1 && a.y1 <= grown.y2;
}

}  // namespace

std::uint16_t CCadMgr::GetEndMatch(double ax1, double ay1, double ax2, double ay2, double bx1, double by1,
                                   double bx2, double by2, double tolerance) {
    const SDPoint aStart{ax1, ay1}, aEnd{ax2, ay2}, bStart{bx1, by1}, bEnd{bx2, by2};
    if (Meet(aStart, bStart, tolerance)) {
        return 1;
    }
    if (Meet(aStart, bEnd, tolerance)) {
        return 2;
    }
    if (Meet(aEnd, bStart, tolerance)) {
        return 3;
    }
    return Meet(aEnd, bEnd, tolerance) ? 4 : 0;
}

void CCadMgr::JoinStep(CCadCurve& a, CCadCurve& b, std::uint16_t code, bool bridge) {
    CFileLine& aFirst = a.pathList.head->next->value;
    CFileLine& aLast = a.pathList.head->prev->value;
    CFileLine& bFirst = b.pathList.head->next->value;
    CFileLine& bLast = b.pathList.head->prev->value;
    switch (code) {
        case 1: {
            const SDPoint bOldStart = bFirst.start;
            if (!bridge) {
                bFirst.start = aFirst.start;
            }
            b.TransDir();
            if (bridge) {
                AppendLine(b, bOldStart, StartOf(a));
            }
            a.LinkLeft(&b);
            return;
        }
        case 2:
            if (bridge) {
                AppendLine(b, bLast.end, aFirst.start);
            } else {
                bLast.end = aFirst.start;
            }
            a.LinkLeft(&b);
            return;
        case 3:
            if (bridge) {
                AppendLine(a, aLast.end, bFirst.start);
            } else {
                bFirst.start = aLast.end;
            }
            a.LinkRight(&b);
            return;
        case 4:
            if (bridge) {
                AppendLine(a, aLast.end, bLast.end);
            } else {
                bLast.end = aLast.end;
            }
            b.TransDir();
            a.LinkRight(&b);
            return;
        default:
            return;
    }
}

void CCadMgr::JoinCurves(CCadCurve* a, CCadCurve* b, std::uint16_t code, double gap) {
    if (a == nullptr || b == nullptr || code == 0 || a->pathList.IsEmpty() || b->pathList.IsEmpty()) {
        return;
    }
    JoinStep(*a, *b, code, gap >= kSnapGap);
}

namespace {

// The partner of `a` among the candidates (ascending positions) whose end lies nearest to one of A's ends,
// within the tolerance, and the code of those ends. Nearness decides before order: where the pieces are
// shorter than the tolerance, several ends lie within it, and only the nearest is the piece that really
// follows; the first met could lie further along the outline, and snapping onto it would move its end.
// Equal gaps go to the earlier position and, within one partner, to the higher code. -1 when none.
struct Partner {
    int position = -1;
    std::uint16_t code = 0;
    double squaredGap = 0.0;
};

Partner NearestPartner(const CCadCurve& a, const std::vector<CCadElement*>& sequence,
                       const std::vector<bool>& gone, const std::vector<int>& candidates, double tolerance) {
    const CCadRect reach = GrownNormalised(a.rect, tolerance);
    Partner nearest;
    for (int id : candidates) {
        CCadElement* b = sequence[id];
        if (gone[id] || b == &a || !IsOpenCurve(b) || b->color != a.color || !RectsMeet(b->rect, reach)) {
            continue;
        }
        const auto* other = static_cast<const CCadCurve*>(b);
        const double squared[] = {Squared(StartOf(a), StartOf(*other)), Squared(StartOf(a), EndOf(*other)),
                                  Squared(EndOf(a), StartOf(*other)), Squared(EndOf(a), EndOf(*other))};
        for (int k = 3; k >= 0; --k) {
            const bool nearer = nearest.position < 0 || squared[k] < nearest.squaredGap;
            if (squared[k] <= tolerance * tolerance && nearer) {
                nearest = {id, static_cast<std::uint16_t>(k + 1), squared[k]};
            }
        }
    }
    return nearest;
}

// A merged curve whose ends lie within the closing tolerance closes, but only once no piece goes on from
// one of its ends nearer than its other end: near the gap of a loop, the loop's last pieces also lie
// within the tolerance of both ends, and closing before taking them would cut a chord across them.
bool ClosesBefore(const Partner& partner, const CCadCurve& a) {
    return partner.position < 0 || !(partner.squaredGap < Squared(StartOf(a), EndOf(a)));
}

// The box of a point, for the index of curve ends.
CCadRect PointBox(SDPoint point) {
    return CCadRect(point.x, point.y, point.x, point.y, 0);
}

// Widens the rectangle by the extents of `count` segments from one end of the path: what CalRect would
// give once those segments joined it, without measuring the rest again.
void WidenBySegments(CCadRect& rect, const CDbList<CFileLine>& path, int count, bool fromFront) {
    auto* node = fromFront ? path.head->next : path.head->prev;
    for (int index = 0; index < count && node != path.head; ++index) {
        double extent[4];
        _math_ln_getrect(node->value, extent);
        rect.x1 = std::min(rect.x1, extent[0]);
        rect.y1 = std::min(rect.y1, extent[1]);
        rect.x2 = std::max(rect.x2, extent[2]);
        rect.y2 = std::max(rect.y2, extent[3]);
        node = fromFront ? node->next : node->prev;
    }
}

}  // namespace

void CCadMgr::CombineCurves(double tolerance, double progressBase, double progressSpan) {
    if (selectionList.IsEmpty()) {
        return;
    }
    std::vector<CCadElement*> sequence = SelectedElements();
    CombineByEndIndex(sequence, tolerance, progressBase, progressSpan);
    for (CCadElement* element : sequence) {
        if (element != nullptr && element->typeCode == kCurveElement &&
            static_cast<CCadCurve*>(element)->pathList.IsEmpty()) {
            DeleteElement(element);
        }
    }
    // The selection's rectangle holds the merged curves as they came out.
    CalcSelectionRect();
    RenumberElements();
    ProgressRatio = progressBase + progressSpan;
}

// The merges of the walk that searches, for every open curve, the whole selection again after every merge
// and takes the nearest partner, in the same order, found through an index of the open curves' end points:
// only curves with an end within the tolerance of one of A's ends can join it. The merged curve's rectangle
// grows by the joined segments alone, and its joints are classified once, when it stops growing.
void CCadMgr::CombineByEndIndex(std::vector<CCadElement*>& sequence, double tolerance, double progressBase,
                                double progressSpan) {
    std::vector<bool> gone(sequence.size(), false);
    // The index holds points, each in one cell: cells of twice the tolerance keep a query within four
    // cells, however finely the drawing is divided.
    BoxGrid ends(2.0 * tolerance > kSmallestEndCell ? 2.0 * tolerance : kSmallestEndCell);  // NaN: smallest
    for (std::size_t id = 0; id < sequence.size(); ++id) {
        if (IsOpenCurve(sequence[id])) {
            const auto* curve = static_cast<const CCadCurve*>(sequence[id]);
            ends.Insert(static_cast<int>(id), PointBox(StartOf(*curve)));
            ends.Insert(static_cast<int>(id), PointBox(EndOf(*curve)));
        }
    }
    // Closing is decided by CloseIfLoop alone; this only spares calling it where the ends are surely
    // apart.
    const double closingReach = closingTolerance * (1 + 1e-9) + 1e-12;
    std::vector<int> candidates;
    for (std::size_t position = 0; position < sequence.size(); ++position) {
        ProgressRatio = progressBase + progressSpan * static_cast<double>(position) / sequence.size();
        if (gone[position] || !IsOpenCurve(sequence[position])) {
            continue;
        }
        auto* a = static_cast<CCadCurve*>(sequence[position]);
        bool merged = false;
        SDPoint indexedStart = StartOf(*a), indexedEnd = EndOf(*a);
        while (a->closed == 0) {
            candidates = ends.Query(PointBox(StartOf(*a)), tolerance);
            const std::vector<int> nearEnd = ends.Query(PointBox(EndOf(*a)), tolerance);
            candidates.insert(candidates.end(), nearEnd.begin(), nearEnd.end());
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            const Partner partner = NearestPartner(*a, sequence, gone, candidates, tolerance);
            if (merged && ClosesBefore(partner, *a) &&
                std::hypot(EndOf(*a).x - StartOf(*a).x, EndOf(*a).y - StartOf(*a).y) <= closingReach) {
                CloseIfLoop(*a, closingTolerance);
                if (a->closed != 0) {
                    break;
                }
            }
            if (partner.position < 0) {
                break;
            }
            auto* b = static_cast<CCadCurve*>(sequence[partner.position]);
            // B's segments and a bridge, at A's front for codes 1 and 2, at its back for 3 and 4.
            const int joined = b->pathList.GetCount() + 1;
            JoinStep(*a, *b, partner.code, partner.squaredGap >= kSquaredBridgeGap);
            gone[partner.position] = true;
            Unselect(b);  // the selection is measured once, at the end
            DeleteElement(b);
            sequence[partner.position] = nullptr;
            if (merged) {
                WidenBySegments(a->rect, a->pathList, joined, partner.code <= 2);
            } else {
                a->CalRect();
                merged = true;
            }
            // Only the end that moved: the other one is in the index already, and entering it after every
            // merge would pile A up in its cell.
            const SDPoint start = StartOf(*a), end = EndOf(*a);
            if (start.x != indexedStart.x || start.y != indexedStart.y) {
                ends.Insert(static_cast<int>(position), PointBox(start));
                indexedStart = start;
            }
            if (end.x != indexedEnd.x || end.y != indexedEnd.y) {
                ends.Insert(static_cast<int>(position), PointBox(end));
                indexedEnd = end;
            }
        }
        if (merged) {
            CloseIfLoop(*a, closingTolerance);  // classifies the joints of the whole curve, once
            a->CalRect();
        }
    }
}
