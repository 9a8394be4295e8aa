// A controller's time count (milliseconds) as a person reads it.
#include "WorkTime.h"

namespace {

std::string Padded(std::uint32_t value, std::size_t digits) {
    std::string text = std::to_string(value);
    return text.size() < digits ? std::string(digits - text.size(), '0') + text : text;
}

}  // namespace

std::string FormatWorkTime(std::uint32_t milliseconds, const WorkTimeUnits& units) {
    constexpr std::uint32_t kMsPerHour = 3600000;
    constexpr std::uint32_t kMsPerMinute = 60000;
    constexpr std::uint32_t kMsPerSecond = 1000;
    return std::to_string(milliseconds / kMsPerHour) + units.hours + ":" +
           Padded(milliseconds % kMsPerHour / kMsPerMinute, 2) + units.minutes + ":" +
           Padded(milliseconds % kMsPerMinute / kMsPerSecond, 2) + units.seconds + ":" +
           Padded(milliseconds % kMsPerSecond, 3) + units.milliseconds;
}
