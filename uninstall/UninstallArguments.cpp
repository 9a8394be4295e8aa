#include "UninstallArguments.h"

#include <string_view>

UninstallArguments ParseUninstallArguments(std::span<char* const> arguments) {
    UninstallArguments parsed;
    for (const char* argument : arguments) {
        const std::string_view word(argument);
        if (word == "--no-window") {
            parsed.window = false;
        } else if (word == "--yes") {
            parsed.confirmed = true;
        } else if (word == "--help" || word == "-h") {
            parsed.action = UninstallArguments::Action::kHelp;
            return parsed;
        } else {
            parsed.action = UninstallArguments::Action::kBadArgument;
            parsed.badArgument = word;
            return parsed;
        }
    }
    return parsed;
}

std::string UninstallUsage() {
    return "usage: CutrixRemove [--no-window] [--yes]\n"
           "Removes the installation of Cutrix this program belongs to, and what Cutrix wrote into its\n"
           "program folder ($CUTRIX_HOME, else ~/.local/share/cutrix); nothing else.\n"
           "  (no option)   asks in a window before it removes anything\n"
           "  --no-window   no window: prints what would go and removes it only with --yes\n"
           "  --yes         the answer to the question, given in advance\n"
           "  --help        prints this and removes nothing\n"
           "Status: 0 when everything went, 1 when it refused, was not asked to remove, or something\n"
           "stayed, 2 for an argument it does not know (nothing is removed).\n";
}
