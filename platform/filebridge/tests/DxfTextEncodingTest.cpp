// The encoding a DXF file's texts are read in: the code page its header names, for a version before
// 2007 whose bytes are not UTF-8; UTF-8 otherwise.
#include <gtest/gtest.h>

#include <string>

#include "DxfTextEncoding.h"

namespace filebridge::testing {
namespace {

struct EncodingCase {
    const char* name;
    const char* version;   // $ACADVER, or null for a header without one
    const char* codePage;  // $DWGCODEPAGE, or null
    std::string text;      // as the file holds it; the file holds nothing else beyond ASCII
    std::string read;
};

// A text of an earlier version in its own code page came in as bytes that are no UTF-8: wrong letters,
// or none. It is read in the code page its header names; a file of 2007 or later, or one whose bytes are
// UTF-8 already, keeps the reading it had.
TEST(DxfTextEncodingTest, TextsOfAnEarlierVersionAreReadInItsCodePage) {
    const std::string russian1251 = "\xCB\xE8\xF1\xF2";      // Лист
    const std::string chinese936 = "\xD6\xD0\xCE\xC4\x5C\x50";  // 中文 and "\P" as bytes of GBK
    const std::string chinese936Tail = "\xD5\x5C";              // 誠, whose second byte is a backslash
    const EncodingCase cases[] = {
        {"Cyrillic code page", "AC1015", "ANSI_1251", russian1251, "Лист"},
        {"Chinese code page, backslash as a second byte", "AC1018", "ANSI_936", chinese936Tail, "誠"},
        {"Chinese code page", "AC1015", "ansi_936", chinese936, "中文\\P"},
        {"Western code page", "AC1015", "ANSI_1252", "Caf\xE9", "Café"},
        {"DOS code page", "AC1009", "DOS866", "\x8B\xA8\xE1\xE2", "Лист"},
        {"no version: the earliest", nullptr, "ANSI_1251", russian1251, "Лист"},
        {"UTF-8 in an earlier version", "AC1015", "ANSI_1251", "Лист", "Лист"},
        {"2007: UTF-8 whatever the header names", "AC1021", "ANSI_1251", russian1251, russian1251},
        {"no code page named", "AC1015", nullptr, russian1251, russian1251},
        {"a code page the library lacks", "AC1015", "ANSI_99999", russian1251, russian1251},
        {"bytes that are no text of the code page", "AC1015", "ANSI_936", "\xFF\xFF", "\xFF\xFF"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = "0\nSECTION\n2\nHEADER\n...\n1\n" + c.text + "\n0\nEOF\n";
        DxfTextEncoding encoding(file);
        if (c.version != nullptr) {
            encoding.NoteHeader("$ACADVER", c.version);
        }
        if (c.codePage != nullptr) {
            encoding.NoteHeader("$DWGCODEPAGE", c.codePage);
        }
        EXPECT_EQ(encoding.Utf8(c.text), c.read);
        EXPECT_EQ(encoding.Utf8("LAYER 0"), "LAYER 0");
    }
}

}  // namespace
}  // namespace filebridge::testing
