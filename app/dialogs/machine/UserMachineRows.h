// The rows of the user machine settings page: which field of the working CUserPara each row shows, how
// its value is written and how a typed or chosen text is taken back; and the five cut mode presets.
#pragma once

#include "MachineParaRecords.h"

#include <array>
#include <cstdint>
#include <string>

// How a row shows its field, and how it takes a text back.
enum class UserRowKind {
    kHeader,     // a group's header row
    kReal,       // "%.3lf"; taken back as the leading number, clamped into the field's range
    kFactor,     // "%d"; the leading integer, 0..200
    kUnitReal,   // "%.3lf"; the leading number, 0.0..1.0
    kWholeReal,  // "%ld" of the value truncated toward zero; taken back as kReal
    kChoice,     // the text of the current choice; taken back by comparing with the choices' texts
    kButton,     // the cut mode presets; shows and takes nothing
};

struct UserRowChoice {
    const char* key;
    std::int32_t value;
};

struct UserRow {
    std::int32_t group;
    const char* key;  // of section "DlgMachine"
    UserRowKind kind;
    // The field: exactly one of these, or none for headers and the button.
    double CUserPara::*real = nullptr;
    std::int32_t CUserPara::*integer = nullptr;
    std::uint16_t CUserPara::*word = nullptr;
    int homeAxis = -1;  // an element of homeAtPowerOn
    std::array<UserRowChoice, 3> choices{};
    int choiceCount = 0;
};

inline constexpr int kUserRowCount = 38;
// The list shows the rows before these: the line-by-line feeding rows are built but never listed.
inline constexpr int kListedUserRows = 36;
inline constexpr int kKeySettingRow = 10;

const std::array<UserRow, kUserRowCount>& UserMachineRows();

std::string FormatUserReal(double value);
std::string FormatUserInt(std::int32_t value);

// The row's name and its choices ("No|Yes|") in the current language.
std::string UserRowName(const UserRow& row);
std::string UserRowOptions(const UserRow& row);
// The row's value text from the record.
std::string UserRowValueText(const UserRow& row, const CUserPara& record);
// Stores the text into the row's field; headers and the button change nothing. A number too large to
// hold changes nothing either.
void TakeUserRowText(const UserRow& row, const std::string& text, CUserPara& record);

// The cut mode presets, from slow to super speed.
struct CutPreset {
    const char* key;  // of section "UserCutDlg"
    double idleSpeedMmPerS;
    double idleAccMmPerS2;
    double startSpeedMmPerS;
    double minAccMmPerS2;
    double maxAccMmPerS2;
    double idleDelayMs;
    std::int32_t accFactorPercent;
    std::int32_t idleAccFactorPercent;
    std::int32_t speedFactorPercent;
};
inline constexpr std::array<CutPreset, 5> kCutPresets = {{
    {"3", 200.0, 1500.0, 8.0, 300.0, 1500.0, 0.0, 60, 80, 40},
    {"4", 300.0, 2000.0, 10.0, 350.0, 2000.0, 0.0, 80, 100, 50},
    {"5", 300.0, 2000.0, 10.0, 400.0, 2000.0, 0.0, 80, 120, 80},
    {"6", 300.0, 2000.0, 10.0, 450.0, 2000.0, 0.0, 90, 120, 90},
    {"7", 350.0, 2500.0, 10.0, 500.0, 2500.0, 0.0, 100, 120, 100},
}};
// Stores the preset's nine values; an index beyond the list takes the nearest preset.
void ApplyCutPreset(int index, CUserPara& record);
