// The uninstaller's command line: only the plain request removes; --help and any word it does not know
// print the usage instead.
#include "UninstallArguments.h"

#include <gtest/gtest.h>

#include "SettingsGlobals.h"
#include "UninstallTexts.h"

#include <string>
#include <vector>

namespace {

TEST(UninstallArguments, OnlyThePlainRequestRemoves) {
    using Action = UninstallArguments::Action;
    struct Case {
        std::vector<std::string> words;
        Action action;
        bool window;
        bool confirmed;
        bool withKeptAside = false;
    };
    const Case cases[] = {
        {{}, Action::kRemove, true, false},
        {{"--no-window", "--yes", "--with-kept-aside"}, Action::kRemove, false, true, true},
        {{"--no-window"}, Action::kRemove, false, false},
        {{"--yes", "--no-window"}, Action::kRemove, false, true},
        {{"--yes"}, Action::kRemove, true, true},
        {{"--help"}, Action::kHelp, true, false},
        {{"-h"}, Action::kHelp, true, false},
        {{"--yes", "--no-window", "--help"}, Action::kHelp, false, true},
        {{"--helps"}, Action::kBadArgument, true, false},
        {{"--no-window", "-y"}, Action::kBadArgument, false, false},
        {{"--yes", "uninstall"}, Action::kBadArgument, true, true},
        {{""}, Action::kBadArgument, true, false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        std::vector<std::string> words = c.words;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        const UninstallArguments parsed = ParseUninstallArguments(argv);
        const std::string shown = ::testing::PrintToString(c.words);
        EXPECT_EQ(parsed.action, c.action) << shown;
        EXPECT_EQ(parsed.window, c.window) << shown;
        EXPECT_EQ(parsed.confirmed, c.confirmed) << shown;
        EXPECT_EQ(parsed.withKeptAside, c.withKeptAside) << shown;
        if (c.action == Action::kBadArgument) {
            EXPECT_EQ(parsed.badArgument, c.words.back()) << shown;
        }
    }
}

// The usage and the unknown-argument line were English whatever the desktop spoke, while the question
// and the outcome are the language table's: a Chinese desktop reads them in Chinese, the options' names
// as they must be typed.
TEST(UninstallUsage, TheHelpAndTheUnknownArgumentSpeakTheChosenLanguage) {
    struct Case {
        std::uint16_t language;
        std::string badArgumentLine;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {kLanguageSimplifiedChinese,
         "CutrixRemove：无法识别的参数“--helps”",
         {"用法：CutrixRemove [--no-window] [--yes] [--with-kept-aside]",
          "  --no-window   不显示窗口：列出将删除的内容，仅在加上 --yes 时才删除",
          "  --help        显示此说明，不删除任何内容"}},
        {kLanguageEnglish,
         "CutrixRemove: unknown argument \"--helps\"",
         {"usage: CutrixRemove [--no-window] [--yes] [--with-kept-aside]",
          "  --no-window   no window: prints what would go and removes it only with --yes",
          "  --with-kept-aside  with --yes, removes the copies Cutrix kept aside as well; without it they "
          "stay",
          "  --help        prints this and removes nothing"}},
    };
    for (const Case& c : cases) {
        ChooseUninstallLanguage(c.language);
        const std::string usage = UninstallUsage();
        UninstallArguments bad;
        bad.action = UninstallArguments::Action::kBadArgument;
        bad.badArgument = "--helps";
        const std::string badArgument = BadArgumentMessage(bad);
        ChooseUninstallLanguage(kLanguageEnglish);
        EXPECT_TRUE(usage.starts_with(c.lines.front() + "\n")) << usage;
        for (const std::string& line : c.lines) {
            EXPECT_NE(usage.find(line + "\n"), std::string::npos) << line << " is not a line of:\n" << usage;
        }
        EXPECT_EQ(badArgument, c.badArgumentLine + "\n" + usage);
    }
}

}  // namespace
