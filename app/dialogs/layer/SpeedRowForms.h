// The forms of the two row dialogs of the general page: a speed-limit row and a reverse-interval row,
// each over a copy of the row with its speed in the unit the windows show. What OK does with the row is
// the page's table edit (SpeedTables.h); the dialogs check only that every edit holds a number within
// its field's range.
#pragma once

#include <optional>

#include "FieldInfo.h"
#include "FormProblem.h"
#include "TypedRanges.h"

namespace speed_tables {

inline constexpr int kDiameterEdit = 1051;
inline constexpr int kRowSpeedEdit = 1165;
inline constexpr int kReverseIntervalEdit = 1167;
inline constexpr int kOffsetRepayEdit = 1168;

struct SpeedLimitEntry {
    double diameterMm = 0.0;
    double shownSpeed = 0.0;
};

template <RecordOf<SpeedLimitEntry> Record, typename Visit>
void VisitFields(Record& r, Visit&& visit) {
    using namespace typed_range;
    visit(FieldInfo{"diameterMm", "mm", kSignedLengthMm, 3, kDiameterEdit}, r.diameterMm);
    visit(FieldInfo{"shownSpeed", "", kSignedSpeed, 3, kRowSpeedEdit}, r.shownSpeed);
}

struct ReverseIntervalEntry {
    double shownSpeed = 0.0;
    double reverseIntervalMm = 0.0;
    double offsetRepayMm = 0.0;
};

template <RecordOf<ReverseIntervalEntry> Record, typename Visit>
void VisitFields(Record& r, Visit&& visit) {
    using namespace typed_range;
    visit(FieldInfo{"shownSpeed", "", kSignedSpeed, 3, kRowSpeedEdit}, r.shownSpeed);
    visit(FieldInfo{"reverseIntervalMm", "mm", kSignedLengthMm, 3, kReverseIntervalEdit},
          r.reverseIntervalMm);
    visit(FieldInfo{"offsetRepayMm", "mm", kSignedLengthMm, 3, kOffsetRepayEdit}, r.offsetRepayMm);
}

// A row dialog's form: the entry as typed; nothing to enable and nothing to check beyond the numbers.
template <typename Entry>
class RowForm {
  public:
    using Record = Entry;

    void Load(const Entry& original) { copy_ = original; }
    Entry& Edited() { return copy_; }
    const Entry& Edited() const { return copy_; }
    dialogkit::FormEnabling Enabled() const { return {}; }
    std::optional<dialogkit::FormProblem> Check() const { return std::nullopt; }

  private:
    Entry copy_;
};

using SpeedLimitForm = RowForm<SpeedLimitEntry>;
using ReverseIntervalForm = RowForm<ReverseIntervalEntry>;

}  // namespace speed_tables
