// Controller text: document names cross the link in GBK and come back as the same UTF-8.
#include "GbkText.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(GbkText, ChineseNameRoundTripsAndCountsGbkBytes) {
    const std::string name = "切割A1";  // two Chinese characters: two GBK bytes each
    const std::optional<std::string> gbk = Utf8ToGbk(name);
    ASSERT_TRUE(gbk);
    EXPECT_EQ(gbk->size(), 6u);
    EXPECT_EQ(GbkToUtf8(*gbk), name);
}

TEST(GbkText, TextThatCannotCrossIsRefused) {
    EXPECT_FALSE(Utf8ToGbk("\xFF\xFE"));          // not UTF-8
    EXPECT_FALSE(Utf8ToGbk("\xF0\x9F\x98\x80"));  // an emoji has no GBK form
    EXPECT_FALSE(GbkToUtf8("\x81"));              // a lead byte without its trail byte
    EXPECT_EQ(Utf8ToGbk(""), std::string());
}

// The other East Asian code pages, against their tables: Shift-JIS 82A0, Korean B0A1.
TEST(GbkText, OtherCodePagesReadByName) {
    EXPECT_EQ(EncodingToUtf8("\x82\xA0", "CP932"), "あ");
    EXPECT_EQ(EncodingToUtf8("\xB0\xA1", "CP949"), "가");
    EXPECT_FALSE(EncodingToUtf8("\xB0\xA1", "NO-SUCH-CODE-PAGE"));
}

}  // namespace
}  // namespace platform
