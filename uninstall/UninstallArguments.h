// The uninstaller's command line. It removes nothing unless asked plainly: a word it does not know
// might be a typing error for --help, so it only prints how it is used.
#pragma once

#include <span>
#include <string>

struct UninstallArguments {
    enum class Action {
        kRemove,       // ask (or take --yes as the answer), then remove
        kHelp,         // --help: print the usage, remove nothing, status 0
        kBadArgument,  // print the usage, remove nothing, status 2
    };
    Action action = Action::kRemove;
    bool window = true;      // without --no-window the question and the outcome show in a window
    bool confirmed = false;  // --yes: the question is answered in advance
    // --with-kept-aside: the answer includes the removal of the copies the program kept aside
    bool withKeptAside = false;
    std::string badArgument;
};

inline constexpr int kBadArgumentStatus = 2;

UninstallArguments ParseUninstallArguments(std::span<char* const> arguments);

// What --help prints, in the language of the uninstaller's texts.
std::string UninstallUsage();
// What an argument it does not know prints: the word, then the usage.
std::string BadArgumentMessage(const UninstallArguments& arguments);
