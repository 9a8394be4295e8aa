// Removing an installation: exactly what it wrote goes; links are never followed, what the user made
// and what other programs own stays, and without an installation, or in a folder the program never
// marked as its own, nothing is touched.
#include "InstalledFiles.h"
#include "ProgramsOwnFiles.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "AtomicFile.h"
#include "InstanceChannel.h"
#include "ProgramFolder.h"
#include "ProgramFolderNames.h"
#include "SettingsFiles.h"
#include "SettingsGlobals.h"
#include "UninstallTexts.h"
#include "VendorInfo.h"
#include "VerCfgFile.h"

using cutrix::testing::TempHome;
using uninstall_testing::WriteAsTheProgram;
namespace fs = std::filesystem;

namespace {

fs::path Write(const fs::path& file, const std::string& text = "x") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file;
}

bool Exists(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

// An installed prefix, the user's folders and sentinels outside all of them.
class InstalledFilesTest : public ::testing::Test {
  protected:
    InstalledFilesTest() {
        places_ = {root_ / "prefix", root_ / "home" / "cutrix", root_ / "desktop", root_ / "applications"};
        for (const char* name :
             {"bin/CutrixV5", "bin/CutrixRemove", "lib/cutrix/libShapecore.so",
              "lib/cutrix/filebridge-metafile-svg", "share/cutrix/seed/Lang_eng.ini",
              "share/cutrix/seed/Vendor/a/b/readonly.bin", "share/applications/Cutrix/CutrixV5.desktop"}) {
            listed_.push_back(Write(Prefix() / name));
        }
        Write(outside_ / "sentinel", "keep");
        Write(outside_ / "fonts" / "font.ttf", "keep");
        Write(Prefix() / "lib" / "cutrix" / "unlisted.txt");
        fs::create_directory_symlink(outside_, Prefix() / "share" / "linked");

        for (const char* name : {"softcheck", "config", "Param.lib", "vpara", "Lang_eng.ini", "temp/0.tmp",
                                 "Vendor/a/b/readonly.bin"}) {
            WriteAsTheProgram(places_.programFolder, name);
        }
        fs::permissions(places_.programFolder / "Vendor" / "a",
                        fs::perms::owner_read | fs::perms::owner_exec);
        fs::create_symlink(outside_ / "sentinel", places_.programFolder / "Vendor" / "Info_En.txt");
        fs::create_directory_symlink(outside_ / "fonts", places_.programFolder / "fonts");
        Write(places_.programFolder / "drawing.lcx", "the user's own");
        Write(places_.programFolder / "Fonts" / "mine.ttf", "the user's own");

        Write(places_.desktopFolder / "CutrixV5.desktop");
        Write(places_.desktopFolder / "Other.desktop");
        Write(places_.applicationsFolder / "Cutrix" / "CutrixV5.desktop");
        Write(places_.applicationsFolder / "Cutrix" / "CutrixV5Uninstall.desktop");
    }

    fs::path Prefix() const { return places_.prefix; }

    void WriteManifest(const std::vector<std::string>& extraLines = {}) {
        std::ofstream manifest(Write(Prefix() / kManifestName, ""));
        for (const fs::path& file : listed_) {
            manifest << file.string() << '\n';
        }
        manifest << (Prefix() / kManifestName).string() << '\n';
        for (const std::string& line : extraLines) {
            manifest << line << '\n';
        }
    }

    const fs::path root_ = TempHome();
    const fs::path outside_ = root_ / "outside";
    InstallPlaces places_;
    std::vector<fs::path> listed_;
};

TEST_F(InstalledFilesTest, ExactlyTheInstallationGoesAndASecondRunFindsNothingLeft) {
    WriteManifest({(outside_ / "sentinel").string(),
                   (Prefix() / "lib" / ".." / ".." / "outside" / "sentinel").string(),
                   (Prefix() / "share" / "linked" / "sentinel").string(), "relative/file"});

    const RemovalReport report = RemoveInstalledFiles(places_);
    EXPECT_EQ(report.refusal, Refusal::kNone);
    EXPECT_TRUE(report.stayed.empty()) << report.stayed.front();
    EXPECT_EQ(report.skippedLines.size(), 4u);
    // The user's links, in the place of a vendor text and of the fonts folder, are theirs, and named.
    EXPECT_EQ(report.kept, (std::vector<fs::path>{places_.programFolder / "Vendor" / "Info_En.txt",
                                                  places_.programFolder / "fonts"}));

    struct Expectation {
        fs::path path;
        bool stays;
    };
    const Expectation expectations[] = {
        {Prefix() / "bin" / "CutrixV5", false},
        {Prefix() / "bin" / "CutrixRemove", true},
        {Prefix() / kManifestName, true},
        {Prefix() / "lib" / "cutrix" / "libShapecore.so", false},
        {Prefix() / "lib" / "cutrix" / "unlisted.txt", true},
        {Prefix() / "share" / "cutrix" / "seed", false},
        {Prefix() / "share" / "applications", false},
        {outside_ / "sentinel", true},
        {outside_ / "fonts" / "font.ttf", true},
        {places_.programFolder / "config", false},
        {places_.programFolder / "Lang_eng.ini", false},
        {places_.programFolder / "Vendor" / "a", false},
        {places_.programFolder / "Vendor" / "Info_En.txt", true},
        {places_.programFolder / "fonts", true},
        {places_.programFolder / "temp", false},
        {places_.programFolder / "softcheck", false},
        {places_.programFolder / "drawing.lcx", true},
        {places_.programFolder / "Fonts" / "mine.ttf", true},
        {places_.desktopFolder / "CutrixV5.desktop", false},
        {places_.desktopFolder / "Other.desktop", true},
        {places_.applicationsFolder / "Cutrix", false},
    };
    for (const Expectation& expected : expectations) {
        EXPECT_EQ(Exists(expected.path), expected.stays) << expected.path;
    }

    const RemovalReport again = RemoveInstalledFiles(places_);
    EXPECT_EQ(again.refusal, Refusal::kNone);
    EXPECT_TRUE(again.stayed.empty());
}

TEST_F(InstalledFilesTest, AMenuFolderWithAnotherProgramsEntryStays) {
    WriteManifest();
    Write(places_.applicationsFolder / "Cutrix" / "Other.desktop");
    EXPECT_TRUE(RemoveInstalledFiles(places_).stayed.empty());
    EXPECT_TRUE(Exists(places_.applicationsFolder / "Cutrix" / "Other.desktop"));
    EXPECT_FALSE(Exists(places_.applicationsFolder / "Cutrix" / "CutrixV5.desktop"));
}

TEST_F(InstalledFilesTest, WhatCannotBeRemovedIsNamedAndTheRestStillGoes) {
    const fs::path notAFile = Prefix() / "share" / "cutrix" / "help";
    Write(notAFile / "page.html");
    listed_.insert(listed_.begin(), notAFile);
    WriteManifest();

    const RemovalReport report = RemoveInstalledFiles(places_);
    EXPECT_EQ(report.stayed, std::vector<fs::path>{notAFile});
    EXPECT_FALSE(Exists(Prefix() / "bin" / "CutrixV5"));
    EXPECT_FALSE(Exists(places_.programFolder / "config"));
}

TEST_F(InstalledFilesTest, WithoutAnInstallationNothingIsTouched) {
    struct Case {
        const char* what;
        bool clearPrefix;
    };
    for (const Case& c : {Case{"no program folder", true}, Case{"no install manifest", false}}) {
        SCOPED_TRACE(c.what);
        InstallPlaces places = places_;
        if (c.clearPrefix) {
            WriteManifest();
            places.prefix.clear();
        } else {
            fs::remove(Prefix() / kManifestName);
        }
        const RemovalReport report = RemoveInstalledFiles(places);
        EXPECT_EQ(report.refusal, Refusal::kNoInstallation);
        EXPECT_TRUE(Exists(Prefix() / "bin" / "CutrixV5"));
        EXPECT_TRUE(Exists(places_.programFolder / "config"));
        EXPECT_TRUE(Exists(places_.desktopFolder / "CutrixV5.desktop"));
    }
}

// The program folder as the program leaves it, made by its own writers with $CUTRIX_HOME pointing at it:
// the folder with temp/ and Vendor/, what the seed brings, the installation identifier, the settings
// files of a start and the vendor's texts.
void StartTheProgramIn(const fs::path& folder) {
    setenv("CUTRIX_HOME", folder.c_str(), 1);
    ASSERT_EQ(platform::ProgramFolder(), folder);
    ASSERT_FALSE(InstallationId(folder).channelName.empty());
    LoadVerCfg(folder);
    LoadAllSettings(folder);
    SaveAllSettings(folder);
    // The files whose writers live in the windows, written under the names those writers use.
    for (const std::string_view name :
         {program_folder::kDesignerConfigFile, program_folder::kPreviewSettingsFile,
          program_folder::kDesignHandBackFile, program_folder::kRecentFilesFile,
          program_folder::kParamLibraryFile}) {
        ASSERT_TRUE(platform::WriteFileAtomically(folder / name, std::string_view("written")));
    }
    for (const auto* files : {&program_folder::kLanguageFiles, &program_folder::kPreviewLanguageFiles,
                              &program_folder::kDesignerLanguageFiles}) {
        for (const std::string_view name : *files) {
            ASSERT_TRUE(platform::WriteFileAtomically(folder / name, std::string_view("[texts]")));
        }
    }
    VendorInfo vendorInfo;
    vendorInfo.SetProgramFolder(folder);
    for (int language = 0; language < 4; ++language) {
        vendorInfo.Load(language);
    }
}

// A save killed before its rename: the writer's temporary file stays beside its target.
std::string KillMidSave(const fs::path& target) {
    std::string temporary;
    const int descriptor = platform::CreateTemporarySibling(target, temporary);
    EXPECT_GE(descriptor, 0);
    ::close(descriptor);
    return fs::path(temporary).filename().string();
}

// The user's own files in the folder, some with names close to the program's, some inside the program's
// own folders; those that a reader might take for the program's are named as kept.
const std::vector<std::string> kUsersOwn = {"notes.txt",
                                            "drawing.lcx",
                                            "config.bak",
                                            "Fonts/mine.ttf",
                                            "vpara.damaged-x",
                                            ".notes.txt.tmp-Ab12Cd",
                                            "Lang_eng.ini.old",
                                            "temp/list.txt",
                                            "temp/mine/keep.txt",
                                            "temp/7.tmp.bak",
                                            "temp/download-abc123.zint",
                                            "temp/21.tmp",
                                            "fonts/mine.shx",
                                            "Vendor/sheet.pdf",
                                            "Vendor/a/own.txt",
                                            "Splash.bmp",
                                            "logo.ico"};
const std::vector<std::string> kNamedAsKept = {
    "vpara.damaged-x",  ".notes.txt.tmp-Ab12Cd",     "temp/list.txt", "temp/mine",
    "temp/7.tmp.bak",   "temp/download-abc123.zint", "temp/21.tmp",   "fonts/mine.shx",
    "Vendor/sheet.pdf", "Vendor/a/own.txt",          "Splash.bmp",    "logo.ico"};

std::vector<std::string> Plus(std::vector<std::string> names, const std::vector<std::string>& more) {
    names.insert(names.end(), more.begin(), more.end());
    return names;
}

void WriteUsersOwn(const fs::path& folder, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        Write(folder / name, "the user's own");
    }
}

// An installation whose seed holds a shipped font and a vendor file in a folder of its own; a start
// copies them into the program folder.
fs::path InstallWithSeed(const fs::path& prefix) {
    const fs::path seed = prefix / "share" / "cutrix" / "seed";
    std::string manifest = (prefix / "bin" / "CutrixV5").string() + "\n";
    for (const fs::path& file :
         {prefix / "bin" / "CutrixV5", seed / "fonts" / "SHIPPED.SHX", seed / "fonts" / "ACKNOWLEDGEMENT.txt",
          seed / "Vendor" / "a" / "logo.bmp"}) {
        Write(file);
        manifest += file.string() + "\n";
    }
    Write(prefix / kManifestName, manifest);
    return seed;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(entry.path().lexically_relative(folder).string());
        }
    }
    std::ranges::sort(files);
    return files;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::ranges::sort(names);
    return names;
}

// The uninstaller matched temp/, fonts/ and Vendor/ by name and took everything in them, and took the
// user's own files named like the program's from a folder the program never marked: the user's list in
// temp/, their font beside the shipped ones, their own config in their home. Then it still went by names
// alone: a job of the user's named like a download's, a "temp/21.tmp" (any number passed for an undo
// slot), a shipped font the user rewrote went unnamed; the copies kept aside of files the program could
// not read went with the rest. Now only what the program's record says it wrote goes (a seeded file
// while it holds the seed's bytes); what of the user's might be taken for the program's is named in the
// question and the outcome; the copies kept aside stay unless the user agrees; a folder still holding the
// user's files stays.
TEST(ProgramFolderRemoval, OnlyWhatTheProgramWroteGoesAndTheUsersFilesAreNamedAsKept) {
    struct Case {
        const char* what;
        // Makes the folder and gives the names that are the program's and must go.
        std::function<std::vector<std::string>(const fs::path& folder)> make;
        std::vector<std::string> usersOwn;
        std::vector<std::string> namedAsKept;
        KeptAsideCopies copies = KeptAsideCopies::kRemove;
        std::vector<std::string> keptAside = {};  // the copies that stay
        std::vector<std::string> told = {};       // what the question says of them, in English
    };
    const auto afterAStart = [](const fs::path& folder) {
        StartTheProgramIn(folder);
        std::vector<std::string> written = {"softcheck",
                                            "VerCFG",
                                            "config",
                                            "vpara",
                                            "upara",
                                            "LGPConfig",
                                            "pfile",
                                            "lgp.ds",
                                            "RecentFiles",
                                            "Param.lib",
                                            "temp/0.tmp",
                                            "temp/20.tmp",
                                            "temp/download-a1B2c3.zint",
                                            "temp/lgp-Zz9Yy8.zint",
                                            "fonts/SHIPPED.SHX",
                                            "fonts/ACKNOWLEDGEMENT.txt",
                                            "Vendor/a/logo.bmp"};
        for (const auto* files :
             {&program_folder::kLanguageFiles, &program_folder::kPreviewLanguageFiles,
              &program_folder::kDesignerLanguageFiles, &program_folder::kVendorInfoFiles}) {
            for (const std::string_view name : *files) {
                written.push_back((files == &program_folder::kVendorInfoFiles ? "Vendor/" : "") +
                                  std::string(name));
            }
        }
        // The undo slots, through the writer as the snapshots are.
        for (const char* name : {"temp/0.tmp", "temp/20.tmp"}) {
            EXPECT_TRUE(platform::WriteFileAtomically(folder / name, std::string_view("snapshot")));
        }
        std::erase_if(written, [](const std::string& name) {
            return name.find("temp/download-") == 0 || name.find("temp/lgp-") == 0;
        });
        return written;
    };
    const auto damagedTwice = [&afterAStart](const fs::path& folder) {
        std::vector<std::string> written = afterAStart(folder);
        for (int start = 0; start < 2; ++start) {
            const auto size = fs::file_size(folder / "vpara");
            fs::resize_file(folder / "vpara", size - 1);
            LoadAllSettings(folder);
            SaveAllSettings(folder);
        }
        return written;
    };
    const Case cases[] = {
        {"the user's home, never marked: nothing of it goes",
         [](const fs::path&) { return std::vector<std::string>{}; },
         {"config", "temp/list.txt", "fonts/mine.ttf", "Vendor/sheet.pdf", "vpara", "notes.txt",
          ".notes.txt.tmp-Ab12Cd"},
         {"config", "temp/list.txt", "fonts/mine.ttf", "Vendor/sheet.pdf", "vpara", ".notes.txt.tmp-Ab12Cd"}},
        {"a program folder after a start", afterAStart, kUsersOwn, kNamedAsKept},
        {"a save killed mid-way",
         [&afterAStart](const fs::path& folder) {
             std::vector<std::string> written = afterAStart(folder);
             written.push_back(KillMidSave(folder / "config"));
             written.push_back(KillMidSave(folder / "softcheck"));
             written.push_back(KillMidSave(folder / "Param.lib.saving"));
             written.push_back("temp/" + KillMidSave(folder / "temp" / "0.tmp"));
             written.push_back("Vendor/" + KillMidSave(folder / "Vendor" / "Info_En.txt"));
             // The library's whole copy, left between its two renames.
             EXPECT_TRUE(platform::WriteFileAtomically(folder / "Param.lib.saving",
                                                       std::string_view("half a library")));
             written.push_back("Param.lib.saving");
             return written;
         },
         kUsersOwn, kNamedAsKept},
        {"a damaged settings file kept aside twice, the copies removed as agreed",
         [&damagedTwice](const fs::path& folder) {
             return Plus(damagedTwice(folder), {"vpara.damaged", "vpara.damaged-2", "DamagedFiles.txt"});
         },
         kUsersOwn, kNamedAsKept},
        {"a damaged settings file kept aside twice, the copies kept",
         damagedTwice,
         kUsersOwn,
         kNamedAsKept,
         KeptAsideCopies::kKeep,
         {"DamagedFiles.txt", "vpara.damaged", "vpara.damaged-2"}},
        {"the library's bytes kept before a save and a file found under its save copy's name, kept",
         [&afterAStart](const fs::path& folder) {
             std::vector<std::string> written = afterAStart(folder);
             for (const char* copy : {"Param.lib.before-save", "Param.lib.saving.unrecognised"}) {
                 EXPECT_TRUE(platform::WriteFileAtomically(folder / copy, std::string_view("; sets\r\n")));
             }
             return written;
         },
         kUsersOwn,
         kNamedAsKept,
         KeptAsideCopies::kKeep,
         {"Param.lib.before-save", "Param.lib.saving.unrecognised"},
         {"Param.lib.before-save (a copy of Param.lib, which held the sets of the parameter library)",
          "Param.lib.saving.unrecognised (found under the name Param.lib.saving, which Cutrix saves "
          "through"}},
        {"a shipped font the user rewrote",
         [&afterAStart](const fs::path& folder) {
             std::vector<std::string> written = afterAStart(folder);
             Write(folder / "fonts" / "SHIPPED.SHX", "the user's own strokes");
             std::erase(written, "fonts/SHIPPED.SHX");
             return written;
         },
         Plus(kUsersOwn, {"fonts/SHIPPED.SHX"}), Plus(kNamedAsKept, {"fonts/SHIPPED.SHX"})},
    };
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = TempHome() / std::to_string(&c - cases);
        InstallPlaces places;
        places.prefix = root / "prefix";
        places.programFolder = root / "home";
        // The program folder is the user's home, as when $CUTRIX_HOME names it.
        setenv("HOME", places.programFolder.c_str(), 1);
        setenv("CUTRIX_RESOURCES", InstallWithSeed(places.prefix).c_str(), 1);
        WriteUsersOwn(places.programFolder, c.usersOwn);
        const std::vector<std::string> written = c.make(places.programFolder);
        for (const std::string& name : written) {
            ASSERT_TRUE(Exists(places.programFolder / name)) << "the program did not write " << name;
        }

        const RemovalPlan plan = PlanRemoval(places, c.copies);
        const std::string question = ConfirmationMessage(places, plan);
        const RemovalReport report = RemoveInstalledFiles(places, c.copies);
        EXPECT_EQ(report.refusal, Refusal::kNone);
        EXPECT_TRUE(report.stayed.empty()) << report.stayed.front();
        EXPECT_EQ(RemovalExitCode(report), 0);
        EXPECT_FALSE(Exists(places.prefix / "bin" / "CutrixV5"));
        for (const std::string& name : written) {
            EXPECT_FALSE(Exists(places.programFolder / name)) << name << " stayed";
        }
        // Nothing the program wrote is left: what stays is the user's alone, and every one of theirs, and
        // the copies kept aside unless the user agreed to their removal.
        EXPECT_EQ(FilesIn(places.programFolder), Sorted(Plus(c.usersOwn, c.keptAside)));
        std::vector<std::string> keptAside;
        for (const fs::path& copy : report.keptAside) {
            keptAside.push_back(copy.lexically_relative(places.programFolder).string());
            EXPECT_NE(question.find(copy.string() + " ("), std::string::npos)
                << copy << " is not named in: " << question;
        }
        EXPECT_EQ(Sorted(keptAside), Sorted(c.keptAside));
        for (const std::string& line : c.told) {
            EXPECT_NE(question.find(line), std::string::npos) << line << " is not in: " << question;
        }

        std::vector<std::string> named;
        for (const fs::path& kept : report.kept) {
            named.push_back(kept.lexically_relative(places.programFolder).string());
        }
        EXPECT_EQ(Sorted(named), Sorted(c.namedAsKept));
        EXPECT_EQ(report.kept, plan.kept);
        const std::string outcome = RemovalMessage(report);
        EXPECT_TRUE(outcome.starts_with("Uninstall success\nThese stay, as Cutrix did not write them:"))
            << outcome;
        for (const std::string& name : c.namedAsKept) {
            const std::string path = (places.programFolder / name).string();
            EXPECT_NE(question.find(path), std::string::npos) << name << " is not named in: " << question;
            EXPECT_NE(outcome.find(path), std::string::npos) << name << " is not named in: " << outcome;
        }
    }
    unsetenv("CUTRIX_RESOURCES");
    setenv("HOME", savedHome.c_str(), 1);
    setenv("CUTRIX_HOME", TempHome().c_str(), 1);
}

// Where the program keeps its own files the user may have put their own, or links to their own: the
// uninstaller once removed the user's file written over an undo slot, took every file of a program's
// name for the program's once the record was deleted or damaged (a record with a line of a gigabyte
// cost it gigabytes), and followed links. Now each of them stays, named, and nothing outside changes.
TEST(ProgramFolderRemoval, TheUsersFilesAndLinksInTheProgramsPlacesStayNamed) {
    const fs::path outside = TempHome() / "outside";
    const auto linkTo = [&outside](const fs::path& folder, const std::string& inside,
                                   const std::string& target) {
        fs::remove_all(folder / inside);
        fs::create_symlink(outside / target, folder / inside);
    };
    const auto usersOwn = [](const fs::path& folder) {
        for (const char* inside : {"temp/download-abc123.zint", "Vendor/Info_En.txt", "pfile"}) {
            fs::remove(folder / inside);
            Write(folder / inside, "the user's own");
        }
    };
    const std::vector<std::string> kUsersThree = {"Vendor/Info_En.txt", "pfile", "temp/download-abc123.zint"};
    struct Case {
        const char* what;
        // Changes the folder after a start; gives what must stay and be named.
        std::function<std::vector<std::string>(const fs::path& folder)> make;
        bool links = false;
    };
    const Case cases[] = {
        {"links in the place of a slot, the settings and the library",
         [&](const fs::path& folder) {
             linkTo(folder, "temp/5.tmp", "thesis.txt");
             linkTo(folder, "config", "config-of-mine");
             linkTo(folder, "Param.lib", "library-of-mine");
             return std::vector<std::string>{"Param.lib", "config", "temp/5.tmp"};
         },
         true},
        {"a link in the place of the folder of slots",
         [&](const fs::path& folder) {
             linkTo(folder, "temp", "docs");
             return std::vector<std::string>{"temp"};
         },
         true},
        {"the user's file written over an undo slot",
         [](const fs::path& folder) {
             fs::remove(folder / "temp" / "0.tmp");
             Write(folder / "temp" / "0.tmp", "the user's own");
             return std::vector<std::string>{"temp/0.tmp"};
         }},
        {"the record deleted",
         [&](const fs::path& folder) {
             usersOwn(folder);
             fs::remove(folder / "OwnFiles");
             return kUsersThree;
         }},
        {"the record cut short",
         [&](const fs::path& folder) {
             usersOwn(folder);
             fs::resize_file(folder / "OwnFiles", fs::file_size(folder / "OwnFiles") / 2);
             return kUsersThree;
         }},
        {"the record with a line of a gigabyte",
         [&](const fs::path& folder) {
             usersOwn(folder);
             const fs::path record = folder / "OwnFiles";
             fs::resize_file(record, fs::file_size(record) + (1u << 30));  // a hole, read as zero bytes
             std::ofstream(record, std::ios::binary | std::ios::app) << "\npfile\n";
             return kUsersThree;
         }},
    };
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(outside);
        Write(outside / "thesis.txt", std::string(706, 't'));
        Write(outside / "config-of-mine", "my settings");
        Write(outside / "library-of-mine", "[My sets]");
        Write(outside / "docs" / "3.tmp", "the user's 3.tmp");
        const auto outsideBefore = FilesIn(outside);

        const fs::path root = TempHome() / std::to_string(&c - cases);
        InstallPlaces places;
        places.prefix = root / "prefix";
        places.programFolder = root / "home";
        setenv("HOME", (root / "user").c_str(), 1);
        setenv("CUTRIX_RESOURCES", InstallWithSeed(places.prefix).c_str(), 1);
        StartTheProgramIn(places.programFolder);
        for (const char* slot : {"temp/0.tmp", "temp/5.tmp", "temp/download-abc123.zint"}) {
            ASSERT_TRUE(
                platform::WriteFileAtomically(places.programFolder / slot, std::string_view("snapshot")));
        }
        const std::vector<std::string> staying = c.make(places.programFolder);

        const std::string question = ConfirmationMessage(places, PlanRemoval(places));
        const RemovalReport report = RemoveInstalledFiles(places);
        const std::string outcome = RemovalMessage(report);
        EXPECT_EQ(RemovalExitCode(report), 0) << outcome;
        for (const std::string& inside : staying) {
            const fs::path path = places.programFolder / inside;
            EXPECT_TRUE(Exists(path)) << inside << " went";
            EXPECT_NE(std::ranges::find(report.kept, path), report.kept.end()) << inside << " is not named";
            const std::string named =
                c.links ? path.string() + " (a link, which Cutrix never follows)" : path.string();
            EXPECT_NE(question.find(named), std::string::npos) << question;
            EXPECT_NE(outcome.find(named), std::string::npos) << outcome;
            if (!c.links) {
                std::ifstream kept(path);
                EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own") << inside;
            }
        }
        EXPECT_EQ(FilesIn(outside), outsideBefore);
        EXPECT_EQ(fs::file_size(outside / "thesis.txt"), 706u);
    }
    unsetenv("CUTRIX_RESOURCES");
    setenv("HOME", savedHome.c_str(), 1);
    setenv("CUTRIX_HOME", TempHome().c_str(), 1);
}

// The record alone decided what went: a record listing the user's drawing at the folder's top and a
// thousand files of theirs in temp/, each with its fingerprint, had every one of them removed, and a file
// of the user's named like a save's leftover went because the record named the file it seemed to belong
// to. Now a record's line counts only for a name the program writes, and a leftover goes only when the
// record named it: each of the user's stays and is named, and what the program provably wrote still goes.
TEST(ProgramFolderRemoval, ARecordNamingTheUsersFilesRemovesNoneOfThem) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    InstallPlaces places;
    places.prefix = TempHome() / "prefix";
    places.programFolder = TempHome() / "home";
    setenv("HOME", (TempHome() / "user").c_str(), 1);
    setenv("CUTRIX_RESOURCES", InstallWithSeed(places.prefix).c_str(), 1);
    StartTheProgramIn(places.programFolder);
    ASSERT_TRUE(
        platform::WriteFileAtomically(places.programFolder / "temp" / "0.tmp", std::string_view("snapshot")));
    const std::string killedSave = KillMidSave(places.programFolder / "config");
    std::vector<std::string> usersOwn = {"mydrawing.lcx", ".config.tmp-abc123"};
    for (int part = 0; part < 1000; ++part) {
        usersOwn.push_back("temp/part-" + std::to_string(part) + ".dxf");
    }
    std::string claims;
    for (const std::string& inside : usersOwn) {
        Write(places.programFolder / inside, "the user's own " + inside);
        if (inside != ".config.tmp-abc123") {
            claims += program_folder::OwnFileLine(
                inside, {program_folder::FingerprintOfBytes("the user's own " + inside), {}});
        }
    }
    std::ofstream(places.programFolder / "OwnFiles", std::ios::binary | std::ios::app) << claims;

    const auto lines = [](const std::string& text) {
        std::set<std::string> found;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            found.insert(line);
        }
        return found;
    };
    const std::set<std::string> question = lines(ConfirmationMessage(places, PlanRemoval(places)));
    const RemovalReport report = RemoveInstalledFiles(places);
    const std::set<std::string> outcome = lines(RemovalMessage(report));
    EXPECT_EQ(RemovalExitCode(report), 0) << RemovalMessage(report);
    for (const std::string& inside : usersOwn) {
        const fs::path path = places.programFolder / inside;
        std::ifstream kept(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the user's own " + inside);
        EXPECT_NE(std::ranges::find(report.kept, path), report.kept.end()) << inside << " is not named";
        EXPECT_TRUE(question.contains(path.string())) << inside;
        EXPECT_TRUE(outcome.contains(path.string())) << inside;
    }
    for (const std::string& written : {std::string("config"), std::string("vpara"), std::string("softcheck"),
                                       std::string("temp/0.tmp"), std::string("OwnFiles"), killedSave}) {
        EXPECT_FALSE(Exists(places.programFolder / written)) << written << " stayed";
    }
    unsetenv("CUTRIX_RESOURCES");
    setenv("HOME", savedHome.c_str(), 1);
    setenv("CUTRIX_HOME", TempHome().c_str(), 1);
}

// The folder the program made goes once nothing is left in it, but the user's home stays even when the
// program was told to keep its files there.
TEST(ProgramFolderRemoval, AnEmptiedProgramFolderGoesButTheHomeNeverDoes) {
    const char* home = std::getenv("HOME");
    const std::string savedHome = home != nullptr ? home : "";
    for (const bool isHome : {false, true}) {
        SCOPED_TRACE(isHome ? "the home" : "a folder of its own");
        InstallPlaces places;
        places.prefix = TempHome() / (isHome ? "prefix-home" : "prefix");
        places.programFolder = TempHome() / (isHome ? "user" : "cutrix");
        Write(places.prefix / kManifestName, "");
        WriteAsTheProgram(places.programFolder, "softcheck");
        WriteAsTheProgram(places.programFolder, "temp/0.tmp");
        setenv("HOME", (isHome ? places.programFolder : TempHome()).c_str(), 1);
        EXPECT_EQ(RemovalExitCode(RemoveInstalledFiles(places)), 0);
        EXPECT_EQ(Exists(places.programFolder), isHome);
    }
    setenv("HOME", savedHome.c_str(), 1);
}

// A file that cannot be removed, whoever runs the test: for root, whom permissions do not stop, through
// the file system's immutable flag; for anyone else through a folder without write permission.
class UndeletableFile {
  public:
    explicit UndeletableFile(fs::path file) : file_(std::move(file)) {
        if (::geteuid() == 0) {
            SetImmutable(true);
        } else {
            fs::permissions(file_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
        }
    }
    ~UndeletableFile() {
        if (::geteuid() == 0) {
            SetImmutable(false);
        } else {
            fs::permissions(file_.parent_path(), fs::perms::owner_all);
        }
    }
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

  private:
    void SetImmutable(bool on) const {
        const int descriptor = ::open(file_.c_str(), O_RDONLY);
        ASSERT_GE(descriptor, 0);
        int flags = 0;
        EXPECT_EQ(::ioctl(descriptor, FS_IOC_GETFLAGS, &flags), 0);
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        EXPECT_EQ(::ioctl(descriptor, FS_IOC_SETFLAGS, &flags), 0);
        ::close(descriptor);
    }

    fs::path file_;
};

// Every removal said "Uninstall success", whatever stayed: a file that stays is named and fails it. (The
// copy kept aside is to go, as the user agreed.)
TEST(ProgramFolderRemoval, AKeptAsideCopyThatCannotBeRemovedFailsTheUninstall) {
    InstallPlaces places;
    places.prefix = TempHome() / "prefix";
    places.programFolder = TempHome() / "cutrix";
    Write(places.prefix / kManifestName, "");
    WriteAsTheProgram(places.programFolder, "softcheck");
    WriteAsTheProgram(places.programFolder, "temp/0.tmp");
    const fs::path stuck = WriteAsTheProgram(places.programFolder, "vpara.damaged");
    RemovalReport report;
    {
        const UndeletableFile undeletable(stuck);
        report = RemoveInstalledFiles(places, KeptAsideCopies::kRemove);
    }
    EXPECT_EQ(RemovalExitCode(report), 1);
    const std::string message = RemovalMessage(report);
    EXPECT_EQ(message.find("Uninstall success"), std::string::npos);
    EXPECT_NE(message.find(stuck.string()), std::string::npos) << message;
    // The mark stays with what stayed, so that a second run may finish.
    EXPECT_TRUE(Exists(places.programFolder / "softcheck")) << message;
    EXPECT_EQ(RemovalExitCode(RemoveInstalledFiles(places, KeptAsideCopies::kRemove)), 0);
    EXPECT_FALSE(Exists(stuck));
}

// After a removal the folder holds only the user's files and no mark: a second run has nothing to do
// there and succeeds; a folder that never was the program's and holds none of its names is no refusal.
TEST(ProgramFolderRemoval, AFolderWithoutAnyOfTheProgramsNamesIsNoRefusal) {
    InstallPlaces places;
    places.prefix = TempHome() / "prefix";
    places.programFolder = TempHome() / "home";
    Write(places.prefix / kManifestName, "");
    Write(places.programFolder / "notes.txt");
    Write(places.programFolder / "Fonts" / "mine.ttf");
    const RemovalReport report = RemoveInstalledFiles(places);
    EXPECT_EQ(report.refusal, Refusal::kNone);
    EXPECT_EQ(RemovalExitCode(report), 0);
    EXPECT_TRUE(Exists(places.programFolder / "notes.txt"));
    EXPECT_TRUE(Exists(places.programFolder / "Fonts" / "mine.ttf"));
}

// An installation of one file and a program folder the program marked as its own, holding an undo slot
// and, beside it in temp/, the user's own list.
class ProgramFolderQuestion : public ::testing::Test {
  protected:
    ProgramFolderQuestion() {
        places_.prefix = TempHome() / "prefix";
        places_.programFolder = TempHome() / "cutrix";
        Write(places_.prefix / "bin" / "CutrixV5");
        Write(places_.prefix / kManifestName, (places_.prefix / "bin" / "CutrixV5").string() + "\n");
        WriteAsTheProgram(places_.programFolder, "softcheck");
        WriteAsTheProgram(places_.programFolder, "temp/0.tmp");
        Write(UsersList());
    }

    fs::path UsersList() const { return places_.programFolder / "temp" / "list.txt"; }

    InstallPlaces places_;
};

// The question names where everything lies and each entry of the program folder that goes.
TEST_F(ProgramFolderQuestion, NamesWhatGoes) {
    WriteAsTheProgram(places_.programFolder, "config");
    Write(places_.programFolder / "notes.txt");
    WriteAsTheProgram(places_.programFolder, "Vendor/Info_En.txt");

    const std::string message = ConfirmationMessage(places_, PlanRemoval(places_));
    for (const std::string& named :
         {places_.prefix.string() + " (1 file;",
          places_.programFolder.string() + ": Vendor/ (1 file), config, 1 file in temp/, OwnFiles, softcheck",
          "These stay, as Cutrix did not write them:\n" + UsersList().string()}) {
        EXPECT_NE(message.find(named), std::string::npos) << message;
    }
    EXPECT_EQ(message.find("notes.txt"), std::string::npos) << message;
    EXPECT_TRUE(Exists(places_.prefix / "bin" / "CutrixV5"));
}

// The texts are the language table's: a Chinese desktop reads the question and the outcome in Chinese,
// the folder's own entries and counts put where the language puts them.
TEST_F(ProgramFolderQuestion, TheQuestionAndTheOutcomeSpeakTheChosenLanguage) {
    RemovalReport kept;
    kept.kept = {"/home/user/temp/list.txt"};

    ChooseUninstallLanguage(kLanguageSimplifiedChinese);
    const std::string question = ConfirmationMessage(places_, PlanRemoval(places_));
    const std::string outcome = RemovalMessage(kept);
    ChooseUninstallLanguage(kLanguageEnglish);
    for (const std::string& named :
         {std::string("删除 Cutrix？将删除：\n- ") + places_.prefix.string() + " 中的安装（1 个文件；",
          "- 程序文件夹 " + places_.programFolder.string() + " 中的：", std::string("temp/ 中的 1 个文件"),
          "以下内容保留，因为它们不是 Cutrix 写入的：\n" + UsersList().string(),
          std::string("这些文件夹中的其他内容不受影响。")}) {
        EXPECT_NE(question.find(named), std::string::npos) << question;
    }
    EXPECT_EQ(outcome, "卸载成功\n以下内容保留，因为它们不是 Cutrix 写入的：\n/home/user/temp/list.txt");
}

TEST(RemovalMessage, SaysSuccessOnlyWhenEverythingWent) {
    struct Case {
        RemovalReport report;
        std::string message;
        int exitCode;
    };
    RemovalReport refused;
    refused.refusal = Refusal::kNoInstallation;
    RemovalReport kept;
    kept.kept = {"/home/user/temp/list.txt", "/home/user/fonts/mine.shx"};
    RemovalReport incomplete;
    incomplete.stayed = {"/opt/cutrix/a", "/opt/cutrix/b"};
    incomplete.skippedLines = {"/etc/passwd"};
    const Case cases[] = {
        {RemovalReport(), "Uninstall success", 0},
        {refused, "No installation of Cutrix was found beside this program: nothing was removed.", 1},
        {kept,
         "Uninstall success\nThese stay, as Cutrix did not write them:\n/home/user/temp/list.txt\n"
         "/home/user/fonts/mine.shx",
         0},
        {incomplete, "Uninstall incomplete. These could not be removed:\n/opt/cutrix/a\n/opt/cutrix/b", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemovalMessage(c.report), c.message);
        EXPECT_EQ(RemovalExitCode(c.report), c.exitCode);
    }
}

TEST(InstallPlaces, AFolderLookupThatFoundNothingIsNoPlace) {
    struct Case {
        std::string found;
        fs::path place;
    };
    const Case cases[] = {
        {"/", ""}, {"", ""}, {"Desktop/", ""}, {"/home/user/Desktop/", "/home/user/Desktop/"}};
    for (const Case& c : cases) {
        const InstallPlaces places = FindInstallPlaces(c.found, c.found);
        EXPECT_EQ(places.desktopFolder, c.place) << c.found;
        EXPECT_EQ(places.applicationsFolder, c.place) << c.found;
    }
}

TEST(InstallPlaces, TheProgramFolderIsTheFolderAboveTheRunningProgram) {
    const fs::path prefix = GetProgramFolder();
    ASSERT_FALSE(prefix.empty());
    EXPECT_TRUE(fs::equivalent(prefix, fs::read_symlink("/proc/self/exe").parent_path().parent_path()));
}

}  // namespace
