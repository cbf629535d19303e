#pragma once
// One entry of the language file: the name of the language and its texts (English until read).
#include <string>

#include "localization/LanguageData.h"

struct LanguageInfor {
    std::string name;
    LanguageData languageData;
};
