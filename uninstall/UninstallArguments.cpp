#include "UninstallArguments.h"

#include <string_view>

#include "UninstallTexts.h"

UninstallArguments ParseUninstallArguments(std::span<char* const> arguments) {
    UninstallArguments parsed;
    for (const char* argument : arguments) {
        const std::string_view word(argument);
        if (word == "--no-window") {
            parsed.window = false;
        } else if (word == "--yes") {
            parsed.confirmed = true;
        } else if (word == "--with-kept-aside") {
            parsed.withKeptAside = true;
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
    // One text a line, so that no translation is cut mid-sentence; the options stand indented.
    struct Line {
        std::string_view key;
        bool indented;
    };
    constexpr Line kLines[] = {{"HelpUsage", false},   {"HelpWhat", false},  {"HelpNoOption", true},
                               {"HelpNoWindow", true}, {"HelpYes", true},    {"HelpWithAside", true},
                               {"HelpHelp", true},     {"HelpStatus", false}};
    // The synopsis is what is typed, the same in every language; it is no text of the table, whose
    // files would take its brackets for a section.
    constexpr std::string_view kSynopsis = "CutrixRemove [--no-window] [--yes] [--with-kept-aside]";
    std::string usage;
    for (const Line& line : kLines) {
        usage += (line.indented ? "  " : "") + UninstallText(line.key, {kSynopsis}) + "\n";
    }
    return usage;
}

std::string BadArgumentMessage(const UninstallArguments& arguments) {
    return UninstallText("UnknownArgument", {arguments.badArgument}) + "\n" + UninstallUsage();
}
