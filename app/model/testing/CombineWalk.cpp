// The walk is written from the rules of the merge alone, apart from the end index it checks: which ends
// meet, which code wins, when a joint is bridged, and that a merged curve may close itself.
#include "CombineWalk.h"

#include <cmath>
#include <vector>

#include "CadMgr.h"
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

// The first curve of the selection that joins `a`, and the highest code of the ends that meet.
Partner FirstPartner(const CCadCurve& a, const std::vector<CCadElement*>& sequence, double tolerance) {
    const CCadRect reach = GrownNormalised(a.rect, tolerance);
    for (std::size_t id = 0; id < sequence.size(); ++id) {
        const CCadElement* b = sequence[id];
        if (b == &a || !IsOpenCurve(b) || b->color != a.color || !RectsMeet(b->rect, reach)) {
            continue;
        }
        const auto* other = static_cast<const CCadCurve*>(b);
        const double squared[] = {Squared(StartOf(a), StartOf(*other)), Squared(StartOf(a), EndOf(*other)),
                                  Squared(EndOf(a), StartOf(*other)), Squared(EndOf(a), EndOf(*other))};
        for (int k = 3; k >= 0; --k) {
            if (squared[k] <= tolerance * tolerance) {
                return {static_cast<int>(id), static_cast<std::uint16_t>(k + 1), squared[k]};
            }
        }
    }
    return {};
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
        while (a->closed == 0) {
            const Partner partner = FirstPartner(*a, sequence, tolerance);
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
            a->AutoClose(manager.closingTolerance, 0);
            a->CalRect();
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
