// The frame settings dialog's form: speed, powers and blank of a frame run, edited on a copy of the
// process-control settings and stored back on OK. A run without the laser greys the powers and keeps
// them as stored.
#pragma once

#include <cstdint>
#include <optional>

#include "FieldInfo.h"
#include "FormProblem.h"
#include "TypedRanges.h"

struct CVendorPara;
struct ProcessCtrlSettings;

namespace motionlink {
class MachineTravel;
}

namespace dialogs::layer {

inline constexpr int kFrameSpeedEdit = 1165;
inline constexpr int kFrameMinPowerLabel = 1229;
inline constexpr int kFrameMinPowerEdit = 1230;
inline constexpr int kFrameMaxPowerLabel = 1231;
inline constexpr int kFrameMaxPowerEdit = 1232;
inline constexpr int kFrameBlankEdit = 1234;

// What a frame run can take on this machine: the speed of its faster X or Y axis (its vendor
// parameters), and a blank of at most half its shorter X or Y travel: the blank widens the frame on both
// sides, so a wider one leaves the machine whatever the job. Where the head stands decides the rest
// when the frame runs.
struct FrameLimits {
    double fastestMmPerS = typed_range::kLargestSpeed;
    double widestBlankMm = typed_range::kLargestLengthMm;

    static FrameLimits OfMachine(const motionlink::MachineTravel& travel, const CVendorPara& vendor);
};

struct FrameRunRecord {
    double speedMmPerS = 0.0;
    double minPowerPercent = 0.0;
    double maxPowerPercent = 0.0;
    double blankMm = 0.0;
    FrameLimits limits;  // not edited: the machine's bounds of the speed and the blank
};

// A head that does not move cannot run a frame, so the speed must be above 0.
inline constexpr double kLeastFrameSpeedMmPerS = 0.001;

template <RecordOf<FrameRunRecord> Record, typename Visit>
void VisitFields(Record& record, Visit&& visit) {
    const ParaRange speedRange{kLeastFrameSpeedMmPerS, record.limits.fastestMmPerS, false};
    const ParaRange blankRange{0.0, record.limits.widestBlankMm, false};
    visit(FieldInfo{"FrameSpeed", "mm/s", speedRange, 3, kFrameSpeedEdit}, record.speedMmPerS);
    visit(FieldInfo{"FrameMinPower", "%", field_range::kPercent, 1, kFrameMinPowerEdit},
          record.minPowerPercent);
    visit(FieldInfo{"FrameMaxPower", "%", field_range::kPercent, 1, kFrameMaxPowerEdit},
          record.maxPowerPercent);
    visit(FieldInfo{"FrameBlank", "mm", blankRange, 3, kFrameBlankEdit}, record.blankMm);
}

class ScaleSettingForm {
  public:
    using Record = FrameRunRecord;

    // withLaser 0 for a frame run without the laser ("Go scale"), 1 for one that cuts ("Cut scale").
    explicit ScaleSettingForm(std::uint32_t withLaser) : withLaser_(withLaser) {}

    // The four frame values of the settings as they are stored, bounded by the machine's limits: the
    // dialog shows what is stored, also a value out of its range (a blank or a speed the settings file
    // allows and the machine does not), which OK then refuses with the range until the user mends it
    // there. The powers the settings file holds within 0 - 100 %, so that a greyed one never stands in
    // the way of OK.
    static FrameRunRecord RecordOf(const ProcessCtrlSettings& settings, const FrameLimits& limits);

    void Load(const FrameRunRecord& original);
    FrameRunRecord& Edited() { return copy_; }
    const FrameRunRecord& Edited() const { return copy_; }
    // The powers and their labels are greyed for a run without the laser.
    dialogkit::FormEnabling Enabled() const;
    // Nothing beyond the fields' own ranges, which carry the machine's limits.
    std::optional<dialogkit::FormProblem> Check() const { return std::nullopt; }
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
