// Removing an installation: exactly what it wrote goes; links are never followed, what the user made
// and what other programs own stays, and without an installation nothing is touched.
#include "InstalledFiles.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using cutrix::testing::TempHome;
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
        for (const char* name : {"bin/CutrixV5", "bin/CutrixRemove", "lib/cutrix/libShapecore.so",
                                 "lib/cutrix/filebridge-metafile-svg", "share/cutrix/seed/Lang_eng.ini",
                                 "share/cutrix/seed/Vendor/deep/logo.bmp",
                                 "share/applications/Cutrix/CutrixV5.desktop"}) {
            listed_.push_back(Write(Prefix() / name));
        }
        Write(outside_ / "sentinel", "keep");
        Write(outside_ / "fonts" / "font.ttf", "keep");
        Write(Prefix() / "lib" / "cutrix" / "unlisted.txt");
        fs::create_directory_symlink(outside_, Prefix() / "share" / "linked");

        for (const char* name : {"config", "Param.lib", "vpara", "Lang_eng.ini", "temp/job.zint",
                                 "Vendor/a/b/readonly.bin"}) {
            Write(places_.programFolder / name);
        }
        fs::permissions(places_.programFolder / "Vendor" / "a", fs::perms::owner_read | fs::perms::owner_exec);
        fs::create_symlink(outside_ / "sentinel", places_.programFolder / "Vendor" / "link");
        fs::create_directory_symlink(outside_ / "fonts", places_.programFolder / "Fonts");
        Write(places_.programFolder / "drawing.lcx", "the user's own");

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
    WriteManifest({(outside_ / "sentinel").string(), (Prefix() / "lib" / ".." / ".." / "outside" / "sentinel").string(),
                   (Prefix() / "share" / "linked" / "sentinel").string(), "relative/file"});

    const RemovalReport report = RemoveInstalledFiles(places_);
    EXPECT_FALSE(report.refused);
    EXPECT_TRUE(report.stayed.empty()) << report.stayed.front();
    EXPECT_EQ(report.skippedLines.size(), 4u);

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
        {places_.programFolder / "Vendor", false},
        {places_.programFolder / "Fonts", false},
        {places_.programFolder / "temp", false},
        {places_.programFolder / "drawing.lcx", true},
        {places_.desktopFolder / "CutrixV5.desktop", false},
        {places_.desktopFolder / "Other.desktop", true},
        {places_.applicationsFolder / "Cutrix", false},
    };
    for (const Expectation& expected : expectations) {
        EXPECT_EQ(Exists(expected.path), expected.stays) << expected.path;
    }

    const RemovalReport again = RemoveInstalledFiles(places_);
    EXPECT_FALSE(again.refused);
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
        EXPECT_TRUE(report.refused);
        EXPECT_TRUE(Exists(Prefix() / "bin" / "CutrixV5"));
        EXPECT_TRUE(Exists(places_.programFolder / "config"));
        EXPECT_TRUE(Exists(places_.desktopFolder / "CutrixV5.desktop"));
    }
}

TEST(RemovalMessage, SaysSuccessOnlyWhenEverythingWent) {
    struct Case {
        RemovalReport report;
        std::string message;
        int exitCode;
    };
    RemovalReport refused;
    refused.refused = true;
    RemovalReport incomplete;
    incomplete.stayed = {"/opt/cutrix/a", "/opt/cutrix/b"};
    incomplete.skippedLines = {"/etc/passwd"};
    const Case cases[] = {
        {RemovalReport(), "Uninstall success", 0},
        {refused, "No installation of Cutrix was found beside this program: nothing was removed.", 1},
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
    const Case cases[] = {{"/", ""}, {"", ""}, {"Desktop/", ""}, {"/home/user/Desktop/", "/home/user/Desktop/"}};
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
