// A controller's time count (milliseconds) as a person reads it, wherever the program shows one.
#pragma once

#include <cstdint>
#include <string>

// The unit written after each field ("H", "M", "S", "MS" or the language's own); all empty for the bare
// clock form.
struct WorkTimeUnits {
    std::string hours;
    std::string minutes;
    std::string seconds;
    std::string milliseconds;
};

// Hours, then minutes and seconds in two digits and milliseconds in three, each field followed by its
// unit and separated by ':': 3,723,004 ms is "1:02:03:004", 1,076 ms "0:00:01:076". Three digits, since
// a shorter field would show 76 ms as if it were 0.76 s.
std::string FormatWorkTime(std::uint32_t milliseconds, const WorkTimeUnits& units = {});
