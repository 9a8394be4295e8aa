// The frame settings dialog's form: speed, powers and blank of a frame run, edited on a copy of the
// process-control settings and stored back on OK. A run without the laser greys the powers and keeps
// them as stored.
#pragma once

#include <cstdint>
#include <optional>

#include "FieldInfo.h"
#include "FormProblem.h"
#include "TypedRanges.h"

struct ProcessCtrlSettings;

namespace dialogs::layer {

inline constexpr int kFrameSpeedEdit = 1165;
inline constexpr int kFrameMinPowerLabel = 1229;
inline constexpr int kFrameMinPowerEdit = 1230;
inline constexpr int kFrameMaxPowerLabel = 1231;
inline constexpr int kFrameMaxPowerEdit = 1232;
inline constexpr int kFrameBlankEdit = 1234;

struct FrameRunRecord {
    double speedMmPerS = 0.0;
    double minPowerPercent = 0.0;
    double maxPowerPercent = 0.0;
    double blankMm = 0.0;
};

// A head that does not move cannot run a frame, so the speed must be above 0; it drives the head, so the
// form also holds it to the machine's own maximum (Check). The blank is a length around the job box.
inline constexpr double kLeastFrameSpeedMmPerS = 0.001;
inline constexpr ParaRange kFrameSpeedRange{kLeastFrameSpeedMmPerS, typed_range::kLargestSpeed, false};

template <RecordOf<FrameRunRecord> Record, typename Visit>
void VisitFields(Record& record, Visit&& visit) {
    visit(FieldInfo{"FrameSpeed", "mm/s", kFrameSpeedRange, 3, kFrameSpeedEdit}, record.speedMmPerS);
    visit(FieldInfo{"FrameMinPower", "%", field_range::kPercent, 1, kFrameMinPowerEdit},
          record.minPowerPercent);
    visit(FieldInfo{"FrameMaxPower", "%", field_range::kPercent, 1, kFrameMaxPowerEdit},
          record.maxPowerPercent);
    visit(FieldInfo{"FrameBlank", "mm", typed_range::kLengthMm, 3, kFrameBlankEdit}, record.blankMm);
}

class ScaleSettingForm {
  public:
    using Record = FrameRunRecord;

    // withLaser 0 for a frame run without the laser ("Go scale"), 1 for one that cuts ("Cut scale").
    explicit ScaleSettingForm(std::uint32_t withLaser) : withLaser_(withLaser) {}

    // The four frame values of the settings as they are stored: the dialog shows what is stored, also a
    // value out of its range (a blank or a speed the settings file allows and the machine does not),
    // which OK then refuses until the user changes it. The powers the settings file holds within
    // 0 - 100 %, so that a greyed one never stands in the way of OK.
    static FrameRunRecord RecordOf(const ProcessCtrlSettings& settings);

    void Load(const FrameRunRecord& original);
    FrameRunRecord& Edited() { return copy_; }
    const FrameRunRecord& Edited() const { return copy_; }
    // The powers and their labels are greyed for a run without the laser.
    dialogkit::FormEnabling Enabled() const;
    // A speed above the machine's maximum (its vendor parameters) is refused with the range it may take.
    std::optional<dialogkit::FormProblem> Check() const;
    // Stores speed and blank, and the powers when the run cuts; a value the user left as the dialog
    // showed it keeps its stored value, digits beyond the shown decimals and all.
    void Apply(ProcessCtrlSettings& settings) const;

  private:
    std::uint32_t withLaser_;
    FrameRunRecord original_;
    FrameRunRecord shown_;  // the original as its edits show it, with each field's decimals
    FrameRunRecord copy_;
};

}  // namespace dialogs::layer
