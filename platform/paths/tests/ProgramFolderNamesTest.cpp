// Which names in the program folder are the program's own: the listed files, their kept-aside damaged
// copies and what a killed save of one left; a name the user chose that merely looks alike is not.
#include "ProgramFolderNames.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(ProgramFolderNames, OnlyTheProgramsOwnNamesCount) {
    struct Case {
        std::string_view name;
        bool written;
    };
    const Case cases[] = {
        {"config", true},
        {"softcheck", true},
        {"Lang_other.ini", true},
        {"LGP_cht.ini", true},
        {"DamagedFiles.txt", true},
        {"lgp.ds", true},
        {"vpara.damaged", true},
        {"vpara.damaged-2", true},
        {"Lang_eng.ini.damaged-17", true},
        {".config.tmp-Ab12Cd", true},
        {".DamagedFiles.txt.tmp-000000", true},
        {"Param.lib.saving", true},
        // The user's own, however alike.
        {"notes.txt", false},
        {"Fonts", false},
        {"config.bak", false},
        {"Config", false},
        {"vpara.damaged-", false},
        {"vpara.damaged-01", false},
        {"vpara.damaged-x", false},
        {"vpara.damagedx", false},
        {"notes.txt.damaged", false},
        {".config.tmp-Ab12C", false},
        {".config.tmp-Ab12Cde", false},
        {".config.tmp-Ab_2Cd", false},
        {"config.tmp-Ab12Cd", false},
        {".notes.txt.tmp-Ab12Cd", false},
        {"vpara.saving", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_folder::IsWrittenFileName(c.name), c.written) << '"' << c.name << '"';
    }
}

}  // namespace
