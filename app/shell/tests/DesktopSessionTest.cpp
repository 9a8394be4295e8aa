// What the program says before it starts in earnest, in the language a first start would speak.
#include "DesktopSession.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "Archive.h"
#include "ConfigFile.h"
#include "LanguageTexts.h"
#include "ProgramFolderNames.h"
#include "SettingsGlobals.h"

namespace {

// Sets LC_ALL (which decides the system's language) for one test, and gives back the environment and
// the chosen language afterwards.
class SystemLocale {
  public:
    explicit SystemLocale(const char* locale) {
        for (std::size_t at = 0; at < kVariables.size(); ++at) {
            const char* value = std::getenv(kVariables[at]);
            saved_[at] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
        setenv("LC_ALL", locale, 1);
    }
    ~SystemLocale() {
        for (std::size_t at = 0; at < kVariables.size(); ++at) {
            if (saved_[at]) {
                setenv(kVariables[at], saved_[at]->c_str(), 1);
            } else {
                unsetenv(kVariables[at]);
            }
        }
        LanguageIndex = language_;
    }
    SystemLocale(const SystemLocale&) = delete;
    SystemLocale& operator=(const SystemLocale&) = delete;

  private:
    static constexpr std::array<const char*, 3> kVariables = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<std::optional<std::string>, 3> saved_;
    std::uint16_t language_ = LanguageIndex;
};

struct LocaleCase {
    const char* locale;
    const char* foreignFolderStart;  // how the refusal of a foreign folder begins
    const char* noDesktopStart;      // how the refusal without a desktop session begins
};

// The foreign folder's refusal was an English text in the code; a start without a desktop session in such
// a folder spoke Chinese on every desktop, the program's language before any is chosen.
TEST(DesktopSessionTest, RefusalsInAForeignFolderSpeakTheSystemsLanguageAndNameTheFolder) {
    const std::filesystem::path folder = "/home/someone";
    for (const LocaleCase& c :
         {LocaleCase{"C.UTF-8", "The folder /home/someone that CUTRIX_HOME names holds files",
                     "Cutrix needs a desktop session"},
          LocaleCase{"zh_CN.UTF-8", "CUTRIX_HOME 指定的文件夹 /home/someone 中有", "Cutrix 需要桌面会话"}}) {
        const SystemLocale locale(c.locale);
        EXPECT_TRUE(ForeignFolderText(folder, {".directory"}).starts_with(c.foreignFolderStart))
            << c.locale << ": " << ForeignFolderText(folder, {".directory"});
        const std::string noDesktop = NoDesktopSessionText({});
        EXPECT_TRUE(noDesktop.starts_with(c.noDesktopStart)) << c.locale << ": " << noDesktop;
    }
}

// The refusal named the folder but none of what it found there: a user whose folder held only a file
// manager's ".directory" could not tell what to move. It names the first few entries, and tells of more.
TEST(DesktopSessionTest, ForeignFolderRefusalNamedNothingItFound) {
    const SystemLocale locale("C.UTF-8");
    const std::filesystem::path folder = "/home/someone";
    EXPECT_NE(ForeignFolderText(folder, {".directory"}).find("(.directory)"), std::string::npos);
    const std::string many = ForeignFolderText(folder, {"a", "b", "c", "d", "e", "temp/0.tmp"});
    EXPECT_NE(many.find("(a, b, c, d, e, ...)"), std::string::npos) << many;
}

// Read before anything registers the connection's own reader, the config's connection block was copied
// from the archive's empty store instead of the file's bytes: a crash in place of the refusal.
TEST(DesktopSessionTest, TheProgramFoldersConfigNamesTheLanguageOfTheRefusal) {
    const SystemLocale locale("zh_CN.UTF-8");
    const std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / "desktop-session-config";
    std::filesystem::create_directories(folder);
    LanguageIndex = kLanguageEnglish;
    platform::Archive config = platform::Archive::ForStoring();
    ASSERT_EQ(SerializeConfig(config), 1);
    ASSERT_TRUE(config.SaveToFile(folder / program_folder::kConfigFile));
    LanguageIndex = kLanguageSimplifiedChinese;

    const std::string refusal = NoDesktopSessionText(folder);
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(refusal.starts_with("Cutrix needs a desktop session")) << refusal;
}

// A start beside links of the user's where the program keeps its own files said nothing of them: the
// settings it could not save through a linked "config" were lost without a word. The start names the
// folder and every such link, and a start without one says nothing.
TEST(DesktopSessionTest, TheStartNamesTheLinksInTheProgramsPlaces) {
    LanguageIndex = kLanguageEnglish;
    WriteDefaultTexts();
    const std::filesystem::path folder = "/home/someone/.local/share/cutrix";
    const std::string text = LinksInFolderText(folder, {"config", "temp/5.tmp"});
    for (const std::string& named : {folder.string(), std::string("config, temp/5.tmp")}) {
        EXPECT_NE(text.find(named), std::string::npos) << text;
    }
    EXPECT_TRUE(LinksInFolderText(folder, {}).empty());
}

}  // namespace
