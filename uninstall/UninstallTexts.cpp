#include "UninstallTexts.h"

#include <cctype>
#include <vector>

#include "BuiltInText.h"
#include "SettingsGlobals.h"
#include "SystemLanguage.h"

namespace {

constexpr std::string_view kSection = "UninstallMsg";

std::uint16_t chosenLanguage = kLanguageEnglish;

}  // namespace

void ChooseUninstallLanguage(std::uint16_t languageIndex) {
    chosenLanguage = languageIndex;
}

std::uint16_t SystemLanguageForUninstall() {
    return LanguageOfLocale(SystemMessagesLocale());
}

std::string UninstallText(std::string_view key, std::initializer_list<std::string_view> arguments) {
    const std::string_view text = BuiltInText(kSection, key, chosenLanguage);
    const std::vector<std::string_view> values(arguments);
    std::string filled;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool mark = text[at] == '%' && at + 1 < text.size() &&
                          std::isdigit(static_cast<unsigned char>(text[at + 1])) != 0 && text[at + 1] != '0';
        const std::size_t index = mark ? static_cast<std::size_t>(text[at + 1] - '1') : values.size();
        if (index < values.size()) {
            filled += values[index];
            ++at;
        } else {
            filled += text[at];
        }
    }
    return filled;
}
