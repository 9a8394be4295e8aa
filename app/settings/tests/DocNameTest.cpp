#include "DocName.h"

#include "LanguageTexts.h"
#include "RecordingMessageSink.h"
#include "SettingsGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Outcome { kAccepted, kEmpty, kTooLong, kCharacter };

std::string EnglishMessage(Outcome outcome) {
    switch (outcome) {
        case Outcome::kEmpty:
            return "Document name is empty!";
        case Outcome::kTooLong:
            return "Document name is too long!\nLongest name, in the controller's bytes (a letter, digit, "
                   "hyphen or underscore takes 1, a Chinese character 2): 8";
        case Outcome::kCharacter:
            return "Document name must be (0-9) or (A-Z)!";
        default:
            return "";
    }
}

}  // namespace

TEST(DocName, AcceptsOrRefusesWithOneMessage) {
    struct Case {
        const char* name;
        Outcome outcome;
    };
    const Case cases[] = {
        {"", Outcome::kEmpty},
        {"a", Outcome::kAccepted},
        {"12345678", Outcome::kAccepted},
        {"Ab-c_De", Outcome::kAccepted},
        {"123456789", Outcome::kTooLong},
        {"激光切割", Outcome::kAccepted},   // four characters, eight GBK bytes (twelve in UTF-8)
        {"激光切割机", Outcome::kTooLong},  // five characters
        {"ab激光cd", Outcome::kAccepted},
        {"a b", Outcome::kCharacter},
        {"a:b", Outcome::kCharacter},
        {"a\tb", Outcome::kCharacter},
        {"a/b", Outcome::kCharacter},
        {"a|b", Outcome::kCharacter},
        {"a\xF0\x9F\x98\x80", Outcome::kCharacter},  // no GBK form
        {"a\xFF", Outcome::kCharacter},              // not UTF-8
        {"ABCDEFGHI", Outcome::kTooLong},
    };
    LanguageIndex = kLanguageOther;
    WriteDefaultTexts();
    for (const Case& c : cases) {
        platform::RecordingMessageSink messages;
        const int accepted = CheckDocName(c.name, messages);
        EXPECT_EQ(accepted, c.outcome == Outcome::kAccepted ? 1 : 0) << c.name;
        const auto shown = messages.Shown();
        if (c.outcome == Outcome::kAccepted) {
            EXPECT_TRUE(shown.empty()) << c.name;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_EQ(shown[0].text, EnglishMessage(c.outcome)) << c.name;
        }
    }
    LanguageIndex = kLanguageSimplifiedChinese;
}

// The dialog promises digits and letters; punctuation other than the hyphen and underscore was taken when
// it was not one of the eleven path characters, and a long name with a refused character was told only
// that it was too long.
TEST(DocName, ANameWithARefusedCharacterGetsTheCharacterMessageWhateverItsLength) {
    const char* const names[] = {"a!b", "bad name!", "a.b", "#1", "a b c d e f", "x,y", "na~me", "a'b"};
    LanguageIndex = kLanguageOther;
    WriteDefaultTexts();
    for (const char* name : names) {
        platform::RecordingMessageSink messages;
        EXPECT_EQ(CheckDocName(name, messages), 0) << name;
        ASSERT_EQ(messages.Shown().size(), 1u) << name;
        EXPECT_EQ(messages.Shown()[0].text, EnglishMessage(Outcome::kCharacter)) << name;
    }
    LanguageIndex = kLanguageSimplifiedChinese;
}

TEST(DocName, SimplifiedChineseShowsTheChineseMessage) {
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    platform::RecordingMessageSink messages;
    EXPECT_EQ(CheckDocName("123456789", messages), 0);
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].text,
              "文档名长度最大为8个英文、数字,或4个中文字符!\n"
              "文档名最长字节数(字母、数字、连字符或下划线占1个字节，中文字符占2个字节): 8");
}
