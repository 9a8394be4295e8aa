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
        {"Param.lib.damaged", true},
        {".Param.lib.saving.tmp-Ab12Cd", true},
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

// Inside the program's own folders only what the program writes there is its own: the undo slots, the
// jobs made for a download and a killed save's leftover of a slot in temp/, the vendor's texts in
// Vendor/; the fonts in fonts/ are the seed's, which the installation names.
TEST(ProgramFolderNames, InsideItsFoldersOnlyWhatTheProgramWritesThereCounts) {
    struct Case {
        std::string_view folder;
        std::string_view name;
        bool written;
    };
    const Case cases[] = {
        {"temp", "0.tmp", true},
        {"temp", "20.tmp", true},
        {"temp", ".0.tmp.tmp-Zz9Yy8", true},
        {"temp", "download-a1B2c3.zint", true},
        {"temp", "lgp-Zz9Yy8.zint", true},
        {"Vendor", "Info_En.txt", true},
        {"Vendor", ".Info_SChe.txt.tmp-Ab12Cd", true},
        {"Vendor", "Info_En.txt.damaged", true},
        // What the start found in a slot's place and kept aside, and a job's temporary.
        {"temp", "3.tmp.unrecognised", true},
        {"temp", "0.tmp.unrecognised-2", true},
        {"temp", ".download-a1B2c3.zint.tmp-Ab12Cd", true},
        // The user's own, however alike.
        {"temp", "list.txt", false},
        {"temp", "01.tmp", false},
        // The slots are 0 to 20; any other number was taken for one.
        {"temp", "21.tmp", false},
        {"temp", "123456789.tmp", false},
        {"temp", "-0.tmp", false},
        {"temp", "+1.tmp", false},
        {"temp", ".tmp", false},
        {"temp", "7.tmp.bak", false},
        {"temp", ".list.txt.tmp-Ab12Cd", false},
        {"temp", "download-a1B2c.zint", false},
        {"temp", "download-a1B2c3.zint.part", false},
        {"temp", "config", false},
        {"temp", "21.tmp.unrecognised", false},
        {"temp", "list.txt.unrecognised", false},
        {"temp", "3.tmp.unrecognised-01", false},
        {"", "3.tmp.unrecognised", false},
        // The library's bytes kept before a save, and a file of the user's found under the name of its
        // save copy, kept aside; other names of those patterns are the user's.
        {"", "Param.lib.before-save", true},
        {"", "Param.lib.before-save-3", true},
        {"", "Param.lib.saving.unrecognised", true},
        {"", "Param.lib.saving.unrecognised-2", true},
        {"", "config.before-save", false},
        {"", "Param.lib.unrecognised", false},
        {"temp", "Param.lib.saving.unrecognised", false},
        {"Vendor", "sheet.pdf.damaged", false},
        {"Vendor", "sheet.pdf", false},
        {"Vendor", "0.tmp", false},
        {"fonts", "mine.shx", false},
        {"fonts", "0.tmp", false},
        {"", "0.tmp", false},
        {"", "Info_En.txt", false},
        // Each run's own files, by its name, and what was kept aside of them; other names of the pattern
        // are the user's.
        {"temp", "run-4711-3f2a9c1e-918273.lock", true},
        {"temp", "run-4711-3f2a9c1e-918273.note", true},
        {"temp", "run-4711-3f2a9c1e-918273.kept.lcx", true},
        {"temp", "run-4711-3f2a9c1e-918273.layers.lcx", true},
        {"temp", "run-4711-3f2a9c1e-918273.place", true},
        {"temp", "run-4711-3f2a9c1e-918273.0.tmp", true},
        {"temp", "run-4711-3f2a9c1e-918273.20.tmp", true},
        {"temp", ".run-4711-3f2a9c1e-918273.note.tmp-Ab12Cd", true},
        {"temp", "run-4711-3f2a9c1e-918273.note.damaged", true},
        {"temp", "run-4711-3f2a9c1e-918273.kept.lcx.damaged-2", true},
        {"temp", "run-4711-3f2a9c1e-918273.3.tmp.unrecognised", true},
        {"temp", "run-before.lock", true},
        {"temp", "run-4711.21.tmp", false},
        {"temp", "run-4711.notes", false},
        {"temp", "run-4711.note.txt", false},
        {"temp", "run-.note", false},
        {"temp", "run-47_11.note", false},
        {"temp", "run-4711", false},
        {"temp", "run-4711.place.unrecognised", false},
        {"", "run-4711.note", false},
        {"Vendor", "run-4711.note", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_folder::IsWrittenFileName(c.folder, c.name), c.written)
            << c.folder << "/" << c.name;
    }
}

// A path inside the program folder is one the program writes only where the program writes that name:
// a record naming any other path proves nothing.
TEST(ProgramFolderNames, OnlyPathsTheProgramWritesAreItsOwn) {
    struct Case {
        std::string_view inside;
        bool written;
    };
    const Case cases[] = {
        {"config", true},
        {"temp/0.tmp", true},
        {"temp/download-a1B2c3.zint", true},
        {"temp/7.tmp.unrecognised", true},
        {"temp/layers.lcx", true},
        {"temp/.layers.lcx.tmp-Ab12Cd", true},
        {"layers.lcx", false},
        {"Vendor/Info_En.txt", true},
        {"Vendor/.Info_En.txt.tmp-Ab12Cd", true},
        {".OwnFiles.tmp-Ab12Cd", true},
        {"mydrawing.lcx", false},
        {"temp/notes.txt", false},
        {"temp/sub/0.tmp", false},
        {"Documents/config", false},
        {"fonts/SHIPPED.SHX", false},  // the seed's, which the installation names
        {"config/", false},
        {"/config", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(program_folder::IsWrittenPath(c.inside), c.written) << '"' << c.inside << '"';
    }
}

}  // namespace
