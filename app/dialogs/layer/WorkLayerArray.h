// The work page's virtual array: the fields of the array (counts, spacings, dislocations), how each entry
// is tidied when its edit is left, the spacing steps of the view's keys, the counts that fill an area, and
// making or updating the array element from the selection.
#pragma once

#include <cstdint>
#include <string_view>

#include "CadRect.h"

class CCadArray;
class CCadMgr;

namespace work_layer {

// A count is kept to 1..100000, and columns x rows to CCadArray::kMaxCells: every cell is drawn and
// output, and a document of more cells does not load.
inline constexpr std::int32_t kMaxArrayCount = 100000;

struct WorkArrayFields {
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    double xSpacingMm = 0.0;      // gap between neighbouring columns; at least minus the selection's width
    double ySpacingMm = 0.0;      // gap between neighbouring rows; at least minus the selection's height
    double xDislocationMm = 0.0;  // shift of every odd row along x
    double yDislocationMm = 0.0;  // shift of every odd column along y

    friend bool operator==(const WorkArrayFields&, const WorkArrayFields&) = default;
};

// The array when it is the one element selected; null otherwise.
CCadArray* SoleSelectedArray(const CCadMgr& manager);
// What the fields show for the selection: the array's own values when one array alone is selected, the
// defaults for any other selection, the current values when nothing is selected.
WorkArrayFields FieldsForSelection(const CCadMgr& manager, const WorkArrayFields& current);

// Lengths are kept to 0.001 mm, halves rounded away from zero.
double RoundToThousandthMm(double mm);

// Leaving a count edit: the typed number (as atof reads it) truncated and kept to 1..100000, then to the
// cells that the other count leaves. The text is rewritten when the count changed or the cell limit cut
// it; otherwise it stays as typed.
struct CountEntry {
    std::int32_t count = 1;
    bool rewrite = false;
    bool cellLimited = false;  // the limit on columns x rows cut the count: the user is told
};
CountEntry EnterArrayCount(std::string_view typed, std::int32_t current, std::int32_t otherCount);

// Leaving a length edit: the typed number rounded to 0.001 mm, a spacing not below minus the selection's
// extent so that copies may overlap but not pass each other. Rewritten when the value changed.
struct LengthEntry {
    double valueMm = 0.0;
    bool rewrite = false;
};
LengthEntry EnterArraySpacing(std::string_view typed, double currentMm, double selectionExtentMm);
LengthEntry EnterArrayDislocation(std::string_view typed, double currentMm);

// The view's spacing keys: changes in 0.001 mm, signed by the way the array grows (direction 0: +x -y,
// 1: -x -y, 2: -x +y, 3: +x +y). True when a spacing changed.
bool StepArraySpacing(WorkArrayFields& fields, std::int64_t xChangeThousandths,
                      std::int64_t yChangeThousandths, std::uint16_t direction, const CCadRect& selection);

// Counts that fill an area (mm) with the selection at the fields' spacings; the dislocations take their
// room off the area first. A zero pitch gives 10; the cell limit holds.
struct FillResult {
    std::int32_t columns = 1;
    std::int32_t rows = 1;
    bool cellLimited = false;
};
FillResult BestrewCounts(double areaWidthMm, double areaHeightMm, const CCadRect& selection,
                         const WorkArrayFields& fields);

// The one selected array takes the fields and the direction; any other selection becomes the children
// of a new array (selected arrays as one group per cell), which is then the only selected element. The
// selection rectangle follows. False, and nothing changes, without a selection. The caller tells the owner.
bool ApplyArray(CCadMgr& manager, const WorkArrayFields& fields, std::uint16_t direction);

// Moves the one selected array so that its frame's centre lies on the page's centre.
void CentreArrayOnPage(CCadMgr& manager);

// The direction button's picture for the direction code (115..118); 0 for a code beyond 3.
int DirectionIconId(std::uint16_t direction);

}  // namespace work_layer
