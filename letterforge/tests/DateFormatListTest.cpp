// The date panel's list at a fixed moment.
#include "DateFormatList.h"

#include <gtest/gtest.h>

namespace letterforge {
namespace {

LocalTime At(int hour) {
    LocalTime time;
    time.year = 2026;
    time.month = 3;
    time.day = 5;
    time.hour = static_cast<std::int16_t>(hour);
    time.minute = 7;
    time.second = 9;
    return time;
}

TEST(DateFormatListTest, FifteenEntriesEachNameWithItsSampleInBrackets) {
    const std::vector<std::string> entries = DateFormatEntries(At(14));
    ASSERT_EQ(entries.size(), 15u);
    EXPECT_EQ(entries[0], "default[20260305]");
    EXPECT_EQ(entries[2], "12Hour[HH:MM][02:07:09]");
    EXPECT_EQ(entries[9], "European Date Time[05/03/2026p]");
    EXPECT_EQ(entries[14], "Year Week[2610]");
}

// The list named entries 11 to 14 after the formats one further on: "Week Year Am/Pm[5026]" showed no
// half-day letter and the date with its time had no name of its own.
TEST(DateFormatListTest, NamesFromElevenOnSayWhatTheirSamplesShow) {
    LocalTime now = At(14);
    now.month = 12;
    now.day = 12;
    const std::vector<std::string> entries = DateFormatEntries(now);
    const char* const expected[] = {"European Date 24Hour[12/12/2026 14:07:09]", "Week Year[5026]",
                                    "Week Year Am/Pm[5026p]", "Year Week[2650]"};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(entries[11 + i], expected[i]);
    }
}

TEST(DateFormatListTest, MorningSamplesCarryA) {
    EXPECT_EQ(DateFormatEntries(At(9))[9], "European Date Time[05/03/2026a]");
}

TEST(DateFormatListTest, UnlistedFormatsHaveNoName) {
    EXPECT_EQ(DateFormatName(15), "");
    EXPECT_EQ(DateFormatName(14), "Year Week");
}

}  // namespace
}  // namespace letterforge
