// The machine settings windows' texts from the language tables, as Qt strings.
#pragma once

#include "LanguageTexts.h"

#include <QString>

inline QString MachineText(const char* section, const char* key) {
    return QString::fromStdString(GetLangText(section, key));
}
