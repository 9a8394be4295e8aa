// The UTF-8 reading of a text: words of UTF-8 text read as text; names of the Chinese code page whose
// bytes happen to be valid UTF-8 do not.
#include "Utf8Reading.h"

#include <gtest/gtest.h>

#include <string>

#include "GbkText.h"

namespace platform {
namespace {

std::string Gbk(const std::string& utf8) {
    const std::optional<std::string> gbk = Utf8ToGbk(utf8);
    EXPECT_TRUE(gbk) << utf8;
    return gbk.value_or("");
}

struct Case {
    std::string bytes;
    Utf8Reading reading;
};

void ExpectReadings(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(ReadAsUtf8(c.bytes), c.reading);
    }
}

TEST(Utf8Reading, WordsOfUtf8TextReadAsText) {
    ExpectReadings({
        {"Café", Utf8Reading::Text},
        {"Contreplaqué 3 mm", Utf8Reading::Text},
        {"Eiche gebürstet", Utf8Reading::Text},
        {"Фанера 3мм", Utf8Reading::Text},
        {"Ξύλο", Utf8Reading::Text},
        {"Łódź", Utf8Reading::Text},
        {"Poznań", Utf8Reading::Text},  // ń at the edge: its GBK reading lies outside GB2312
        {"Košice", Utf8Reading::Text},
        {"już", Utf8Reading::Text},
        {"cos'è", Utf8Reading::Text},
        {"Ölfarbe", Utf8Reading::Text},
        {"Gỗ sồi", Utf8Reading::Text},
        {"זכוכית", Utf8Reading::Text},
        {"木板", Utf8Reading::Text},
        {"アクリル", Utf8Reading::Text},
        {"합판", Utf8Reading::Text},
        {"Angle 45°", Utf8Reading::Text},
        {"3 m²", Utf8Reading::Text},
        {"±0.1", Utf8Reading::Text},
        {"50 µm", Utf8Reading::Text},
    });
}

TEST(Utf8Reading, TextWithoutEvidenceIsUndecided) {
    ExpectReadings({
        {"", Utf8Reading::Undecided},
        {"Acrylic 3mm=fast", Utf8Reading::Undecided},
        {"é", Utf8Reading::Undecided},
        {"été", Utf8Reading::Undecided},
        {"Öl", Utf8Reading::Undecided},
        {"ЧП", Utf8Reading::Undecided},
        {"АвтоВАЗ", Utf8Reading::Undecided},
        {"·", Utf8Reading::Undecided},
        {"Glas „klar“ – 4 mm, 20 €", Utf8Reading::Undecided},  // signs alone prove nothing
    });
}

// Each of 纸 皮 木 石 茅 alone is valid UTF-8 in GBK bytes (the Hebrew point U+05BD, Ƥ, ľ, the IPA letter ʯ
// and é); none of them, nor the names made with them, reads as UTF-8 text.
TEST(Utf8Reading, GbkNamesWhoseBytesAreValidUtf8DoNotReadAsText) {
    ExpectReadings({
        {Gbk("纸"), Utf8Reading::NotText},
        {Gbk("皮"), Utf8Reading::NotText},
        {Gbk("木"), Utf8Reading::Undecided},
        {Gbk("石"), Utf8Reading::NotText},
        {Gbk("茅"), Utf8Reading::Undecided},
        {Gbk("3mm纸"), Utf8Reading::NotText},
        {Gbk("纸 3mm"), Utf8Reading::NotText},
        {Gbk("Wood木2"), Utf8Reading::Undecided},
        {Gbk("木 A4"), Utf8Reading::Undecided},
        {Gbk("PET膜"), Utf8Reading::Undecided},
        {Gbk("石A 10"), Utf8Reading::NotText},
        {Gbk("茅x茅"), Utf8Reading::Undecided},
        {Gbk("纸木石"), Utf8Reading::NotText},
        {Gbk("小写"), Utf8Reading::Undecided},
        {Gbk("PVC小写"), Utf8Reading::NotText},
        {Gbk("危险"), Utf8Reading::NotText},  // not valid UTF-8 at all
    });
}

TEST(Utf8Reading, MalformedUtf8IsNotText) {
    ExpectReadings({
        {"Caf\xC3", Utf8Reading::NotText},           // cut after its lead byte
        {"\xC0\xAF", Utf8Reading::NotText},          // an overlong "/"
        {"\xE0\x80\xAF", Utf8Reading::NotText},      // again, in three bytes
        {"\xED\xA0\x80", Utf8Reading::NotText},      // a surrogate
        {"\xF4\x90\x80\x80", Utf8Reading::NotText},  // past U+10FFFF
        {"\xC2\x85", Utf8Reading::NotText},          // a C1 control
        {"\xF0\xA0\x80\x80", Utf8Reading::NotText},  // a rare ideograph of a supplementary plane
        {"a\xCC\x81", Utf8Reading::NotText},         // a combining mark
        {"\xEE\x80\x80", Utf8Reading::NotText},      // private use
        {"\xFF", Utf8Reading::NotText},
    });
    EXPECT_TRUE(IsValidUtf8("Фанера 木板 \xF0\x9F\x94\xA5"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
    EXPECT_FALSE(IsValidUtf8("12345678\xE4\xB8"));
}

}  // namespace
}  // namespace platform
