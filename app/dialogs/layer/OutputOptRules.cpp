// The output page's rules; see the header.
#include "OutputOptRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

#include "FieldText.h"
#include "LayerEntryRules.h"
#include "SettingsRecords.h"
#include "TypedRanges.h"

namespace output_opt {

namespace {

constexpr double kLargestTestSpeedMmPerS = 1000.0;
constexpr double kLeastTestSpeedMmPerS = 0.1;
constexpr double kTestSpeedInsteadOfNothing = 10.0;

// One edit of the page: the field it stores into and the range it keeps that field to.
struct SettingsEdit {
    int id;
    double low;
    double high;
    bool wholeNumber;
    double (*get)(const OutputOptRecords&);
    void (*set)(const OutputOptRecords&, double);
};

constexpr double kLargestCount = std::numeric_limits<std::int32_t>::max();

template <typename MemberPointer>
struct MemberOf;
template <typename Record, typename Member>
struct MemberOf<Member Record::*> {
    using RecordType = Record;
    using Type = Member;
};

// The field of the records that a member pointer of OutputOptions or GeneralSettings names.
template <auto Member>
auto& FieldOf(const OutputOptRecords& records) {
    if constexpr (std::is_same_v<typename MemberOf<decltype(Member)>::RecordType, OutputOptions>) {
        return records.output.*Member;
    } else {
        return records.general.*Member;
    }
}

template <auto Member>
constexpr SettingsEdit Field(int id, double low, double high) {
    using Type = typename MemberOf<decltype(Member)>::Type;
    return {id,
            low,
            high,
            std::is_integral_v<Type>,
            [](const OutputOptRecords& r) { return static_cast<double>(FieldOf<Member>(r)); },
            [](const OutputOptRecords& r, double value) { FieldOf<Member>(r) = static_cast<Type>(value); }};
}

// In the page's order, which is also the order of SettingsEdits.
const std::array<SettingsEdit, 9> kSettingsEdits = {{
    // A feed moves the material by a length the drawing can hold.
    Field<&OutputOptions::feedingDistanceMm>(kFeedDistanceEdit, 0.0, typed_range::kLargestLengthMm),
    Field<&OutputOptions::feedingCount>(kFeedingCountEdit, 0.0, kLargestCount),
    Field<&OutputOptions::rotaryDiameterMm>(kRotaryDiameterEdit, 1.0, 1000.0),
    Field<&OutputOptions::circlePulse>(kCirclePulseEdit, 1.0, 10000000.0),
    Field<&GeneralSettings::laserOnRepayMm>(kLaserOnRepayEdit, 0.0, 3.0),
    Field<&GeneralSettings::laserOffRepayMm>(kLaserOffRepayEdit, 0.0, 3.0),
    Field<&GeneralSettings::startEnergyPercent>(kStartEnergyEdit, 0.0, 100.0),
    Field<&OutputOptions::laser2OffsetXMm>(kOffsetXEdit, -200.0, 200.0),
    Field<&OutputOptions::laser2OffsetYMm>(kOffsetYEdit, -200.0, 200.0),
}};

const SettingsEdit* FindEdit(int editId) {
    const auto found = std::ranges::find(kSettingsEdits, editId, &SettingsEdit::id);
    return found == kSettingsEdits.end() ? nullptr : &*found;
}

// A stored value that is not a number at all (only a damaged file gives one) counts as the low bound.
double Held(const SettingsEdit& edit, double value) {
    return std::isnan(value) ? edit.low : std::clamp(value, edit.low, edit.high);
}

std::optional<double> Typed(const SettingsEdit& edit, std::string_view text) {
    if (edit.wholeNumber) {
        const std::optional<std::int64_t> whole = dialogkit::ReadLeadingWholeNumber(text);
        return whole ? std::optional<double>(static_cast<double>(*whole)) : std::nullopt;
    }
    return dialogkit::ReadFieldNumber(text);
}

std::string Shown(const SettingsEdit& edit, double value) {
    return edit.wholeNumber ? dialogkit::ShowFieldNumber(value, 0) : layer_entry::ShowStored(value);
}

}  // namespace

std::span<const int> SettingsEdits() {
    static const std::array<int, kSettingsEdits.size()> ids = [] {
        std::array<int, kSettingsEdits.size()> inOrder{};
        std::ranges::transform(kSettingsEdits, inOrder.begin(), &SettingsEdit::id);
        return inOrder;
    }();
    return ids;
}

std::string ShowEdit(int editId, const OutputOptRecords& records) {
    const SettingsEdit* edit = FindEdit(editId);
    return edit == nullptr ? std::string() : Shown(*edit, edit->get(records));
}

std::string LeaveEdit(int editId, std::string_view text, const OutputOptRecords& records) {
    const SettingsEdit* edit = FindEdit(editId);
    if (edit == nullptr) {
        return std::string(text);
    }
    if (const std::optional<double> typed = Typed(*edit, text)) {
        edit->set(records, Held(*edit, *typed));
    }
    return Shown(*edit, edit->get(records));
}

void HoldStoredValues(const OutputOptRecords& records) {
    for (const SettingsEdit& edit : kSettingsEdits) {
        edit.set(records, Held(edit, edit.get(records)));
    }
}

dialogkit::FormEnabling Enabling(const OutputOptRecords& records, bool penMode) {
    const bool feeding = records.output.feedingOn != 0;
    const bool rotary = records.output.rotateEngraveOn != 0;
    const bool repay = records.general.onOffRepayOn != 0;
    const bool offset = penMode || records.output.laser2OffsetOn != 0;
    return {
        {kFeedingCountEdit, feeding}, {kFeedDistanceEdit, feeding}, {kRotaryDiameterEdit, rotary},
        {kCirclePulseEdit, rotary},   {kTestButton, rotary},        {kTestSpeedEdit, rotary},
        {kLaserOnRepayEdit, repay},   {kLaserOffRepayEdit, repay},  {kStartEnergyEdit, repay},
        {kOffsetXEdit, offset},       {kOffsetYEdit, offset},
    };
}

double EnteredTestSpeed(std::string_view text) {
    const double typed = std::fabs(dialogkit::ReadFieldNumber(text).value_or(0.0));
    const double cut = layer_entry::TruncateTo(std::min(typed, kLargestTestSpeedMmPerS), 1);
    return cut < kLeastTestSpeedMmPerS ? kTestSpeedInsteadOfNothing : cut;
}

std::string ShowTestSpeed(double speedMmPerS) {
    return dialogkit::ShowFieldNumber(speedMmPerS, 1);
}

}  // namespace output_opt
