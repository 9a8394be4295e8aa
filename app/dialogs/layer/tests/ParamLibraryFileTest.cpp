// The parameter library's file: one that could not be read or written, one that would grow too large, a
// damaged one kept aside, a save a kill interrupted, and the shop's shared library behind a link.
#include <sstream>

#include "DamagedFiles.h"
#include "ParamLibraryFixture.h"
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

// A library cut short loaded as whole: the set cut in its middle came with speed 0.01 mm/s, powers 0 and
// the lasers off, the sets after the cut were missing, and the next save wrote the shortened library
// back. It is refused whole now, its bytes kept aside and the user told; the next save starts afresh and
// never writes the earlier sets back short. (A cut that falls exactly between two sets leaves a whole,
// smaller library: nothing in the file can tell it from one.)
TEST_F(ParamLibraryTest, CutShortLibraryIsRefusedWholeKeptAsideAndNeverWrittenBackShort) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    ASSERT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    const std::size_t speedValue = whole.find("COM_Speed=105") + 10;
    std::vector<std::size_t> cuts = {1,
                                     whole.size() - 1,
                                     whole.size() - 2,
                                     whole.size() - 3,
                                     speedValue,
                                     speedValue + 3,
                                     whole.find("[Leather]") + 3,
                                     whole.find("COM_WorkType=Scan") + 17};
    for (std::size_t index = 1; cuts.size() < 10; ++index) {
        cuts.push_back(whole.size() * index / 5 + 7);
    }
    ASSERT_EQ(cuts.size(), 10u);
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::string shortened = whole.substr(0, cut);
        ASSERT_FALSE(shortened.ends_with("\r\n\r\n"));  // not between two sets
        WriteFile(shortened);

        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Damaged);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_TRUE(library.Writable());
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_EQ(ReadText(aside), shortened);
        EXPECT_EQ(ParamLibSetAsideText(library, ParamLibrary::Opened::Damaged),
                  GetLangText("ParamLibMsg", "Damaged") + " " + aside.string());

        ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
        EXPECT_EQ(library.Names(), std::vector<std::string>{"Fresh"});
        EXPECT_EQ(ReadText(file).find("Acrylic"), std::string::npos);
        std::filesystem::remove(aside);
    }
}

// A set that lost one line, or whose value was emptied, is as damaged as a cut file: refused whole.
TEST_F(ParamLibraryTest, SetMissingOneKeyIsRefusedWhole) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    struct Case {
        const char* line;  // the line taken out, searched from the start of a set's key
        bool emptied;      // keep the key with no value instead
    };
    const Case cases[] = {
        {"Note=3 mm", false},        {"COM_Type=Vector", false},  {"COM_Speed=", false},
        {"COM_EnLaser1=", false},    {"COM_DotInterval=", false}, {"COM_WorkType=Cut", false},
        {"Cut_ThroughMode=", false}, {"Eng_SlopeLen=", false},    {"Eng_OptDirect=", false},
        {"EngCut_OffDelay=", false}, {"COM_Speed=", true},        {"COM_WorkType=Scan", true},
    };
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + (c.emptied ? " emptied" : " removed"));
        std::string damaged = whole;
        const std::size_t start = damaged.find(c.line);
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = damaged.find("\r\n", start);
        if (c.emptied) {
            const std::size_t equals = damaged.find('=', start);
            damaged.erase(equals + 1, end - equals - 1);
        } else {
            damaged.erase(start, end + 2 - start);
        }
        WriteFile(damaged);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Damaged);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_EQ(ReadText(aside), damaged);
        std::filesystem::remove(aside);
    }
    WriteFile(whole);
    EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Acrylic", "Leather", "Photo"}));
}

// A line the item store would drop, merge into another set or read as something else made the next save
// write the library back with less than it held: the line, a repeated key's first value, a set named
// twice (merged into one), or a set whose header lost its "]" (its keys joined the set before it). Such
// a library is refused whole and kept aside; empty lines between sets, a key the writer no longer
// writes and names that differ only in letter case lose nothing and still open.
TEST_F(ParamLibraryTest, LineTheStoreWouldDropOrMergeMakesTheLibraryDamaged) {
    const std::string whole = WriteThreeSets(library, vector, bitmap);
    const std::size_t leather = whole.find("[Leather]");
    const std::size_t speed = whole.find("COM_Speed=", leather);
    const std::size_t afterSpeed = whole.find("\r\n", speed) + 2;
    struct Case {
        const char* what;
        std::size_t at;        // where the text goes in
        std::size_t replaced;  // bytes of the whole library it takes the place of
        std::string text;
        ParamLibrary::Opened opened;
    };
    const Case cases[] = {
        {"a line of words between two keys", afterSpeed, 0, "Fast on 3 mm acrylic\r\n",
         ParamLibrary::Opened::Damaged},
        {"a line of one character", afterSpeed, 0, "x\r\n", ParamLibrary::Opened::Damaged},
        {"a line of blanks", leather, 0, "   \r\n", ParamLibrary::Opened::Damaged},
        {"a key with no name", afterSpeed, 0, "=5\r\n", ParamLibrary::Opened::Damaged},
        {"a key given twice", afterSpeed, 0, "COM_Speed=300.000000\r\n", ParamLibrary::Opened::Damaged},
        {"a key given twice with its value", afterSpeed, 0, whole.substr(speed, afterSpeed - speed),
         ParamLibrary::Opened::Damaged},
        {"a set named twice", leather, 9, "[Acrylic]", ParamLibrary::Opened::Damaged},
        {"a header that lost its ]", leather, 9, "[Leather", ParamLibrary::Opened::Damaged},
        {"a header that lost its ] and holds =", leather, 9, "[Leather=1", ParamLibrary::Opened::Damaged},
        {"a header with words after it", leather, 9, "[Leather] 2 mm", ParamLibrary::Opened::Damaged},
        {"a header with blanks before it", leather, 9, "  [Leather]", ParamLibrary::Opened::Damaged},
        {"a key before the first set", 0, 0, "Note=orphan\r\n", ParamLibrary::Opened::Damaged},
        {"a header of no name", leather, 9, "[]", ParamLibrary::Opened::Damaged},
        {"empty lines between sets", leather, 0, "\r\n\r\n", ParamLibrary::Opened::Loaded},
        {"a key the writer does not write", afterSpeed, 0, "Cut_Close=0.500000\r\n",
         ParamLibrary::Opened::Loaded},
        {"names differing in letter case", leather, 9, "[ACRYLIC]", ParamLibrary::Opened::Loaded},
    };
    const std::filesystem::path aside = std::filesystem::path(file) += ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string edited = whole;
        edited.replace(c.at, c.replaced, c.text);
        WriteFile(edited);
        EXPECT_EQ(library.Open(), c.opened);
        if (c.opened == ParamLibrary::Opened::Loaded) {
            EXPECT_EQ(library.Names().size(), 3u);
            ASSERT_EQ(library.Save("Fresh", "", vector), ParamLibrary::Written::Done);
            EXPECT_EQ(library.Open(), ParamLibrary::Opened::Loaded);
            EXPECT_EQ(library.Names().size(), 4u);
            continue;
        }
        EXPECT_TRUE(library.Names().empty());
        EXPECT_TRUE(ReadText(aside) == edited);
        std::filesystem::remove(aside);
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

// The shop's shared library outside the program folder, and Param.lib a link to it.
class SharedLibraryTest : public ParamLibraryTest {
  protected:
    void SetUp() override {
        ParamLibraryTest::SetUp();
        fs::remove_all(shop);
        fs::create_directories(shop);
    }
    void TearDown() override {
        fs::remove(file);
        ParamLibraryTest::TearDown();
    }
    // The shared library as another machine saved it: the sets named, each a cut set.
    void SaveSharedSets(const std::vector<std::string>& names) {
        CLoaderHolder otherStore;
        ParamLibrary other{otherStore, shared, NoRecord()};
        other.Open();
        for (const std::string& name : names) {
            ASSERT_EQ(other.Save(name, "", vector), ParamLibrary::Written::Done);
        }
    }
    // The set names of the shared library's header lines, read without the library (whose one item
    // store the test's library holds).
    std::vector<std::string> SharedNames() const { return SharedNamesOf(shared); }
    static std::vector<std::string> SharedNamesOf(const fs::path& library) {
        std::vector<std::string> names;
        std::istringstream lines(ReadText(library));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with('[') && line.ends_with("]\r")) {
                names.push_back(line.substr(1, line.size() - 3));
            }
        }
        return names;
    }
    void LinkTo(const fs::path& target) {
        fs::remove(file);
        fs::create_symlink(target, file);
    }
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    const fs::path shop = cutrix::testing::TempHome() / "shop";
    const fs::path shared = shop / "materials.lib";
};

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

// A damaged shared library was refused and the library locked (its bytes could not be given a second
// name through the link). Its bytes are copied aside beside the link now, once however often it is
// opened, the link and what it leads to stay until the next save writes the shared library anew.
TEST_F(SharedLibraryTest, DamagedSharedLibraryIsCopiedAsideOnceAndTheLinkStays) {
    SaveSharedSets({"Acrylic", "Leather"});
    const std::string whole = ReadText(shared);
    const std::string damaged = whole.substr(0, whole.size() - 30);
    ASSERT_TRUE(platform::WriteFileAtomically(shared, damaged));
    LinkTo(shared);
    const fs::path aside = fs::path(file) += ".damaged";
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        EXPECT_EQ(library.Open(), ParamLibrary::Opened::Damaged);
        EXPECT_EQ(library.KeptAside(), aside);
        EXPECT_TRUE(library.Writable());
        EXPECT_TRUE(library.Names().empty());
        EXPECT_TRUE(ReadText(aside) == damaged);
        EXPECT_FALSE(fs::exists(fs::path(file) += ".damaged-2"));
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_TRUE(ReadText(shared) == damaged);
    }
    ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
    EXPECT_EQ(SharedNames(), std::vector<std::string>{"Plywood"});
    EXPECT_TRUE(fs::is_symlink(file));
    fs::remove(aside);
}

// Param.lib linked to a file that is no library: a text of the user's that ends with an empty line
// opened as an empty library, and the first save wrote a library over the text, keeping no copy. It is
// now refused whole, its bytes copied aside beside the link, and the user told that the next save writes
// a library where the link leads; an empty file is an empty library and becomes one at the first save.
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
        {"an INI file", "[General]\r\nlanguage=en\r\nwidth=3\r\n\r\n", ParamLibrary::Opened::Damaged},
        {"an empty file", "", ParamLibrary::Opened::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(aside);
        ASSERT_TRUE(platform::WriteFileAtomically(users, c.text));
        LinkTo(users);
        ASSERT_EQ(library.Open(), c.opened);
        EXPECT_TRUE(library.Names().empty());
        EXPECT_TRUE(library.Writable());
        ASSERT_EQ(library.Save("Plywood", "", vector), ParamLibrary::Written::Done);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(SharedNamesOf(users), std::vector<std::string>{"Plywood"});
        if (c.opened == ParamLibrary::Opened::Loaded) {
            EXPECT_FALSE(fs::exists(aside)) << "nothing to keep";
            continue;
        }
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

}  // namespace
}  // namespace param_library_testing
