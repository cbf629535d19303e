#pragma once
// One row of the language popup, set up in the scene: what the row shows and which language it picks.
#include <string>

class LanguageItem;

struct LanguageObj {
    std::string name;       // the language's own name, as the player reads it ("Español")
    std::string icon;       // flag sprite, relative to assets/sprites ("flag_es.svg")
    int languageIndex = 0;  // index of the language's entry in the language file and in the progress record
    LanguageItem* languageItem = nullptr;  // the row showing this entry right now, or null
};
