// Every time count of the controller reads as the time it is.
#include <gtest/gtest.h>

#include "WorkTime.h"

namespace {

TEST(WorkTimeTest, MillisecondsUnderAHundredWereShownAsHundredthsOfASecond) {
    struct Case {
        std::uint32_t milliseconds;
        const char* clock;
        const char* withUnits;
    };
    const Case cases[] = {
        {1076, "0:00:01:076", "0H:00M:01S:076MS"},
        {1075, "0:00:01:075", "0H:00M:01S:075MS"},
        {1760, "0:00:01:760", "0H:00M:01S:760MS"},
        {5, "0:00:00:005", "0H:00M:00S:005MS"},
        {0, "0:00:00:000", "0H:00M:00S:000MS"},
        {59999, "0:00:59:999", "0H:00M:59S:999MS"},
        {3723004, "1:02:03:004", "1H:02M:03S:004MS"},
        {360000000, "100:00:00:000", "100H:00M:00S:000MS"},
        {4294967295u, "1193:02:47:295", "1193H:02M:47S:295MS"},
    };
    const WorkTimeUnits units{"H", "M", "S", "MS"};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatWorkTime(c.milliseconds), c.clock) << c.milliseconds;
        EXPECT_EQ(FormatWorkTime(c.milliseconds, units), c.withUnits) << c.milliseconds;
    }
}

}  // namespace
