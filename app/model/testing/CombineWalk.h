// Combine curve as the plain walk over the selection: for every open curve, the whole selection searched
// again after every merge for the nearest partner, the merged curve measured whole each time. Quadratic in the size of the
// selection, so it belongs to tests and benchmarks alone: it is what the end index of
// CCadMgr::CombineCurves must reproduce merge for merge.
#pragma once

class CCadMgr;

namespace model::testing {

// Merges the manager's selected open curves of one colour whose ends lie within the tolerance (mm), as
// CCadMgr::CombineCurves does, and leaves the same drawing, selection rectangle and progress behind.
void CombineCurvesByWalk(CCadMgr& manager, double tolerance, double progressBase, double progressSpan);

}  // namespace model::testing
