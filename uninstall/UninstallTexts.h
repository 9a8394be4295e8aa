// The uninstaller's texts: the built-in texts of the program's language table, in the language the
// program's first start would speak (the system's). The uninstaller loads no library of the program's
// and reads no language file: it removes both, and it stays after them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The language of the texts from here on (a language index); English until one is chosen.
void ChooseUninstallLanguage(std::uint16_t languageIndex);
// The system's language: LC_ALL, LC_MESSAGES or LANG, as a first start of the program reads it.
std::uint16_t SystemLanguageForUninstall();

// The text of the key in the uninstaller's section, with %1, %2 ... replaced by the arguments in turn.
std::string UninstallText(std::string_view key, std::initializer_list<std::string_view> arguments = {});
