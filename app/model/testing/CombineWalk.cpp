// The walk is written from the rules of the merge alone, apart from the end index it checks: which ends
// meet, which partner wins, when a joint is bridged, and when a merged curve closes itself.
#include "CombineWalk.h"

#include <cmath>
#include <vector>

#include "CadMgr.h"
#include "LoopClosing.h"
#include "Progress.h"
#include "RectMath.h"

namespace model::testing {

namespace {

constexpr double kSquaredBridgeGap = 0.01;  // mm²: ends 0.1 mm or more apart are bridged, nearer ones snapped

SDPoint StartOf(const CCadCurve& curve) {
    return curve.pathList.head->next->value.start;
}
SDPoint EndOf(const CCadCurve& curve) {
    return curve.pathList.head->prev->value.end;
}

double Squared(SDPoint a, SDPoint b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

bool IsOpenCurve(const CCadElement* element) {
    return element != nullptr && element->typeCode == kCurveElement &&
           static_cast<const CCadCurve*>(element)->closed == 0 &&
           !static_cast<const CCadCurve*>(element)->pathList.IsEmpty();
}

bool RectsMeet(CCadRect a, const CCadRect& grown) {
    a.Normalize();
    return a.x2 >= grown.x1 && a.x1 <= grown.x2 && a.y2 >= grown.y1 && a.y1 <= grown.y2;
}

struct Partner {
    int position = -1;
    std::uint16_t code = 0;
    double squaredGap = 0.0;
};

// The curve of the selection whose end lies nearest to one of A's ends, within the tolerance, and the
// code of those ends; equal gaps go to the earlier curve and, within one curve, to the higher code.
Partner NearestPartner(const CCadCurve& a, const std::vector<CCadElement*>& sequence, double tolerance) {
    const CCadRect reach = GrownNormalised(a.rect, tolerance);
    Partner nearest;
    for (std::size_t id = 0; id < sequence.size(); ++id) {
        const CCadElement* b = sequence[id];
        if (b == &a || !IsOpenCurve(b) || b->color != a.color || !RectsMeet(b->rect, reach)) {
            continue;
        }
        const auto* other = static_cast<const CCadCurve*>(b);
        const double squared[] = {Squared(StartOf(a), StartOf(*other)), Squared(StartOf(a), EndOf(*other)),
                                  Squared(EndOf(a), StartOf(*other)), Squared(EndOf(a), EndOf(*other))};
        for (int k = 3; k >= 0; --k) {
            if (squared[k] <= tolerance * tolerance && (nearest.position < 0 || squared[k] < nearest.squaredGap)) {
                nearest = {static_cast<int>(id), static_cast<std::uint16_t>(k + 1), squared[k]};
            }
        }
    }
    return nearest;
}

}  // namespace

void CombineCurvesByWalk(CCadMgr& manager, double tolerance, double progressBase, double progressSpan) {
    if (manager.selectionList.IsEmpty()) {
        return;
    }
    std::vector<CCadElement*> sequence = manager.SelectedElements();
    for (std::size_t position = 0; position < sequence.size(); ++position) {
        ProgressRatio = progressBase + progressSpan * static_cast<double>(position) / sequence.size();
        if (!IsOpenCurve(sequence[position])) {
            continue;
        }
        auto* a = static_cast<CCadCurve*>(sequence[position]);
        bool merged = false;
        while (a->closed == 0) {
            const Partner partner = NearestPartner(*a, sequence, tolerance);
            // A merged curve that is a loop closes, but only once no piece goes on from one of its ends
            // nearer than its other end: the loop's last pieces lie within the tolerance of both ends too.
            const bool closesFirst = partner.position < 0 || !(partner.squaredGap < Squared(StartOf(*a), EndOf(*a)));
            if (merged && closesFirst) {
                CloseIfLoop(*a, manager.closingTolerance);
                if (a->closed != 0) {
                    break;
                }
            }
            if (partner.position < 0) {
                break;
            }
            // JoinCurves snaps below 0.01 mm and bridges above; the walk bridges only from 0.1 mm on, so
            // the gap it hands over says which of the two this joint is.
            const bool bridge = partner.squaredGap >= kSquaredBridgeGap;
            CCadMgr::JoinCurves(a, static_cast<CCadCurve*>(sequence[partner.position]), partner.code,
                                bridge ? std::sqrt(partner.squaredGap) : 0.0);
            manager.DeleteElement(sequence[partner.position]);
            sequence[partner.position] = nullptr;
            a->CalRect();
            merged = true;
        }
    }
    for (CCadElement* element : sequence) {
        if (element != nullptr && element->typeCode == kCurveElement &&
            static_cast<CCadCurve*>(element)->pathList.IsEmpty()) {
            manager.DeleteElement(element);
        }
    }
    manager.CalcSelectionRect();
    manager.RenumberElements();
    ProgressRatio = progressBase + progressSpan;
}

}  // namespace model::testing
