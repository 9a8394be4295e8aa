// The last job taken, as the controller answers it: what is packed reads back, and an answer of any other
// length, or with a state this link does not know, is not taken for a record.
#include "LastJob.h"

#include <gtest/gtest.h>

namespace motionlink::link {
namespace {

TEST(LastJobTest, OnlyOneWholeRecordWithAKnownStateIsRead) {
    const LastJob sample{0x12345678, 4096, 0xCBF29CE484222325, LastJobState::kStopped};
    const std::vector<std::uint8_t> packed = PackLastJob(sample);
    ASSERT_EQ(packed.size(), kLastJobBytes);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> payload;
        bool read;
    };
    std::vector<std::uint8_t> shorter = packed;
    shorter.pop_back();
    std::vector<std::uint8_t> longer = packed;
    longer.push_back(0);
    std::vector<std::uint8_t> unknownState = packed;
    unknownState.back() = static_cast<std::uint8_t>(LastJobState::kStopped) + 1;
    const Case cases[] = {
        {"whole", packed, true},        {"a byte short", shorter, false},
        {"a byte more", longer, false}, {"a state beyond the known ones", unknownState, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        const std::optional<LastJob> read = ParseLastJob(c.payload);
        EXPECT_EQ(read.has_value(), c.read) << c.name;
        if (read) {
            EXPECT_EQ(*read, sample) << c.name;
        }
    }
}

}  // namespace
}  // namespace motionlink::link
