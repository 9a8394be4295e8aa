// The controller's rule for document names: which names every window that names a document takes.
#include "ControllerDocName.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(ControllerDocName, ANameIsRefusedOnlyWhenEmptyTooLongOrHoldingARefusedCharacter) {
    struct Case {
        std::string name;
        DocNameFault fault;
    };
    const Case cases[] = {
        {"abc.1", DocNameFault::kNone},
        {"P#2", DocNameFault::kNone},
        {"A(1)", DocNameFault::kNone},
        {"a!b,c~'", DocNameFault::kNone},
        {"Ab-c_De", DocNameFault::kNone},
        {"12345678", DocNameFault::kNone},
        {"激光切割", DocNameFault::kNone},  // four characters, eight GBK bytes (twelve in UTF-8)
        {"ab激光cd", DocNameFault::kNone},
        {"", DocNameFault::kEmpty},
        {"123456789", DocNameFault::kTooLong},
        {"激光切割机", DocNameFault::kTooLong},  // five characters, ten GBK bytes
        {"激光切割1", DocNameFault::kTooLong},   // nine GBK bytes
        {"a b", DocNameFault::kRefusedCharacter},
        {"a\tb", DocNameFault::kRefusedCharacter},
        {"a/b", DocNameFault::kRefusedCharacter},
        {"a\\b", DocNameFault::kRefusedCharacter},
        {"a\"b", DocNameFault::kRefusedCharacter},
        {"a:b", DocNameFault::kRefusedCharacter},
        {"a*b", DocNameFault::kRefusedCharacter},
        {"a?b", DocNameFault::kRefusedCharacter},
        {"a<b", DocNameFault::kRefusedCharacter},
        {"a>b", DocNameFault::kRefusedCharacter},
        {"a|b", DocNameFault::kRefusedCharacter},
        {"a b c d e", DocNameFault::kTooLong},                   // length is looked at before the characters
        {"a\xF0\x9F\x98\x80", DocNameFault::kRefusedCharacter},  // no GBK form
        {"a\xFF", DocNameFault::kRefusedCharacter},              // not UTF-8
        // GBK writes 乗 as 81 5C and 亅 as 81 7C: bytes of a backslash and a vertical bar, inside a
        // character that a name may hold.
        {"乗亅", DocNameFault::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindDocNameFault(c.name), c.fault) << c.name;
    }
}

}  // namespace
}  // namespace platform
