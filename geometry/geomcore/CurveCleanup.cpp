// Merging nearly collinear lines and closing nearly closed curves.
#include <cmath>

#include "Geomcore.h"
#include "PointMath.h"
#include "SegmentListOps.h"

using namespace geomcore;

namespace {

// The first record of a run as it was read, with its infinite line a x + b y + c = 0 worked out once for
// the whole run rather than for each record measured against it.
class RunReference {
  public:
    explicit RunReference(const CFileLine& reference)
        : mergeable_(!reference.IsBezier() && !SameExactly(reference.start, reference.end)),
          a_(reference.end.y - reference.start.y),
          b_(reference.start.x - reference.end.x),
          c_((reference.end.x - reference.start.x) * reference.start.y -
             (reference.end.y - reference.start.y) * reference.start.x),
          length_(std::sqrt(a_ * a_ + b_ * b_)) {}

    // Only lines of some length take up lines after them.
    bool CanTake(const CFileLine& record) const { return mergeable_ && !record.IsBezier(); }

    double DistanceOf(SDPoint point) const { return std::fabs(a_ * point.x + b_ * point.y + c_) / length_; }

  private:
    bool mergeable_;
    double a_;
    double b_;
    double c_;
    double length_;
};

CFileLine ClosingLine(const FileLineList& list) {
    CFileLine closing;
    closing.start = list.head->prev->value.end;
    closing.end = list.head->next->value.start;
    return closing;
}

// Appends the closing line unless the curve is closed exactly already.
void AppendClosingLine(FileLineList& list) {
    const CFileLine closing = ClosingLine(list);
    if (Distance(closing.start, closing.end) > 0.0) {
        AppendRecord(list, closing);
    }
}

}  // namespace

// A run of nearly collinear lines is measured against the first line of the run as it was read, and
// the line before each removed record takes over the removed record's end. The last record stays.
GeomStatus _math_c_deloptim(FileLineList* list, double toleranceMm) {
    if (list == nullptr) {
        return 1;
    }
    if (!HasAtLeastRecords(*list, 3)) {
        return 0;
    }
    const SegmentNode* last = list->head->prev;
    RunReference reference(list->head->next->value);
    SegmentNode* node = list->head->next->next;
    while (node != last) {
        SegmentNode* following = node->next;
        if (!reference.CanTake(node->value) || reference.DistanceOf(node->value.end) > toleranceMm) {
            reference = RunReference(node->value);
        } else {
            node->prev->value.end = node->value.end;
            RemoveNode(*list, node);
        }
        node = following;
    }
    return 0;
}

GeomStatus _math_c_autoclose(FileLineList* list, double toleranceMm, int force, int* closed) {
    if (list == nullptr || closed == nullptr) {
        return 1;
    }
    if (list->IsEmpty() != 0) {
        return 0;
    }
    if (force == 0) {
        if (!HasAtLeastRecords(*list, 2)) {
            return 0;
        }
        const CFileLine closing = ClosingLine(*list);
        if (Distance(closing.start, closing.end) <= toleranceMm) {
            AppendClosingLine(*list);
            *closed = 1;
        }
        return 0;
    }
    if (!HasAtLeastRecords(*list, 2) && !list->head->next->value.IsBezier()) {
        return 0;
    }
    AppendClosingLine(*list);
    *closed = 1;
    return 0;
}
