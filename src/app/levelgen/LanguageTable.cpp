#include "app/levelgen/LanguageTable.h"

namespace levelgen {

const std::vector<LanguageInfo>& LanguageTable::All() {
    static const std::vector<LanguageInfo> languages = {
        {0, "en", "ENGLISH", "1_English", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Daily Puzzle"},
        {1, "es", "SPANISH", "2_Spanish", "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ", "Reto diario"},
        {2, "pt", "PORTUGUESE", "3_Portuguese", "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÂÃÀÇÉÊÍÓÔÕÚ", "Desafio diário"},
        {3, "de", "GERMAN", "4_German", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß", "Tägliches Rätsel"},
        {4, "fr", "FRENCH", "5_French", "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ", "Défi du jour"},
    };
    return languages;
}

std::string LanguageInfo::Filler() const {
    const std::string basic = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return basic + basic + basic + alphabet;
}

const LanguageInfo* LanguageTable::ByIndex(int index) {
    for (const LanguageInfo& l : All())
        if (l.index == index) return &l;
    return nullptr;
}

}  // namespace levelgen
