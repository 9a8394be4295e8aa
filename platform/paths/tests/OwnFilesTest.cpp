// The program folder's record of what the program wrote there, and the start's check that goes by it:
// names alone never make a file the program's; the record with the fingerprint of what the program wrote,
// the folder's mark and the seed's bytes do.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "KeepAside.h"
#include "OwnFilesKeeper.h"
#include "OwnFilesRecord.h"
#include "ProgramFolder.h"
#include "ProgramFolderCheck.h"
#include "SafeFiles.h"
#include "TempHome.h"
#include "WriterLeftovers.h"

using cutrix::testing::TempHome;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A seed of one font and one vendor text, named by $CUTRIX_RESOURCES for one test.
class OwnFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_ = TempHome() / "seed";
        Write(seed_ / "fonts" / "SHIPPED.SHX", "shipped strokes");
        Write(seed_ / "Vendor" / "Info_En.txt", "vendor");
        setenv("CUTRIX_RESOURCES", seed_.c_str(), 1);
        home_ = TempHome() / "home";
        setenv("CUTRIX_HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("CUTRIX_RESOURCES");
        setenv("CUTRIX_HOME", TempHome().c_str(), 1);
    }

    // The record as the program reads it, knowing its seed.
    program_folder::OwnFiles Record() const {
        return program_folder::OwnFiles::Read(home_, platform::SeededIn({seed_}));
    }

    std::vector<std::string> Foreign(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const fs::path& entry : platform::ForeignEntries(folder)) {
            names.push_back(entry.generic_string());
        }
        return names;
    }

    fs::path seed_;
    fs::path home_;
};

// A folder holding only files of the program's names was taken for the program's at start: the user's
// own "config" was then read as a damaged settings file and removed with the folder by the uninstaller.
// The start now goes by what is provably the program's and names the first few entries that are not;
// what the program only reads from its folder (a shop's splash picture and icon, the add-on folder)
// counts as the program's.
TEST_F(OwnFilesTest, AFolderOfProgramNamesAloneWasTakenForTheProgramsOwn) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;  // path inside, content
        std::vector<std::string> foreign;
    };
    const Case cases[] = {
        {"empty", {}, {}},
        {"the user's config alone", {{"config", "my own notes"}}, {"config"}},
        {"the user's undo slot", {{"temp/0.tmp", "mine"}}, {"temp/0.tmp"}},
        {"a file manager's note", {{".directory", "[Desktop Entry]"}}, {".directory"}},
        {"a first start cut short: the seed's copies",
         {{"fonts/SHIPPED.SHX", "shipped strokes"}, {"Vendor/Info_En.txt", "vendor"}},
         {}},
        {"a seeded name with the user's bytes", {{"fonts/SHIPPED.SHX", "my strokes"}}, {"fonts/SHIPPED.SHX"}},
        {"what the program reads from its folder",
         {{"Splash.bmp", "BM"}, {"logo.ico", "icon"}, {"CutrixV6/config", "add-on"}},
         {}},
        {"marked by the program, with the user's files", {{"softcheck", "ID"}, {"notes.txt", "x"}}, {}},
        {"many",
         {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}, {"e", ""}, {"f", ""}},
         {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = TempHome() / c.what;
        fs::create_directories(folder);
        for (const auto& [inside, content] : c.files) {
            Write(folder / inside, content);
        }
        EXPECT_EQ(Foreign(folder), c.foreign);
    }
    EXPECT_TRUE(platform::ForeignEntries(TempHome() / "missing").empty());
}

// The record names what the seed copied in, with its bytes, and what the writer saved; a file that was
// there before, under a name of the program's, is the user's and may not be written over.
TEST_F(OwnFilesTest, TheRecordKnowsWhatTheProgramWroteAndNotWhatItsNamesCover) {
    Write(home_ / "temp" / "0.tmp", "the user's own");
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "config", std::string_view("settings")));

    const program_folder::OwnFiles record = Record();
    ASSERT_TRUE(record.Exists());
    EXPECT_TRUE(record.IsOwn(home_, "config"));
    EXPECT_TRUE(record.IsOwn(home_, "fonts/SHIPPED.SHX"));
    EXPECT_TRUE(record.IsOwn(home_, "Vendor/Info_En.txt"));
    EXPECT_FALSE(record.Lists("temp/0.tmp"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "temp" / "0.tmp"));
    EXPECT_TRUE(platform::MayWriteOver(home_ / "config"));
    EXPECT_TRUE(platform::MayWriteOver(home_ / "temp" / "1.tmp"));

    // A seeded file whose bytes the user changed is theirs from then on.
    Write(home_ / "fonts" / "SHIPPED.SHX", "my strokes");
    EXPECT_FALSE(Record().IsOwn(home_, "fonts/SHIPPED.SHX"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "fonts" / "SHIPPED.SHX"));
    // The program's marked folder with its record is its own at the next start.
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "softcheck", std::string_view("ID")));
    EXPECT_TRUE(platform::ForeignEntries(home_).empty());
}

// A folder an earlier version marked has no record. Its files of the program's names were taken for the
// program's by their names alone, so a file of the user's under such a name was the program's from then
// on. Names decide nothing now: only the seed's bytes make a file the program's, the rest stays the user's
// until the program writes it again.
TEST_F(OwnFilesTest, AFolderWithoutARecordIsNeverTakenByNames) {
    for (const auto& [inside, content] :
         std::vector<std::pair<std::string, std::string>>{{"softcheck", "ID"},
                                                          {"config", "settings"},
                                                          {"pfile", "the user's"},
                                                          {"temp/0.tmp", "snapshot"},
                                                          {"temp/download-abc123.zint", "the user's"},
                                                          {"Vendor/Info_En.txt", "the user's own vendor"},
                                                          {"fonts/SHIPPED.SHX", "shipped strokes"}}) {
        Write(home_ / inside, content);
    }
    ASSERT_EQ(platform::ProgramFolder(), home_);
    const program_folder::OwnFiles record = Record();
    EXPECT_TRUE(record.IsOwn(home_, "fonts/SHIPPED.SHX"));
    for (const char* users :
         {"softcheck", "config", "pfile", "temp/0.tmp", "temp/download-abc123.zint", "Vendor/Info_En.txt"}) {
        EXPECT_FALSE(record.Lists(users)) << users;
        EXPECT_FALSE(platform::MayWriteOver(home_ / users)) << users;
    }
    // What the program writes from now on is its own again.
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "config", std::string_view("new settings")));
    EXPECT_TRUE(Record().IsOwn(home_, "config"));
}

// The record named a written file by its path alone: a file of the user's written over the program's
// (their own "temp/0.tmp" over an undo slot) was the program's still. Every entry now carries the
// fingerprint of what the program wrote, and a file that no longer holds it is the user's.
TEST_F(OwnFilesTest, AFileTheUserWroteOverTheProgramsIsTheirs) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "temp" / "0.tmp", std::string_view("snapshot")));
    ASSERT_TRUE(platform::MayWriteOver(home_ / "temp" / "0.tmp"));
    struct Case {
        const char* what;
        std::string content;
        bool own;
    };
    const Case cases[] = {
        {"the program's bytes", "snapshot", true},       {"the user's bytes", "the user's own", false},
        {"cut by one byte", "snapsho", false},           {"one byte changed, same size", "snapshoT", false},
        {"the program's bytes again", "snapshot", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(home_ / "temp" / "0.tmp");
        Write(home_ / "temp" / "0.tmp", c.content);
        EXPECT_EQ(Record().IsOwn(home_, "temp/0.tmp"), c.own);
        EXPECT_EQ(platform::MayWriteOver(home_ / "temp" / "0.tmp"), c.own);
    }
    // A link in its place is no file the program wrote, whatever it points to.
    fs::remove(home_ / "temp" / "0.tmp");
    Write(TempHome() / "elsewhere", "snapshot");
    fs::create_symlink(TempHome() / "elsewhere", home_ / "temp" / "0.tmp");
    EXPECT_FALSE(Record().IsOwn(home_, "temp/0.tmp"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "temp" / "0.tmp"));
}

// Renaming a file of the program's and giving it a second name carry its fingerprint to the new name,
// so the undo store's shifting slots stay the program's; a copy kept aside is the program's copy of the
// bytes it holds.
TEST_F(OwnFilesTest, TheRecordFollowsRenamesSecondNamesAndCopiesKeptAside) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "temp" / "0.tmp", std::string_view("newest")));
    ASSERT_TRUE(platform::RenameFile(home_ / "temp" / "0.tmp", home_ / "temp" / "1.tmp"));
    ASSERT_TRUE(platform::LinkFile(home_ / "temp" / "1.tmp", home_ / "temp" / "2.tmp"));
    // A settings file cut short is kept aside with the bytes it holds, which are no longer the program's.
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "vpara", std::string_view("settings")));
    fs::resize_file(home_ / "vpara", 7);
    ASSERT_TRUE(platform::KeepAside(home_ / "vpara", ".damaged"));
    const program_folder::OwnFiles record = Record();
    for (const char* own : {"temp/1.tmp", "temp/2.tmp", "vpara.damaged"}) {
        EXPECT_TRUE(record.IsOwn(home_, own)) << own;
    }
    EXPECT_FALSE(record.IsOwn(home_, "vpara"));
    EXPECT_FALSE(record.IsOwn(home_, "temp/0.tmp")) << "nothing is there any more";
}

// The record is read a line at a time in a buffer of its own: a line of a gigabyte (a sparse file) cost
// the uninstaller gigabytes of memory. Such a line, one cut short and one malformed are damage: no entry
// comes of them, the lines around them still count, and the start writes the record anew without them.
TEST_F(OwnFilesTest, ADamagedRecordIsReadInLittleMemoryAndWrittenAnewWithoutItsDamage) {
    Write(home_ / "config", "settings");
    const std::string configLine =
        program_folder::OwnFileLine("config", {program_folder::FingerprintOfBytes("settings"), {}});
    struct Case {
        const char* what;
        std::string before;
        std::uintmax_t hugeLineBytes;
        std::string after;
    };
    const Case cases[] = {
        {"a line of a gigabyte", std::string(program_folder::kWordsDigestLine) + "\n" + configLine, 1u << 30,
         "\nnotes.txt\t1\t0000000000000000\n"},
        {"cut short", std::string(program_folder::kWordsDigestLine) + "\n" + configLine, 0, "pfile\t8\t12ab"},
        {"malformed lines",
         std::string(program_folder::kWordsDigestLine) + "\n../outside\t1\t0000000000000000\n" + configLine +
             "pfile\tbig\t0000000000000000\n/etc/passwd\n",
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path record = home_ / "OwnFiles";
        Write(record, c.before);
        if (c.hugeLineBytes > 0) {
            fs::resize_file(record, fs::file_size(record) + c.hugeLineBytes);  // a hole reads as zero bytes
            std::ofstream(record, std::ios::binary | std::ios::app) << c.after;
        } else {
            std::ofstream(record, std::ios::binary | std::ios::app) << c.after;
        }
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        const program_folder::OwnFiles read = Record();
        rusage after{};
        ::getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 << 10) << "kilobytes more at the peak";
        EXPECT_TRUE(read.Damaged());
        EXPECT_TRUE(read.IsOwn(home_, "config"));
        EXPECT_EQ(read.Entries().size(), 1u);

        platform::KeepOwnFilesOf(home_, {seed_});
        EXPECT_LT(fs::file_size(record), 4096u);
        const program_folder::OwnFiles anew = Record();
        EXPECT_FALSE(anew.Damaged());
        EXPECT_TRUE(anew.IsOwn(home_, "config"));
        EXPECT_EQ(anew.Entries().size(), 1u);
        fs::remove(record);
    }
}

// A record of the version before fingerprints of written files: its seeded entries were hashed a byte at
// a time, its written ones are paths alone. The uninstaller takes such a path for no proof; the program
// still writes over such a file, since it did so before and its own writes then carry a fingerprint. The
// start rewrites the record in the new hashing, keeping the seeded entries whose files still hold the
// seed's bytes.
TEST_F(OwnFilesTest, ARecordOfTheVersionBeforeIsReadConservatively) {
    Write(home_ / "fonts" / "SHIPPED.SHX", "shipped strokes");
    Write(home_ / "fonts" / "OTHER.SHX", "the user rewrote it");
    Write(home_ / "config", "settings");
    Write(home_ / "softcheck", "ID");
    std::string old;
    for (const char* seeded : {"fonts/SHIPPED.SHX", "fonts/OTHER.SHX"}) {
        const std::string bytes =
            std::string(seeded) == "fonts/SHIPPED.SHX" ? "shipped strokes" : "other strokes";
        old += program_folder::OwnFileLine(
            seeded, {program_folder::FingerprintOfBytes(bytes, program_folder::Digest::kBytes), {}});
    }
    old += "config\n";
    Write(home_ / "OwnFiles", old);

    const program_folder::OwnFiles before = Record();
    EXPECT_EQ(before.HashedBy(), program_folder::Digest::kBytes);
    EXPECT_TRUE(before.IsOwn(home_, "fonts/SHIPPED.SHX"));
    EXPECT_FALSE(before.IsOwn(home_, "fonts/OTHER.SHX"));
    EXPECT_FALSE(before.IsOwn(home_, "config"));
    EXPECT_TRUE(before.ClaimsWithoutBytes("config"));

    ASSERT_EQ(platform::ProgramFolder(), home_);
    const program_folder::OwnFiles after = Record();
    EXPECT_EQ(after.HashedBy(), program_folder::Digest::kWords);
    EXPECT_TRUE(after.IsOwn(home_, "fonts/SHIPPED.SHX"));
    EXPECT_FALSE(after.Lists("fonts/OTHER.SHX"));
    EXPECT_TRUE(after.ClaimsWithoutBytes("config"));
    EXPECT_TRUE(platform::MayWriteOver(home_ / "config"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "softcheck"));
}

// The encoding a text was written in is told back while the file holds exactly what was written then.
TEST_F(OwnFilesTest, TheEncodingOfAWrittenTextIsToldWhileItsBytesAreUnchanged) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    const fs::path library = home_ / "Param.lib";
    struct Case {
        const char* what;
        std::function<void()> after;  // what happens once the library was written and noted as GBK
        std::optional<std::string> told;
    };
    const Case cases[] = {
        {"unchanged", [] {}, "GBK"},
        {"changed by the user", [&] { Write(library, "[Mine]\r\n"); }, std::nullopt},
        {"written again by the writer, without an encoding",
         [&] { platform::WriteFileAtomically(library, std::string_view("[Acrylic]\r\n")); }, std::nullopt},
        {"noted again as UTF-8",
         [&] {
             platform::WriteFileAtomically(library, std::string_view("[Acrylic]\r\n"));
             platform::NoteWrittenText(library, "UTF-8");
         },
         "UTF-8"},
        {"removed", [&] { fs::remove(library); }, std::nullopt},
        {"a link to the same bytes elsewhere",
         [&] {
             Write(TempHome() / "elsewhere.lib", "[Acrylic]\r\n");
             fs::remove(library);
             fs::create_symlink(TempHome() / "elsewhere.lib", library);
         },
         std::nullopt},
        {"noted with no encoding's name", [&] { platform::NoteWrittenText(library, "GBK\tUTF-8"); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(library);
        ASSERT_TRUE(platform::WriteFileAtomically(library, std::string_view("[Acrylic]\r\n")));
        platform::NoteWrittenText(library, "GBK");
        c.after();
        EXPECT_EQ(platform::WrittenTextEncoding(library), c.told);
    }
    // Never noted, and outside the program folder.
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "pfile", std::string_view("settings")));
    EXPECT_EQ(platform::WrittenTextEncoding(home_ / "pfile"), std::nullopt);
    Write(TempHome() / "document.txt", "text");
    platform::NoteWrittenText(TempHome() / "document.txt", "GBK");
    EXPECT_EQ(platform::WrittenTextEncoding(TempHome() / "document.txt"), std::nullopt);
}

// Every write adds a line to the record (an undo step a line a slot); it is written anew with a line an
// entry long before it grows large, and says the same afterwards.
TEST_F(OwnFilesTest, TheRecordStaysSmallThroughManyWrites) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    std::vector<fs::path> files;
    for (const char* name : {"download-aaaaaa.zint", "download-bbbbbb.zint", "lgp-cccccc.zint"}) {
        files.push_back(home_ / "temp" / name);
    }
    constexpr int kWrites = 3000;  // some 140 kB of lines
    for (int write = 0; write < kWrites; ++write) {
        std::ofstream(files[write % files.size()], std::ios::binary) << "snapshot " << write;
        platform::NoteOwnFile(files[write % files.size()]);
    }
    EXPECT_LT(fs::file_size(home_ / "OwnFiles"), 80u << 10);
    const program_folder::OwnFiles record = Record();
    EXPECT_FALSE(record.Damaged());
    for (const fs::path& file : files) {
        EXPECT_TRUE(record.IsOwn(home_, file.lexically_relative(home_))) << file;
        EXPECT_TRUE(platform::MayWriteOver(file)) << file;
    }
}

// A record that named any path with matching bytes made the file the program's: a hand-edited record
// listing a drawing at the folder's top and the user's files in temp/ had them written over and removed.
// An entry counts only for a name the program writes or a file the seed copies in; any other line is
// damage, named, and the start writes the record anew without it.
TEST_F(OwnFilesTest, ARecordProvesNothingOfPathsTheProgramNeverWrites) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "config", std::string_view("settings")));
    std::string lines;
    for (const char* users : {"mydrawing.lcx", "temp/notes.txt", "Documents/plan.lcx", "temp/21.tmp"}) {
        Write(home_ / users, "the user's own");
        lines +=
            program_folder::OwnFileLine(users, {program_folder::FingerprintOfBytes("the user's own"), {}});
    }
    std::ofstream(home_ / "OwnFiles", std::ios::binary | std::ios::app) << lines;

    const program_folder::OwnFiles read = Record();
    EXPECT_TRUE(read.Damaged());
    EXPECT_EQ(read.ForeignPaths(), (std::set<std::string>{"Documents/plan.lcx", "mydrawing.lcx",
                                                          "temp/21.tmp", "temp/notes.txt"}));
    EXPECT_TRUE(read.IsOwn(home_, "config"));
    EXPECT_TRUE(read.IsOwn(home_, "fonts/SHIPPED.SHX"));
    for (const char* users : {"mydrawing.lcx", "temp/notes.txt", "Documents/plan.lcx", "temp/21.tmp"}) {
        EXPECT_FALSE(read.Lists(users)) << users;
        EXPECT_FALSE(read.IsOwn(home_, users)) << users;
    }
    EXPECT_EQ(Foreign(home_),
              (std::vector<std::string>{"Documents", "mydrawing.lcx", "temp/21.tmp", "temp/notes.txt"}));

    platform::KeepOwnFilesOf(home_, {seed_});
    const program_folder::OwnFiles anew = Record();
    EXPECT_FALSE(anew.Damaged());
    EXPECT_TRUE(anew.IsOwn(home_, "config"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "mydrawing.lcx"));
    EXPECT_FALSE(platform::MayWriteOver(home_ / "temp" / "notes.txt"));
    // The program does not note such a file either, whatever writes it.
    platform::NoteOwnFile(home_ / "mydrawing.lcx");
    EXPECT_FALSE(Record().Lists("mydrawing.lcx"));
}

// A damaged first line of the record left its hashing untold and was taken for a record of the version
// before: every fingerprinted entry after it was dropped, though the rest was readable. It now leaves
// the hashing open, and the entries after it count.
TEST_F(OwnFilesTest, ADamagedFirstLineCostsNoEntryAfterIt) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "config", std::string_view("settings")));
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "temp" / "0.tmp", std::string_view("snapshot")));
    std::string text;
    {
        std::ifstream in(home_ / "OwnFiles", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string rest = text.substr(text.find('\n'));
    struct Case {
        const char* what;
        std::string firstLine;
    };
    const Case cases[] = {
        {"changed", "#digest bytes64"},
        {"one bit flipped", "#digest words65"},
        {"cut to nothing", ""},
        {"a path of the user's", "mydrawing.lcx"},
        {"longer than any line", std::string(8000, 'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(home_ / "OwnFiles", c.firstLine + rest);
        const program_folder::OwnFiles read = Record();
        EXPECT_TRUE(read.Damaged());
        EXPECT_TRUE(read.IsOwn(home_, "config"));
        EXPECT_TRUE(read.IsOwn(home_, "temp/0.tmp"));
        platform::KeepOwnFilesOf(home_, {seed_});
        EXPECT_TRUE(platform::MayWriteOver(home_ / "config"));
        EXPECT_TRUE(platform::MayWriteOver(home_ / "temp" / "0.tmp"));
        const program_folder::OwnFiles anew = Record();
        EXPECT_FALSE(anew.Damaged());
        EXPECT_EQ(anew.HashedBy(), program_folder::Digest::kWords);
        EXPECT_TRUE(anew.IsOwn(home_, "config"));
        EXPECT_TRUE(anew.IsOwn(home_, "fonts/SHIPPED.SHX"));
    }
}

// A writer added its line to the record after the rename that brought the bytes in: a crash between the
// two left the program's file unknown to the record. The line now comes first, and the line before
// still counts for the bytes it named, so that the file is the program's whichever side of the rename
// the crash fell on.
TEST_F(OwnFilesTest, AFileIsTheProgramsOnEitherSideOfTheRenameThatWritesIt) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    const fs::path config = home_ / "config";
    const fs::path older = home_ / "temp" / "1.tmp";
    const fs::path newer = home_ / "temp" / "0.tmp";
    ASSERT_TRUE(platform::WriteFileAtomically(config, std::string_view("settings")));
    ASSERT_TRUE(platform::WriteFileAtomically(older, std::string_view("older")));
    ASSERT_TRUE(platform::WriteFileAtomically(newer, std::string_view("newer")));
    // The lines of a save of "config" and of the shift of slot 0 to slot 1, told as the writers tell
    // them, without the renames they come before.
    const fs::path staged = TempHome() / "staged";
    Write(staged, "new settings");
    const platform::folder_walk::Descriptor bytes(::open(staged.c_str(), O_RDONLY | O_CLOEXEC));
    platform::TellWritten(config, bytes.Get());
    platform::TellSameBytes(newer, older);
    struct Case {
        const char* what;
        std::function<void()> rename;
    };
    const Case cases[] = {
        {"a crash before the renames", [] {}},
        {"a crash after them",
         [&] {
             fs::copy_file(staged, config, fs::copy_options::overwrite_existing);
             fs::rename(newer, older);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.rename();
        platform::KeepOwnFilesOf(home_, {seed_});  // the next start
        EXPECT_TRUE(Record().IsOwn(home_, "config"));
        EXPECT_TRUE(Record().IsOwn(home_, "temp/1.tmp"));
        EXPECT_TRUE(platform::MayWriteOver(config));
        EXPECT_TRUE(platform::MayWriteOver(older));
    }
    // Bytes that neither line named are the user's all the same.
    Write(config, "the user's own");
    EXPECT_FALSE(platform::MayWriteOver(config));
}

// A leftover of the writer's pattern was removed by the start and by the uninstaller when the record
// named the file it seemed to belong to: a ".config.tmp-abc123" of the user's beside "config" went. The
// writer now names its temporary in the record before it makes it, and only what the record named is a
// dead save's.
TEST_F(OwnFilesTest, ALeftoverIsTheProgramsOnlyWhenTheRecordNamedIt) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    ASSERT_TRUE(platform::WriteFileAtomically(home_ / "config", std::string_view("settings")));
    std::string temporary;
    const int descriptor = platform::CreateTemporarySibling(home_ / "config", temporary);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);  // a save killed before its rename
    const fs::path killed = fs::path(temporary).lexically_relative(home_);
    Write(home_ / ".config.tmp-abc123", "the user's own");

    const program_folder::OwnFiles record = Record();
    EXPECT_TRUE(record.NamesWritersTemporary(killed));
    EXPECT_FALSE(record.NamesWritersTemporary(".config.tmp-abc123"));
    EXPECT_EQ(Foreign(home_), std::vector<std::string>{".config.tmp-abc123"});

    EXPECT_EQ(platform::RemoveWriterLeftovers(home_, [](std::string_view) { return true; }), 1u);
    EXPECT_FALSE(fs::exists(home_ / killed));
    EXPECT_TRUE(fs::exists(home_ / ".config.tmp-abc123"));
}

// The links the start names: those standing where the program writes its files and folders, but for the
// parameter library, which is read and saved where its link leads.
TEST_F(OwnFilesTest, TheLinksInTheProgramsPlacesAreFound) {
    ASSERT_EQ(platform::ProgramFolder(), home_);
    Write(TempHome() / "thesis.txt", "mine");
    fs::create_directories(TempHome() / "mine");
    for (const char* name :
         {"config", "Param.lib", "temp/5.tmp", "Vendor/Info_En.txt", "notes-link", "temp/list-link"}) {
        fs::remove(home_ / name);
        fs::create_symlink(TempHome() / "thesis.txt", home_ / name);
    }
    fs::remove_all(home_ / "fonts");
    fs::create_directory_symlink(TempHome() / "mine", home_ / "fonts");
    EXPECT_EQ(platform::LinksInTheProgramsPlaces(home_),
              (std::vector<fs::path>{"Vendor/Info_En.txt", "config", "fonts", "temp/5.tmp"}));
}

}  // namespace
