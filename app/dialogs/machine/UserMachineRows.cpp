#include "UserMachineRows.h"

#include "AsciiText.h"
#include "LanguageTexts.h"
#include "Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <type_traits>

namespace {

constexpr char kSection[] = "DlgMachine";
constexpr std::int32_t kHighestFactor = 200;

using K = UserRowKind;
using U = CUserPara;

UserRow Header(std::int32_t group, const char* key) {
    return {group, key, K::kHeader};
}
UserRow Real(std::int32_t group, const char* key, double U::*field, K kind = K::kReal) {
    UserRow row{group, key, kind};
    row.real = field;
    return row;
}
UserRow Factor(const char* key, std::int32_t U::*field) {
    UserRow row{0, key, K::kFactor};
    row.integer = field;
    return row;
}
UserRow Choice(std::int32_t group, const char* key, std::array<UserRowChoice, 3> choices, int count) {
    UserRow row{group, key, K::kChoice};
    row.choices = choices;
    row.choiceCount = count;
    return row;
}
UserRow IntChoice(std::int32_t group, const char* key, std::int32_t U::*field, std::array<UserRowChoice, 3> choices,
                  int count) {
    UserRow row = Choice(group, key, choices, count);
    row.integer = field;
    return row;
}
UserRow HomeChoice(const char* key, int axis, const char* no, const char* yes) {
    UserRow row = Choice(3, key, {{{no, 0}, {yes, 1}}}, 2);
    row.homeAxis = axis;
    return row;
}

std::array<UserRow, kUserRowCount> BuildRows() {
    UserRow keySetting{0, "53", K::kButton};
    UserRow frameMode = Choice(4, "1T", {{{"1Q", 0}, {"1R", 1}, {"1S", 2}}}, 3);
    frameMode.word = &U::frameMode;
    return {{
        Header(0, "5"),
        Real(0, "6", &U::idleSpeedMmPerS),
        Real(0, "7", &U::idleAccMmPerS2),
        Real(0, "50", &U::idleDelayMs),
        Real(0, "8", &U::startSpeedMmPerS),
        Real(0, "9", &U::minAccMmPerS2),
        Real(0, "A", &U::maxAccMmPerS2),
        Factor("51", &U::accFactorPercent),
        Factor("54", &U::idleAccFactorPercent),
        Factor("52", &U::speedFactorPercent),
        keySetting,
        Header(1, "H"),
        Real(1, "I", &U::scanStartSpeedXMmPerS),
        Real(1, "J", &U::scanStartSpeedYMmPerS),
        Real(1, "K", &U::scanAccXMmPerS2),
        Real(1, "L", &U::scanAccYMmPerS2),
        Real(1, "M", &U::scanLineShiftSpeedMmPerS),
        IntChoice(1, "N", &U::scanMode, {{{"O", 0}, {"P", 1}}}, 2),
        Real(1, "Q", &U::spotSizePercent),
        Header(3, "1B"),
        Real(3, "1C", &U::homeSpeedMmPerS),
        HomeChoice("1F", 0, "1D", "1E"),
        HomeChoice("1I", 1, "1G", "1H"),
        HomeChoice("1L", 2, "1J", "1K"),
        HomeChoice("1O", 3, "1M", "1N"),
        Header(4, "1P"),
        frameMode,
        Real(4, "1U", &U::frameMarginMm),
        Header(5, "1V"),
        IntChoice(5, "1W", &U::arrayMode, {{{"1X", 0}, {"1Y", 1}}}, 2),
        IntChoice(5, "21", &U::returnPosition, {{{"1Z", 0}, {"20", 1}, {"4B", 2}}}, 3),
        Real(5, "22", &U::feedDelayBeforeS),
        Real(5, "23", &U::feedDelayAfterMs, K::kWholeReal),
        Real(5, "28", &U::focusDepthMm),
        Real(5, "48", &U::backlashXMm, K::kUnitReal),
        Real(5, "49", &U::backlashYMm, K::kUnitReal),
        IntChoice(5, "4E", &U::lineFeedOn, {{{"4C", 0}, {"4D", 1}}}, 2),
        Real(5, "4F", &U::lineFeedRepayMm, K::kUnitReal),
    }};
}

std::string Text(const char* key) {
    return GetLangText(kSection, key);
}

// The choice field's value, widened.
std::int64_t ChoiceValue(const UserRow& row, const CUserPara& record) {
    if (row.integer != nullptr) {
        return record.*row.integer;
    }
    if (row.word != nullptr) {
        return record.*row.word;
    }
    return row.homeAxis >= 0 ? record.homeAtPowerOn[row.homeAxis] : 0;
}

void SetChoiceValue(const UserRow& row, std::int32_t value, CUserPara& record) {
    if (row.integer != nullptr) {
        record.*row.integer = value;
    } else if (row.word != nullptr) {
        record.*row.word = static_cast<std::uint16_t>(value);
    } else if (row.homeAxis >= 0) {
        record.homeAtPowerOn[row.homeAxis] = value;
    }
}

std::string ChoiceText(const UserRow& row, const CUserPara& record) {
    const std::int64_t value = ChoiceValue(row, record);
    // A home flag is on for any non-zero value; every other field shows its first choice for a value
    // that no choice has.
    const std::int64_t shown = row.homeAxis >= 0 && value != 0 ? 1 : value;
    for (int at = 0; at < row.choiceCount; ++at) {
        if (row.choices[at].value == shown) {
            return Text(row.choices[at].key);
        }
    }
    return Text(row.choices[0].key);
}

// The typed text's leading number; nothing for a number too large to hold.
std::optional<double> LeadingNumber(const std::string& text) {
    const std::string_view number = platform::LeadingNumberText(text, true);
    if (number.empty()) {
        return 0.0;
    }
    const std::optional<double> value = platform::ParseDouble(number);
    return value && std::isfinite(*value) ? value : std::nullopt;
}

// The field's range from the record's field table, so that a typed value never leaves what the settings
// files and the next start accept.
double ClampToFieldRange(CUserPara& record, double* field, double value) {
    VisitFields(record, [&](const FieldInfo& info, auto& member) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(member)>, double>) {
            if (&member == field) {
                value = std::clamp(value, info.range.low, info.range.high);
            }
        }
    });
    return value;
}

}  // namespace

const std::array<UserRow, kUserRowCount>& UserMachineRows() {
    static const std::array<UserRow, kUserRowCount> rows = BuildRows();
    return rows;
}

std::string FormatUserReal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::string FormatUserInt(std::int32_t value) {
    return std::to_string(value);
}

std::string UserRowName(const UserRow& row) {
    return Text(row.key);
}

std::string UserRowOptions(const UserRow& row) {
    std::string options;
    for (int at = 0; at < row.choiceCount; ++at) {
        options += Text(row.choices[at].key) + "|";
    }
    return options;
}

std::string UserRowValueText(const UserRow& row, const CUserPara& record) {
    switch (row.kind) {
    case K::kReal:
    case K::kUnitReal:
        return FormatUserReal(record.*row.real);
    case K::kWholeReal:
        return std::to_string(static_cast<long>(std::trunc(record.*row.real)));
    case K::kFactor:
        return FormatUserInt(record.*row.integer);
    case K::kChoice:
        return ChoiceText(row, record);
    case K::kHeader:
    case K::kButton:
        return {};
    }
    return {};
}

void TakeUserRowText(const UserRow& row, const std::string& text, CUserPara& record) {
    switch (row.kind) {
    case K::kReal:
    case K::kWholeReal:
        if (const std::optional<double> value = LeadingNumber(text)) {
            record.*row.real = ClampToFieldRange(record, &(record.*row.real), *value);
        }
        return;
    case K::kUnitReal:
        if (const std::optional<double> value = LeadingNumber(text)) {
            record.*row.real = std::clamp(*value, 0.0, 1.0);
        }
        return;
    case K::kFactor:
        record.*row.integer = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(platform::ParseLeadingInt(text), 0, kHighestFactor));
        return;
    case K::kChoice:
        SetChoiceValue(row, 0, record);
        for (int at = 0; at < row.choiceCount; ++at) {
            if (row.choices[at].value != 0 && text == Text(row.choices[at].key)) {
                SetChoiceValue(row, row.choices[at].value, record);
                return;
            }
        }
        return;
    case K::kHeader:
    case K::kButton:
        return;
    }
}

void ApplyCutPreset(int index, CUserPara& record) {
    const CutPreset& preset = kCutPresets[static_cast<std::size_t>(std::clamp(index, 0, 4))];
    record.idleSpeedMmPerS = preset.idleSpeedMmPerS;
    record.idleAccMmPerS2 = preset.idleAccMmPerS2;
    record.startSpeedMmPerS = preset.startSpeedMmPerS;
    record.minAccMmPerS2 = preset.minAccMmPerS2;
    record.maxAccMmPerS2 = preset.maxAccMmPerS2;
    record.idleDelayMs = preset.idleDelayMs;
    record.accFactorPercent = preset.accFactorPercent;
    record.idleAccFactorPercent = preset.idleAccFactorPercent;
    record.speedFactorPercent = preset.speedFactorPercent;
}
