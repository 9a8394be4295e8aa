// Zint_CurveCombine: replaces each group of closed curves that merge by the outline of their union,
// in the place of the group's first curve.
#include <memory>
#include <span>
#include <vector>

#include "Contours.h"
#include "ExportGuard.h"
#include "OutlineGroups.h"
#include "Pathsmith.h"
#include "ScratchAllocator.h"

namespace pathsmith {

namespace {

using CurveNode = CDbList<CMyCurve*>::Node;

// The closed curves of the list, each with its vertex ring (the start of every segment, the last
// segment's end being the first start again), all rings in one array.
struct TakingPart {
    ScratchVector<CurveNode*> nodes;
    ScratchVector<SDPoint> points;
    ScratchVector<VertexRing> rings;
};

bool TakesPart(CMyCurve* curve) {
    return curve != nullptr && curve->IsClose() != 0 && curve->segments.GetCount() >= 3 &&
           HasFiniteCoordinates(curve->segments);
}

TakingPart CurvesTakingPart(CDbList<CMyCurve*>& curves) {
    TakingPart taking;
    ScratchVector<std::size_t> starts;
    for (CurveNode* node = curves.head->next; node != curves.head; node = node->next) {
        if (!TakesPart(node->value)) {
            continue;
        }
        taking.nodes.push_back(node);
        starts.push_back(taking.points.size());
        const CDbList<CLineEx>& segments = node->value->segments;
        for (const auto* segment = segments.head->next; segment != segments.head; segment = segment->next) {
            taking.points.push_back(segment->value.p0);
        }
    }
    starts.push_back(taking.points.size());
    for (std::size_t index = 0; index + 1 < starts.size(); ++index) {
        taking.rings.push_back({std::span<const SDPoint>(taking.points)
                                    .subspan(starts[index], starts[index + 1] - starts[index]),
                                true});
    }
    return taking;
}

// The group's first curve becomes its outline, with the first curve's colour and the merged flag;
// the group's other curves are deleted.
void ReplaceGroup(CDbList<CMyCurve*>& curves, const TakingPart& taking, std::span<const int> members,
                  std::vector<SDPoint>& outline) {
    outline.push_back(outline.front());
    std::unique_ptr<CMyCurve> merged = CurveThrough(outline);
    CMyCurve*& first = taking.nodes[members.front()]->value;
    merged->combined = 1;
    merged->colour = first->colour;
    delete first;
    first = merged.release();
    for (const int member : members.subspan(1)) {
        delete taking.nodes[member]->value;
        curves.cursor = taking.nodes[member];
        curves.RemoveCurrent();
    }
}

void CombineCurves(CDbList<CMyCurve*>& curves) {
    const TakingPart taking = CurvesTakingPart(curves);
    OutlineGroups groups;
    groups.Build(taking.rings);
    std::vector<SDPoint> outline;
    for (int first = 0; first < static_cast<int>(taking.rings.size()); ++first) {
        if (groups.GroupOf(first) == first && groups.Members(first).size() > 1 &&
            groups.Outline(first, outline)) {
            ReplaceGroup(curves, taking, groups.Members(first), outline);
        }
    }
    curves.cursor = curves.head;
}

}  // namespace

}  // namespace pathsmith

short Zint_CurveCombine(CDbList<CMyCurve*>* curves) {
    return pathsmith::Guarded([&]() -> short {
        if (curves != nullptr && !curves->IsEmpty()) {
            pathsmith::CombineCurves(*curves);
        }
        return 0;
    });
}
