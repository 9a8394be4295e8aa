// The uninstaller's command line: only the plain request removes; --help and any word it does not know
// print the usage instead.
#include "UninstallArguments.h"

#include <gtest/gtest.h>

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
    };
    const Case cases[] = {
        {{}, Action::kRemove, true, false},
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
        if (c.action == Action::kBadArgument) {
            EXPECT_EQ(parsed.badArgument, c.words.back()) << shown;
        }
    }
}

}  // namespace
