#include "BuiltInText.h"

#include <array>
#include <span>

#include "DefaultTexts.h"
#include "SettingsGlobals.h"

std::string_view BuiltInText(std::string_view section, std::string_view key, std::uint16_t languageIndex) {
    for (const std::span<const DefaultText> table : std::array{kMenuTexts, kDialogTexts, kMachineTexts}) {
        for (const DefaultText& entry : table) {
            if (entry.section == section && entry.key == key) {
                return languageIndex == kLanguageSimplifiedChinese ? entry.chinese : entry.english;
            }
        }
    }
    return {};
}
