// The date panel's list entries.
#include "DateFormatList.h"

#include <array>

#include "DateText.h"

namespace letterforge {
namespace {

// Each name says what its sample shows. Entries 0 to 10 keep their customary names (9, a European
// date with the half-day letter, included); from 11 on the names follow their formats, which leaves the
// week-and-year formats named as they are written. Format 15 is not offered.
constexpr std::array<const char*, kListedDateFormats> kDateFormatNames = {
    "default",       "12Hour[HH:MM]",        "12Hour[HH:MM]",     "24Hour[HH:MM]",   "24Hour[HH:MM]",
    "American Date", "Chinese Date",         "Chinese Date Time", "Chinese Time",    "European Date Time",
    "European Date", "European Date 24Hour", "Week Year",         "Week Year Am/Pm", "Year Week",
};

}  // namespace

std::string DateFormatName(unsigned formatType) {
    return formatType < kDateFormatNames.size() ? kDateFormatNames[formatType] : std::string();
}

std::vector<std::string> DateFormatEntries(const LocalTime& now) {
    const std::string ampm = now.hour < 12 ? "a" : "p";
    std::vector<std::string> entries;
    entries.reserve(kListedDateFormats);
    for (unsigned format = 0; format < kListedDateFormats; ++format) {
        entries.push_back(DateFormatName(format) + "[" + FormatDateText(now, format, ampm) + "]");
    }
    return entries;
}

}  // namespace letterforge
