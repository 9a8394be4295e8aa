// The parameter library's file: one that could not be read or written, one that would grow too large, a
// damaged one kept aside, a save a kill interrupted, and the shop's shared library behind a link.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

#include "DamagedFiles.h"
#include "ParamLibraryFixture.h"
#include "ParamLibraryLock.h"
#include "RecordingMessageSink.h"
#include "TempHome.h"
#include "UnwritableFolder.h"

namespace param_library_testing {
namespace {

namespace fs = std::filesystem;

TEST_F(ParamLibraryTest, LibraryThatCouldNotBeReadIsNeverWrittenOver) {
    std::filesystem::create_directories(file);  // present, but no file to read
    EXPECT_EQ(Reopened().Open(), ParamLibrary::Opened::Unreadable);
    EXPECT_FALSE(library.Writable());
    EXPECT_TRUE(library.Names().empty());
    EXPECT_EQ(library.Save("New", "", vector), ParamLibrary::Written::Locked);
    EXPECT_EQ(library.Delete("New"), ParamLibrary::Written::Locked);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(ParamLibraryTest, FailedWriteIsReportedAndKeepsTheOldFile) {
    Reopened();
    ASSERT_EQ(library.Save("Kept", "", vector), ParamLibrary::Written::Done);
    const std::string before = ReadText(file);
    std::filesystem::create_directories(std::filesystem::path(file) += ".saving");
    EXPECT_EQ(library.Save("Lost", "", vector), ParamLibrary::Written::Failed);
    EXPECT_EQ(ReadText(file), before);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibSaveFailureText(), "Save parameters lib failure!");
    LanguageIndex = kLanguageSimplifiedChinese;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibSaveFailureText(), "保存参数库文件失败!");
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
}

TEST_F(ParamLibraryTest, SaveThatWouldOutgrowWhatTheNextOpeningReadsIsRefused) {
    WriteWholeSet("Big", {});
    std::size_t size = std::filesystem::file_size(file);  // the set's own keys
    std::vector<std::string> lines;
    const std::string line = "k" + std::string(1000, 'v');
    // Within one line of the limit: any new set goes past it.
    for (int index = 0; size + line.size() + 16 < CTextStore::kMaxFileBytes; ++index) {
        lines.push_back(line + std::to_string(index) + "=1");
        size += lines.back().size() + 2;
    }
    WriteWholeSet("Big", lines);
    ASSERT_EQ(Reopened().Open(), ParamLibrary::Opened::Loaded);
    const std::string before = ReadText(file);
    EXPECT_EQ(library.Save("One more", std::string(1000, 'n'), vector), ParamLibrary::Written::TooLarge);
    EXPECT_TRUE(ReadText(file) == before);  // compared whole, not printed: megabytes
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Big"});
}

// A library of `count` cut sets as the program writes them, "Set 1" to "Set N".
std::string ManySets(ParamLibrary& library, CCadVectorLayer& vector, int count) {
    std::filesystem::remove(GetParamLibPath());
    library.Open();
    EXPECT_EQ(library.Save("Set 1", "", vector), ParamLibrary::Written::Done);
    const std::string one = ReadText(GetParamLibPath());
    const std::string keys = one.substr(one.find("\r\n") + 2);
    std::string text;
    for (int set = 1; set <= count; ++set) {
        text += "[Set " + std::to_string(set) + "]\r\n" + keys;
    }
    return text;
}

// A library cut short loaded as whole: the set cut in its middle came with speed 0.01 mm/s, powers 0 and
// the lasers off. Then every cut library was refused whole, its sets out of reach until someone mended the
// file by hand. A cut library opens with every set before the cut now; the set the cut went through is
// left out and named, never loaded, and the file's bytes are kept beside it, once however often it is
// opened; the next save writes the library without the cut set, and the opening after it finds it whole.
// (Every cut of a last set of each kind: ParamLibraryTest.cpp.)
TEST_F(ParamLibraryTest, CutShortLibraryOpensWithItsWholeSetsAndTheNextSaveLeavesTheCutSetOut) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    const std::string thousands = ManySets(library, vector, 2000);
    const std::size_t leather = whole.find("[Leather]");
    const std::string atSixtyPercent = thousands.substr(0, thousands.size() * 6 / 10);
    const std::size_t setsWhole =
        static_cast<std::size_t>(std::count(atSixtyPercent.begin(), atSixtyPercent.end(), '[')) - 1;
    std::vector<std::string> thousandsWhole;
    for (std::size_t set = 1; set <= setsWhole; ++set) {
        thousandsWhole.push_back("Set " + std::to_string(set));
    }
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::string cutSet;
    };
    const Case cases[] = {
        {"inside the first header", whole.substr(0, 1), {}, ""},
        {"inside the first set's speed", whole.substr(0, whole.find("COM_Speed=105") + 11), {}, "Acrylic"},
        {"inside the second header", whole.substr(0, leather + 3), {"Acrylic"}, "Le"},
        {"after the second set's mode word",
         whole.substr(0, whole.find("COM_WorkType=Scan") + 17),
         {"Acrylic"},
         "Leather"},
        {"at a line end of the second set",
         whole.substr(0, whole.find("COM_Blow=", leather)),
         {"Acrylic"},
         "Leather"},
        {"inside the last set's last key",
         whole.substr(0, whole.size() - 16),
         {"Acrylic", "Leather"},
         "Photo"},
        {"inside the last set's last value",
         whole.substr(0, whole.size() - 5),
         {"Acrylic", "Leather"},
         "Photo"},
        {"2,000 sets cut at 60 %", atSixtyPercent, thousandsWhole, "Set " + std::to_string(setsWhole + 1)},
    };
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.text);
        for (int opening = 0; opening < 2; ++opening) {
            EXPECT_EQ(library.Open(), ParamLibrary::Opened::CutShort);
            EXPECT_TRUE(library.Names() == c.names);
            EXPECT_EQ(library.CutSet(), c.cutSet);
            EXPECT_TRUE(library.Writable());
            EXPECT_EQ(library.KeptAside(), aside);
            EXPECT_TRUE(ReadText(aside) == c.text) << "kept beside it byte for byte";
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file) += ".damaged-2")) << "kept once";
        }
        EXPECT_EQ(ParamLibCutShortText(library),
                  FillMarks(GetLangText("ParamLibMsg", "CutShort"), {c.cutSet, aside.string()}));

        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        std::vector<std::string> saved = c.names;
        saved.push_back("Fresh");
        EXPECT_TRUE(library.Names() == saved);
        if (!c.cutSet.empty()) {
            EXPECT_EQ(ReadText(file).find("[" + c.cutSet), std::string::npos)
                << "the cut set is never written";
        }
        EXPECT_TRUE(ReadText(aside) == c.text) << "never written over";
        std::filesystem::remove(aside);
    }
}

// Libraries the program wrote, then edited as a shop's text editor or an earlier writer leaves them, were
// set aside as damaged and the library opened empty: a comment line, an empty set, blanks, a missing last
// empty line, a set of an earlier version with fewer keys. The item store reads each of them whole: each
// opens with every set now, a save of another set writes every set back as the store read it, and the
// lines the store does not hold are kept: the file's bytes beside it, once, before the save that leaves
// them out; a file in the store's own form keeps no copy.
TEST_F(ParamLibraryTest, LibraryTheStoreReadsWholeOpensWithEverySetAndKeepsTheLinesItDoesNotHold) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    const std::size_t acrylicSpeed = whole.find("COM_Speed=");
    const std::size_t afterSpeed = whole.find("\r\n", acrylicSpeed) + 2;
    const std::size_t leather = whole.find("[Leather]");
    const std::size_t throughMode = whole.find("Cut_ThroughMode=");
    const std::size_t cutWord = whole.find("COM_WorkType=Cut");
    const auto edit = [&whole](std::size_t at, std::size_t replaced, const std::string& text) {
        std::string edited = whole;
        return edited.replace(at, replaced, text);
    };
    const auto lineAt = [&whole](std::size_t at) { return whole.find("\r\n", at) + 2 - at; };
    std::string trailingBlanks = whole;
    for (std::size_t at = trailingBlanks.find("\r\n"); at != std::string::npos;
         at = trailingBlanks.find("\r\n", at + 3)) {
        trailingBlanks.insert(at, " ");
    }
    const std::vector<std::string> three = {"Acrylic", "Leather", "Photo"};
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        bool storesForm;  // the store writes it back as it stands: nothing to keep
    };
    const Case cases[] = {
        {"a ';' comment at the top", "; the shop's materials\r\n" + whole, three, false},
        {"a '#' comment between sets", edit(leather, 0, "# from the tannery\r\n"), three, false},
        {"a '//' comment at the end", whole + "// checked in May\r\n", three, false},
        {"a comment in a set", edit(afterSpeed, 0, "Fast on 3 mm acrylic\r\n"), three, false},
        {"an empty set first", "[Empty]\r\n\r\n" + whole, {"Empty", "Acrylic", "Leather", "Photo"}, true},
        {"an empty set between two",
         edit(leather, 0, "[Empty]\r\n\r\n"),
         {"Acrylic", "Empty", "Leather", "Photo"},
         true},
        {"blanks around one key's '='", edit(acrylicSpeed, 10, "COM_Speed = "), three, false},
        {"the last empty line missing", whole.substr(0, whole.size() - 2), three, false},
        {"the last line's end missing too", whole.substr(0, whole.size() - 4), three, false},
        {"a line of one character", edit(afterSpeed, 0, "x\r\n"), three, false},
        {"blanks after every line", trailingBlanks, three, false},
        {"a set without its last key", edit(throughMode, lineAt(throughMode), ""), three, true},
        {"a set without COM_WorkType", edit(cutWord, lineAt(cutWord), ""), three, true},
        {"an indented header", edit(leather, 0, "  "), three, false},
        {"a blank after ']'", edit(leather + 9, 0, " "), three, false},
        {"a header with words after it", edit(leather + 9, 0, " 2 mm"), three, false},
        {"a line of blanks between two sets", edit(leather, 0, "   \r\n"), three, false},
        {"empty lines between sets", edit(leather, 0, "\r\n\r\n"), three, false},
        {"a key with no name", edit(afterSpeed, 0, "=5\r\n"), three, false},
        {"a key before the first set", "Note=orphan\r\n" + whole, three, false},
        {"a key the writer does not write", edit(afterSpeed, 0, "Dot_Time=0.500000\r\n"), three, true},
        {"names differing in letter case",
         edit(leather, 9, "[ACRYLIC]"),
         {"Acrylic", "ACRYLIC", "Photo"},
         true},
    };
    const std::filesystem::path copy = std::filesystem::path(file) += ".before-save";
    const std::filesystem::path held = cutrix::testing::TempHome() / "held.lib";
    const auto heldText = [this, &held] {
        EXPECT_EQ(store.SaveItemFile(held), 0);
        return ReadText(held);
    };
    const auto check = [&](const Case& c) {
        std::filesystem::remove(copy);
        WriteFile(c.text);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), c.names);
        const std::string before = heldText();

        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        if (c.storesForm) {
            EXPECT_TRUE(library.KeptBeforeWrite().empty());
            EXPECT_FALSE(std::filesystem::exists(copy));
        } else {
            EXPECT_EQ(library.KeptBeforeWrite(), copy);
            EXPECT_TRUE(ReadText(copy) == c.text) << "every line kept, byte for byte";
        }
        ASSERT_EQ(library.Save("Fresher", "", vector), ParamLibrary::Written::Done);
        EXPECT_TRUE(library.KeptBeforeWrite().empty()) << "kept and told once";

        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        std::vector<std::string> saved = c.names;
        saved.insert(saved.end(), {"Fresh", "Fresher"});
        EXPECT_EQ(library.Names(), saved);
        const std::string after = heldText();
        EXPECT_TRUE(after.starts_with(before)) << "every set read back as it was read";
        EXPECT_TRUE(after.substr(before.size()).starts_with("[Fresh]\r\n"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        check(c);
    }
    const std::string thousands = ManySets(library, vector, 2000);
    std::vector<std::string> names;
    for (int set = 1; set <= 2000; ++set) {
        names.push_back("Set " + std::to_string(set));
    }
    SCOPED_TRACE("2,000 sets");
    check(Case{"2,000 sets", thousands, names, true});
    std::filesystem::remove(copy);
    std::filesystem::remove(held);
}

// What the store would merge, drop or file under another set: refused whole, its bytes kept aside as they
// are, and never written back with fewer sets.
TEST_F(ParamLibraryTest, LibraryTheStoreWouldNotReadWholeIsSetAsideByteForByte) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    const std::size_t leather = whole.find("[Leather]");
    const std::size_t speed = whole.find("COM_Speed=", leather);
    const std::size_t afterSpeed = whole.find("\r\n", speed) + 2;
    const auto edit = [&whole](std::size_t at, std::size_t replaced, const std::string& text) {
        std::string edited = whole;
        return edited.replace(at, replaced, text);
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a header without ']'", edit(leather, 9, "[Leather")},
        {"a header without ']' holding '='", edit(leather, 9, "[Leather=1")},
        {"a set twice", edit(leather, 9, "[Acrylic]")},
        {"a key twice", edit(afterSpeed, 0, "COM_Speed=300.000000\r\n")},
        {"a key twice with its value", edit(afterSpeed, 0, whole.substr(speed, afterSpeed - speed))},
    };
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.text);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Damaged);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_TRUE(ReadText(aside) == c.text) << "kept aside byte for byte";
        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        EXPECT_TRUE(ReadText(aside) == c.text) << "never written over";
        std::filesystem::remove(aside);
    }
}

// A file of the user's named Param.lib.saving beside the library was taken for the copy of a save a kill
// interrupted: a letter was removed with no copy, a library renamed over Param.lib. Only the copy the
// program folder's record knows as the program's is taken now; the user's file is kept byte for byte
// under a name of its own, named to the user, and the library opens as it was. The start leaves it be.
TEST_F(ParamLibraryTest, ParamLibSavingThatTheProgramDidNotWriteIsKeptAndNamed) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::string three = WriteThreeSets(library, vector, bitmap);
    const std::filesystem::path saving = std::filesystem::path(file) += ".saving";
    const std::filesystem::path kept = std::filesystem::path(saving) += ".unrecognised";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a letter", "Dear committee,\n\nthe samples are on their way.\n"},
        {"a library of the user's", "[Mine]\r\nNote=kept by hand\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::ofstream users(saving, std::ios::binary);  // not through the program's writers
            users << c.text;
        }
        ParamLibrary::FinishInterruptedSave(file);  // the start
        EXPECT_EQ(ReadText(saving), c.text);
        EXPECT_EQ(ReadText(file), three);

        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather", "Photo"}));
        EXPECT_EQ(ReadText(file), three);
        EXPECT_FALSE(std::filesystem::exists(saving));
        EXPECT_EQ(library.UsersSavingKept(), kept);
        EXPECT_EQ(ReadText(kept), c.text);
        EXPECT_EQ(ParamLibUsersSavingKeptText(kept),
                  GetLangText("ParamLibMsg", "UsersSavingKept") + " " + kept.string());

        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Delete("Fresh"), ParamLibrary::Written::Done);
        EXPECT_EQ(ReadText(kept), c.text);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_TRUE(library.UsersSavingKept().empty());
        std::filesystem::remove(kept);
    }
}

// A save writes "Param.lib.saving" whole and renames it over the library; a kill between the two left it
// for ever. Whole, it is the newest library and takes the file's place; cut short, it is no library and
// goes, the file staying the last whole one.
TEST_F(ParamLibraryTest, LibraryLeftBetweenTheSavesTwoRenamesIsRecoveredOnlyWhenWhole) {
    const std::string older = WriteThreeSets(library, vector, bitmap);
    ASSERT_EQ(library.Save("Newest", "", vector), ParamLibrary::Written::Done);
    const std::string newer = ReadText(file);
    const std::filesystem::path saving = std::filesystem::path(file) += ".saving";
    struct Case {
        const char* what;
        std::string libraryText;  // empty: no library file
        std::string savingText;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"whole newer copy", older, newer, {"Acrylic", "Leather", "Photo", "Newest"}},
        {"whole copy, library gone", "", newer, {"Acrylic", "Leather", "Photo", "Newest"}},
        {"cut copy", older, newer.substr(0, newer.size() - 40), {"Acrylic", "Leather", "Photo"}},
        {"empty copy", older, std::string("\r\n", 1), {"Acrylic", "Leather", "Photo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        if (!c.libraryText.empty()) {
            WriteFile(c.libraryText);
        }
        ASSERT_TRUE(platform::WriteFileAtomically(saving, c.savingText));
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), c.names);
        EXPECT_FALSE(std::filesystem::exists(saving));
    }
}

// A Param.lib that the shop linked to its shared library was read through the link, and the first save
// renamed a plain file over the link: the shared library got none of the edits, and nothing said so.
// Saves and deletes now write the file the link leads to, through a temporary beside it, and the link
// stays; the shared library reads back with every name, wherever the link leads it.
TEST_F(SharedLibraryTest, SavesAndDeletesWriteWhereTheLinkLeadsAndTheLinkStays) {
    const fs::path alias = cutrix::testing::TempHome() / "materials-alias.lib";
    struct Case {
        const char* what;
        fs::path linkTarget;
        bool sharedExists;
    };
    const Case cases[] = {
        {"absolute", shared, true},
        {"relative", shared.lexically_relative(file.parent_path()), true},
        {"a link to a link", alias, true},
        {"to a library not made yet", shared, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(shop);
        fs::create_directories(shop);
        fs::remove(alias);
        fs::create_symlink(shared, alias);
        std::vector<std::string> before;
        if (c.sharedExists) {
            SaveSharedSets({"Acrylic", "Leather"});
            before = {"Acrylic", "Leather"};
        }
        LinkTo(c.linkTarget);
        ASSERT_EQ(library.Open(),
                  c.sharedExists ? ParamLibrary::Opened::Loaded : ParamLibrary::Opened::Empty);
        EXPECT_EQ(library.Names(), before);
        EXPECT_EQ(library.SharedLibrary(), fs::weakly_canonical(shared));

        ASSERT_EQ(library.Save("Plywood", "6 mm", vector), ParamLibrary::Written::Done);
        ASSERT_EQ(library.Save("Offcut", "", vector), ParamLibrary::Written::Done);
        before.push_back("Plywood");
        std::vector<std::string> saved = before;
        saved.push_back("Offcut");
        EXPECT_EQ(SharedNames(), saved);
        ASSERT_EQ(library.Delete("Offcut"), ParamLibrary::Written::Done);
        EXPECT_EQ(SharedNames(), before);

        ASSERT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(fs::read_symlink(file), c.linkTarget);
        EXPECT_TRUE(fs::is_symlink(alias));
        EXPECT_EQ(Entries(shop), std::vector<std::string>{"materials.lib"}) << "no temporary left beside it";
        EXPECT_FALSE(fs::exists(fs::path(file) += ".saving"));
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), before);
        EXPECT_EQ(library.Value("Plywood", "Note"), "6 mm");
    }
    fs::remove(alias);
}

// The shared library's folder cannot be written: the save says so, naming the shared library, and the
// set stays in the library to be saved again once the folder can be written; the shared library and
// the link are as they were meanwhile.
TEST_F(SharedLibraryTest, SaveIntoAFolderThatCannotBeWrittenSaysSoAndKeepsTheSet) {
    SaveSharedSets({"Acrylic"});
    const std::string sharedBefore = ReadText(shared);
    LinkTo(shared);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    {
        cutrix::testing::UnwritableFolder locked(shop);
        if (!locked.Holds()) {
            GTEST_SKIP() << "no folder here can be made unwritable for this user";
        }
        EXPECT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Failed);
        EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Plywood"}));
        EXPECT_TRUE(ReadText(shared) == sharedBefore);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_FALSE(fs::exists(fs::path(file) += ".saving"));
    }
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::string said = ParamLibSharedSaveFailureText(*library.SharedLibrary());
    EXPECT_TRUE(said.starts_with("Parameters lib is a link to a shared library, which could not be written"))
        << said;
    EXPECT_TRUE(said.ends_with(" " + fs::weakly_canonical(shared).string())) << said;

    ASSERT_EQ(library.Save("Leather", "", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Plywood", "Leather"}));
    EXPECT_TRUE(fs::is_symlink(file));
}

// Two machines with the shared library open: the one that saved second wrote its list over the shared
// library, and the set the other had saved meanwhile was gone. A save finds the shared library changed
// since it was read now: nothing is written, the list shows the shared library as it is, and the next
// save keeps every set of both.
TEST_F(SharedLibraryTest, SaveAfterAnotherMachineSavedIntoTheSharedLibraryKeepsItsSet) {
    SaveSharedSets({"Acrylic", "Leather"});
    const std::string both = ReadText(shared);
    ASSERT_TRUE(platform::WriteFileAtomically(shared, both.substr(0, both.find("[Leather]"))));
    LinkTo(shared);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    ASSERT_EQ(library.Names(), std::vector<std::string>{"Acrylic"});
    ASSERT_TRUE(platform::WriteFileAtomically(shared, both));  // the other machine's save

    EXPECT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::SharedChanged);
    EXPECT_TRUE(ReadText(shared) == both);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather"}));
    ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
    ASSERT_EQ(library.Delete("Acrylic"), ParamLibrary::Written::Done);
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Leather", "Plywood"}));
    EXPECT_TRUE(fs::is_symlink(file));
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibSharedChangedText(shared),
              GetLangText("ParamLibMsg", "SharedChanged") + " " + shared.string());
}

// A shared library cut short (a copy stopped on its way to the share) was refused whole on every
// machine: no set listed, nothing saved until someone mended the file. It opens with its whole sets now,
// the cut set left out; its bytes are copied beside the shared library, where the shop and every machine
// look, once however often it is opened, and the link and the shared library stay as they are until the
// next save, which writes the whole sets and the new one.
TEST_F(SharedLibraryTest, CutSharedLibraryOpensWithItsWholeSetsAndIsCopiedBesideItOnce) {
    SaveSharedSets({"Acrylic", "Leather"});
    const std::string whole = ReadText(shared);
    const std::string cut = whole.substr(0, whole.size() - 30);
    ASSERT_TRUE(platform::WriteFileAtomically(shared, cut));
    LinkTo(shared);
    const fs::path aside = fs::weakly_canonical(shared) += ".damaged";
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::CutShort);
        EXPECT_EQ(library.Names(), std::vector<std::string>{"Acrylic"});
        EXPECT_EQ(library.CutSet(), "Leather");
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_TRUE(library.Writable());
        EXPECT_TRUE(ReadText(aside) == cut);
        EXPECT_EQ(Entries(shop), (std::vector<std::string>{"materials.lib", "materials.lib.damaged"}));
        EXPECT_FALSE(fs::exists(fs::path(file) += ".damaged"));
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_TRUE(ReadText(shared) == cut);
    }
    ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Plywood"}));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_TRUE(ReadText(aside) == cut);
    EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    fs::remove(aside);
}

// Param.lib linked to a shared library of three sets, one of them pasted in from the other encoding: the
// library was told of two encodings and started empty, and one save of a new set wrote a one-set library
// over the shared file, so that the other machines lost the three sets. Through a link, a library the
// store reads whole opens with every set and is saved with all of them, the lines it does not hold kept
// beside the link; one it would not read whole is copied aside and the shared file stays as it is. The
// shared file holds every set it held after a save of one set.
TEST_F(SharedLibraryTest, SharedLibraryIsNeverWrittenWithFewerSetsThanItHeld) {
    SaveSharedSets({"Acrylic", "Contreplaqué", "Leather"});
    const std::string whole = ReadText(shared);
    const std::size_t leather = whole.find("[Leather]");
    const std::size_t speed = whole.find("COM_Speed=", leather);
    std::string pasted = whole;
    pasted.insert(leather, Gbk("[亚克力]\r\nNote=快速切割\r\n\r\n"));
    const std::vector<std::string> sets = {"Acrylic", "Contreplaqué", "Leather"};
    struct Case {
        const char* what;
        std::string text;
        ParamLibrary::Opened opened;
    };
    const Case cases[] = {
        {"a comment between sets", std::string(whole).insert(leather, "; hides\r\n"),
         ParamLibrary::Opened::Loaded},
        {"the last empty line missing", whole.substr(0, whole.size() - 2), ParamLibrary::Opened::Loaded},
        {"a blank after ']'", std::string(whole).insert(leather + 9, " "), ParamLibrary::Opened::Loaded},
        {"cut in a value", whole.substr(0, speed + 13), ParamLibrary::Opened::CutShort},
        {"a set twice", std::string(whole).replace(leather, 9, "[Acrylic]"), ParamLibrary::Opened::Damaged},
        {"a set pasted in from the other encoding", pasted, ParamLibrary::Opened::NotOneEncoding},
    };
    const fs::path copy = fs::weakly_canonical(shared) += ".before-save";  // where the shop keeps its library
    const fs::path cutCopy = fs::weakly_canonical(shared) += ".damaged";
    const fs::path aside = fs::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(copy);
        fs::remove(cutCopy);
        fs::remove(aside);
        ASSERT_TRUE(platform::WriteFileAtomically(shared, c.text));
        const std::vector<std::string> held = SharedNames();
        LinkTo(shared);
        ASSERT_EQ(library.Open(), c.opened);
        const ParamLibrary::Written written = library.Save("Fresh", "", vector);
        EXPECT_TRUE(fs::is_symlink(file));
        if (c.opened == ParamLibrary::Opened::CutShort) {
            // The set the cut went through was never whole: every set that was is written back.
            ASSERT_EQ(written, ParamLibrary::Written::Done);
            EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Contreplaqué", "Fresh"}));
            EXPECT_TRUE(ReadText(cutCopy) == c.text) << "the cut set's lines kept beside the shared library";
            continue;
        }
        if (c.opened == ParamLibrary::Opened::Loaded) {
            ASSERT_EQ(written, ParamLibrary::Written::Done);
            std::vector<std::string> saved = sets;
            saved.push_back("Fresh");
            EXPECT_EQ(SharedNames(), saved);
            EXPECT_EQ(library.KeptBeforeWrite(), copy);
            EXPECT_TRUE(ReadText(copy) == c.text);
            continue;
        }
        EXPECT_EQ(written, ParamLibrary::Written::Locked);
        EXPECT_TRUE(ReadText(shared) == c.text) << "the shared file holds every set it held";
        EXPECT_EQ(SharedNames(), held);
        EXPECT_TRUE(ReadText(aside) == c.text);
    }
    fs::remove(copy);
    fs::remove(cutCopy);
    fs::remove(aside);
}

// Param.lib linked to a file that is no library: a text of the user's that ends with an empty line
// opened as an empty library, and the first save wrote a library over the text, keeping no copy. It is
// now refused whole, its bytes copied aside beside the link, and the text where the link leads stays as
// it is; an empty file is an empty library and becomes one at the first save. An INI file, whose sections
// hold no key of a parameter set, is no library either.
TEST_F(SharedLibraryTest, LinkToAFileThatIsNoLibraryKeepsACopyBeforeTheFirstSave) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const fs::path users = shop / "letter.txt";
    const fs::path aside = fs::path(file) += ".damaged";
    struct Case {
        const char* what;
        std::string text;
        ParamLibrary::Opened opened;
    };
    const Case cases[] = {
        {"a letter", "Dear committee,\n\nthe samples are on their way.\n\n",
         ParamLibrary::Opened::NotALibrary},
        {"name=value lines", "name=Anna\ncolour=blue\n\n", ParamLibrary::Opened::NotALibrary},
        {"empty lines", "\r\n\r\n", ParamLibrary::Opened::NotALibrary},
        {"an INI file", "[General]\r\nlanguage=en\r\nwidth=3\r\n\r\n", ParamLibrary::Opened::NotALibrary},
        {"an empty file", "", ParamLibrary::Opened::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(aside);
        ASSERT_TRUE(platform::WriteFileAtomically(users, c.text));
        LinkTo(users);
        ASSERT_EQ(library.Open(), c.opened);
        EXPECT_TRUE(fs::is_symlink(file));
        if (c.opened == ParamLibrary::Opened::Loaded) {
            std::vector<std::string> saved = library.Names();
            ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
            saved.push_back("Plywood");
            EXPECT_EQ(SharedNamesOf(users), saved) << "what the store held is written back";
            EXPECT_FALSE(fs::exists(aside)) << "nothing to keep";
            continue;
        }
        EXPECT_TRUE(library.Names().empty());
        EXPECT_FALSE(library.Writable());
        EXPECT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Locked);
        EXPECT_EQ(ReadText(users), c.text) << "the user's text stays where the link leads";
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_EQ(ReadText(aside), c.text) << "the user's text survives";
        const std::string said = ParamLibSetAsideText(library, c.opened);
        EXPECT_NE(said.find(aside.string()), std::string::npos) << said;
        EXPECT_NE(said.find(GetLangText("ParamLibMsg", "SharedSetAside") + " " +
                            fs::weakly_canonical(users).string()),
                  std::string::npos)
            << said;
    }
    fs::remove(aside);
}

// A save into the shared library killed after it wrote its whole copy ("Param.lib.saving") and before it
// wrote the shared library: the next start published the copy over the shared library, and so over
// what other machines had saved there since. The shared library now stays as they left it; the copy is
// kept aside beside the link and named at the start. A copy the shared library already holds (the kill
// came after the shared library was written) only goes.
TEST_F(SharedLibraryTest, SaveKilledBeforeItReachedTheSharedLibraryIsKeptAsideNotPublished) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const fs::path saving = fs::path(file) += ".saving";
    const fs::path aside = fs::path(file) += ".damaged";
    for (const bool othersSavedSince : {true, false}) {
        SCOPED_TRACE(othersSavedSince ? "others saved since" : "the save went through");
        fs::remove(shared);
        fs::remove(aside);
        SaveSharedSets({"Acrylic"});
        const std::string before = ReadText(shared);
        LinkTo(shared);
        ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
        const std::string interrupted = ReadText(shared);
        if (othersSavedSince) {
            ASSERT_TRUE(platform::WriteFileAtomically(shared, before));
            SaveSharedSets({"Leather"});
        }
        const std::string othersLeft = ReadText(shared);
        ASSERT_TRUE(platform::WriteFileAtomically(saving, interrupted));  // as the killed save left it
        platform::RecordingMessageSink messages;
        TellOfDamagedFiles(file.parent_path(), messages);  // what earlier tests noted
        messages.Clear();

        ParamLibrary::FinishInterruptedSave(file);  // the next start
        EXPECT_TRUE(ReadText(shared) == othersLeft);
        EXPECT_FALSE(fs::exists(saving));
        EXPECT_TRUE(fs::is_symlink(file));
        TellOfDamagedFiles(file.parent_path(), messages);
        if (!othersSavedSince) {
            EXPECT_FALSE(fs::exists(aside));
            EXPECT_TRUE(messages.Shown().empty());
            continue;
        }
        EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Leather"}));
        EXPECT_TRUE(ReadText(aside) == interrupted) << "the interrupted save's sets are kept";
        ASSERT_EQ(messages.Shown().size(), 1u);
        const std::string told = messages.Shown()[0].text;
        EXPECT_NE(told.find(aside.string()), std::string::npos) << told;
        EXPECT_NE(told.find(GetLangText("ParamLibMsg", "SharedSaveKept")), std::string::npos) << told;
    }
    fs::remove(aside);
}

// A save into the shared library behind a link dropped the shop's comment lines from the shared file,
// and the copy that kept them went into this machine's program folder, where neither the other machines
// nor whoever keeps the shop's library look. The copy is made beside the shared library, once, and the
// operator is told where; nothing is kept in the program folder.
TEST_F(SharedLibraryTest, CommentLinesOfTheSharedLibraryAreKeptBesideIt) {
    SaveSharedSets({"Acrylic", "Leather"});
    const std::string sets = ReadText(shared);
    const std::string commented = "; the shop's materials: ask Anna before changing a set\r\n" +
                                  std::string(sets).insert(sets.find("[Leather]"), "# from the tannery\r\n");
    ASSERT_TRUE(platform::WriteFileAtomically(shared, commented));
    LinkTo(shared);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);

    const fs::path besideShared = fs::weakly_canonical(shared) += ".before-save";
    EXPECT_EQ(library.KeptBeforeWrite(), besideShared);
    EXPECT_TRUE(ReadText(besideShared) == commented) << "every comment line, byte for byte";
    EXPECT_FALSE(fs::exists(fs::path(file) += ".before-save"));
    EXPECT_EQ(SharedNames(), (std::vector<std::string>{"Acrylic", "Leather", "Plywood"}));
    EXPECT_TRUE(fs::is_symlink(file));
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    EXPECT_EQ(ParamLibKeptBeforeSaveText(library.KeptBeforeWrite()),
              GetLangText("ParamLibMsg", "KeptBeforeSave") + " " + besideShared.string());

    ASSERT_EQ(library.Save("Offcut", "", vector), ParamLibrary::Written::Done);
    EXPECT_TRUE(library.KeptBeforeWrite().empty()) << "kept once";
    EXPECT_EQ(Entries(shop), (std::vector<std::string>{"materials.lib", "materials.lib.before-save"}));
}

// The lines of one set, its header to its empty line.
std::string SetText(const std::string& text, const std::string& name) {
    const std::size_t start = text.find("[" + name + "]\r\n");
    return text.substr(start, text.find("\r\n\r\n", start) + 4 - start);
}

// The key's line taken out of one set.
std::string WithoutKeyIn(std::string text, const std::string& name, const std::string& key) {
    const std::size_t at = text.find("\r\n" + key + "=", text.find("[" + name + "]\r\n")) + 2;
    return text.erase(at, text.find("\r\n", at) + 2 - at);
}

// Every listed set loaded into a fresh layer of its kind: its values, or nothing when it is refused.
using LoadedSets = std::map<std::string, std::optional<LoadedSet>>;
LoadedSets LoadEverySet(const ParamLibrary& library) {
    LoadedSets loaded;
    for (const std::string& name : library.Names()) {
        CCadVectorLayer vector;
        CCadBitmapLayer bitmap;
        vector.BeginEdit();
        bitmap.BeginEdit();
        CCadLayer& layer =
            library.KindOf(name) == ParamLibrary::Kind::Bitmap ? static_cast<CCadLayer&>(bitmap) : vector;
        loaded[name] = library.Load(name, layer)
                           ? std::optional(LoadedSet{layer.editCommonParams, vector.editVectorParams,
                                                     bitmap.editBitmapParams})
                           : std::nullopt;
    }
    return loaded;
}

// A library of the earlier version (no set holds Eng_OptMode or Cut_ThroughMode) that this version saved
// over one set of opened on every other machine, a copy and the shared library behind its link as
// damaged, none of its sets listed (its last set, an earlier version's, lacked a key that another set now
// held), and so did a library whose last set a shop had edited: a key taken out of its middle, an empty
// set placed last, a misspelt mode word. Each library, of this version, the earlier one, both mixed or a
// shop's, with each edit last and first, is opened, saved over one set and opened again without this
// computer's record of its bytes, in the program folder and through a link: every set is listed, and
// every set loads with the values its text gives it, or is refused, as its text says.
TEST_F(SharedLibraryTest, LibraryThisVersionSavedOverOpensWithEverySetOnEveryComputer) {
    FillEveryField(vector, bitmap);
    std::filesystem::remove(file);
    library.Open();
    for (const auto& [name, mode] : {std::pair{"Scan", VectorLayerParams::kScan},
                                     {"Cut", VectorLayerParams::kCut},
                                     {"Dot", VectorLayerParams::kDot},
                                     {"Pen", VectorLayerParams::kPen}}) {
        vector.editVectorParams.COM_WorkType = mode;
        ASSERT_EQ(library.Save(name, "", vector), ParamLibrary::Written::Done);
    }
    ASSERT_EQ(library.Save("Photo", "", bitmap), ParamLibrary::Written::Done);
    const std::string current = ReadText(file);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    const LoadedSets written = LoadEverySet(library);
    CCadVectorLayer savedOver;
    savedOver.BeginEdit();
    savedOver.editCommonParams.COM_Speed = 77.0;
    savedOver.editVectorParams.COM_WorkType = VectorLayerParams::kCut;
    ASSERT_EQ(library.Save("Cut", "saved over", savedOver), ParamLibrary::Written::Done);
    const std::optional<LoadedSet> savedOverLoads = LoadEverySet(library).at("Cut");
    ASSERT_TRUE(savedOverLoads);

    // The key a later version added to the Scan, Cut and bitmap sets reads as 0 where a set lacks it.
    const auto earlier = [](LoadedSets sets, std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            std::optional<LoadedSet>& set = sets[std::string(name)];
            if (name == "Cut") {
                set->vector.Cut_ThroughMode = 0;
            } else if (name == "Photo") {
                set->bitmap.Eng_OptMode = 0;
            } else {
                set->vector.Eng_OptMode = 0;
            }
        }
        return sets;
    };
    const auto withoutBlow = [](LoadedSets sets, const char* name) {
        sets[name]->common.COM_Blow = 0;
        return sets;
    };
    const auto refused = [](LoadedSets sets, const char* name) {
        sets[name] = std::nullopt;  // refused at loading, as every set with it is
        return sets;
    };
    std::string misspelt = SetText(current, "Scan");
    misspelt.replace(0, 6, "[Misspelt]");
    misspelt.replace(misspelt.find("COM_WorkType=Scan\r\n"), 19, "COM_WorkType=Scann\r\n");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        LoadedSets loads;
    };
    const std::vector<std::string> five = {"Scan", "Cut", "Dot", "Pen", "Photo"};
    const auto plus = [&five](const char* name, bool first) {
        std::vector<std::string> names = five;
        names.insert(first ? names.begin() : names.end(), name);
        return names;
    };
    const Case cases[] = {
        {"this version's", current, five, written},
        {"the earlier version's", WithoutKey(WithoutKey(current, "Eng_OptMode"), "Cut_ThroughMode"), five,
         earlier(written, {"Scan", "Cut", "Photo"})},
        {"earlier sets first and last, this version's between",
         WithoutKeyIn(WithoutKeyIn(current, "Scan", "Eng_OptMode"), "Photo", "Eng_OptMode"), five,
         earlier(written, {"Scan", "Photo"})},
        {"a key taken out of the last set's middle", WithoutKeyIn(current, "Photo", "COM_Blow"), five,
         withoutBlow(written, "Photo")},
        {"a key taken out of the first set's middle", WithoutKeyIn(current, "Scan", "COM_Blow"), five,
         withoutBlow(written, "Scan")},
        {"an empty set last", current + "[Separator]\r\n\r\n", plus("Separator", false),
         refused(written, "Separator")},
        {"an empty set first", "[Separator]\r\n\r\n" + current, plus("Separator", true),
         refused(written, "Separator")},
        {"a misspelt mode word last", current + misspelt, plus("Misspelt", false),
         refused(written, "Misspelt")},
        {"a misspelt mode word first", misspelt + current, plus("Misspelt", true),
         refused(written, "Misspelt")},
    };
    for (const bool throughALink : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (throughALink ? ", through a link" : ""));
            if (throughALink) {
                ASSERT_TRUE(platform::WriteFileAtomically(shared, c.text));
                LinkTo(shared);
            } else {
                std::filesystem::remove(file);
                WriteFile(c.text);
            }
            {
                ParamLibrary opened{store, file, NoRecord()};
                ASSERT_EQ(opened.Open(), ParamLibrary::Opened::Loaded);
                ASSERT_EQ(opened.Names(), c.names);
                EXPECT_TRUE(LoadEverySet(opened) == c.loads) << "as its text says";
                ASSERT_EQ(opened.Save("Cut", "saved over", savedOver), ParamLibrary::Written::Done);
            }
            ParamLibrary another{store, file, NoRecord()};  // another computer, or a copy
            ASSERT_EQ(another.Open(), ParamLibrary::Opened::Loaded);
            EXPECT_EQ(another.Names(), c.names);
            LoadedSets loads = c.loads;
            loads["Cut"] = savedOverLoads;
            EXPECT_TRUE(LoadEverySet(another) == loads) << "every set as its text says";
        }
    }
}

// The lines a saver program printed: each set's name and the save's outcome.
std::map<std::string, int> SavesTold(const fs::path& output) {
    std::map<std::string, int> told;
    std::istringstream lines(ReadText(output));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t blank = line.rfind(' ');
        told[line.substr(0, blank)] = std::stoi(line.substr(blank + 1));
    }
    return told;
}

// Two program folders whose Param.lib links to one shared library, each saving a new set in a new
// library every round, back to back: the check that the shared library did not change ran before the
// write, and another machine's write landed between the two, so that sets told saved were missing from
// the shared library afterwards. Two programs (not threads: each has its own item store, as two machines
// have) save 100 rounds each now: every set told saved is in the shared library, and no other.
TEST_F(SharedLibraryTest, TwoProgramsSavingBackToBackLoseNoSetToldSaved) {
    constexpr int kRounds = 100;
    SaveSharedSets({"Acrylic"});
    struct Saver {
        std::string name;
        fs::path home;
        fs::path output;
        pid_t process = 0;
    };
    Saver savers[] = {{"A", cutrix::testing::TempHome() / "machine-a", {}, 0},
                      {"B", cutrix::testing::TempHome() / "machine-b", {}, 0}};
    for (Saver& saver : savers) {
        fs::create_directories(saver.home);
        fs::create_symlink(shared, saver.home / "Param.lib");
        saver.output = cutrix::testing::TempHome() / ("saves-" + saver.name + ".txt");
    }
    for (Saver& saver : savers) {
        const std::string home = "CUTRIX_HOME=" + saver.home.string();
        std::vector<std::string> environment = {home};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            if (!std::string_view(*variable).starts_with("CUTRIX_HOME=")) {
                environment.emplace_back(*variable);
            }
        }
        std::vector<char*> environmentPointers;
        for (std::string& variable : environment) {
            environmentPointers.push_back(variable.data());
        }
        environmentPointers.push_back(nullptr);
        std::string program = PARAM_LIB_SAVER;
        std::string rounds = std::to_string(kRounds);
        char* arguments[] = {program.data(), saver.name.data(), rounds.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, saver.output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(::posix_spawn(&saver.process, program.c_str(), &actions, nullptr, arguments,
                                environmentPointers.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
    }
    for (Saver& saver : savers) {
        int status = 0;
        ASSERT_EQ(::waitpid(saver.process, &status, 0), saver.process);  // the program's end, not a clock
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << saver.name << " " << status;
    }
    std::set<std::string> toldSaved = {"Acrylic"};
    for (const Saver& saver : savers) {
        SCOPED_TRACE(saver.name);
        const std::map<std::string, int> told = SavesTold(saver.output);
        ASSERT_EQ(told.size(), static_cast<std::size_t>(kRounds));
        int done = 0;
        for (const auto& [name, outcome] : told) {
            const auto written = static_cast<ParamLibrary::Written>(outcome);
            EXPECT_TRUE(written == ParamLibrary::Written::Done ||
                        written == ParamLibrary::Written::SharedChanged ||
                        written == ParamLibrary::Written::SharedBusy)
                << name << " " << outcome;
            if (written == ParamLibrary::Written::Done) {
                toldSaved.insert(name);
                ++done;
            }
        }
        EXPECT_GT(done, 0) << "each program saves now and then";
    }
    const std::vector<std::string> names = SharedNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), toldSaved);
    EXPECT_EQ(names.size(), toldSaved.size()) << "no set twice";
    EXPECT_EQ(Entries(shop), std::vector<std::string>{"materials.lib"});
}

}  // namespace
}  // namespace param_library_testing
