// The hatch dialog's resolution and the size of the bitmap that the selected closed curves are filled
// into.
#pragma once

#include <cstdint>
#include <optional>

#include "FieldInfo.h"
#include "FormProblem.h"

namespace dialogs::edit {

inline constexpr std::uint32_t kMinHatchDpi = 100;
inline constexpr std::uint32_t kMaxHatchDpi = 10000;
// What the first hatch after start proposes; later ones propose the last accepted value.
inline constexpr std::uint32_t kFirstHatchDpi = 300;

// The typed resolution brought into 100..10000 dpi and cut to a whole number (254.9 is 254); a value that
// is not a number counts as the lowest.
std::uint32_t HatchResolution(double typedDpi);

struct HatchBitmapSize {
    std::uint32_t pixelsPerMetre = 0;
    std::uint32_t widthPixels = 1;
    std::uint32_t heightPixels = 1;
};
// The bitmap that covers widthMm x heightMm at the resolution: at least one pixel each way, a side
// rounded to the nearest pixel. Nothing when a side is not finite or needs more pixels than a bitmap's
// side can hold: the sizes are worked out in doubles, never wrapped into a small bitmap.
std::optional<HatchBitmapSize> HatchBitmapSizeOf(double widthMm, double heightMm, std::uint32_t dpi);

// The hatch dialog's form: the resolution as typed, brought into range when the dialog closes with OK.
inline constexpr int kHatchResolutionEdit = 1164;
inline constexpr const char* kHatchDpiUnit = "dpi";

struct HatchRecord {
    double dpi = kFirstHatchDpi;
};

// A resolution of 0 or less is no resolution at all and is refused; a positive one is brought into range.
inline constexpr ParaRange kTypedHatchDpi{1, field_range::kAnyWord32.high, false};

template <RecordOf<HatchRecord> Record, typename Visit>
void VisitFields(Record& record, Visit&& visit) {
    visit(FieldInfo{"HatchResolution", kHatchDpiUnit, kTypedHatchDpi, 0, kHatchResolutionEdit}, record.dpi);
}

class HatchForm {
  public:
    using Record = HatchRecord;

    void Load(const HatchRecord& original) { copy_ = original; }
    HatchRecord& Edited() { return copy_; }
    dialogkit::FormEnabling Enabled() const { return {}; }
    std::optional<dialogkit::FormProblem> Check() const { return std::nullopt; }
    // The resolution the hatch is made at.
    std::uint32_t Dpi() const { return HatchResolution(copy_.dpi); }

  private:
    HatchRecord copy_;
};

}  // namespace dialogs::edit
