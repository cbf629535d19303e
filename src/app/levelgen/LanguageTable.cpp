/*
 * Keeps the fixed list of languages in one static table, built on first use, and looks entries up
 * in it by their index.
 */
#include "app/levelgen/LanguageTable.h"

namespace levelgen {

const std::vector<LanguageInfo>& LanguageTable::All() {
    // Lives until the program ends, so references and pointers into it stay valid. Rows without a
    // last field get an empty elisions list.
    static const std::vector<LanguageInfo> languages = {
        {0, "en", "ENGLISH", "1_English", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Wise Words"},
        {1, "es", "SPANISH", "2_Spanish", "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ", "Palabras sabias"},
        {2, "pt", "PORTUGUESE", "3_Portuguese", "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÂÃÀÇÉÊÍÓÔÕÚ", "Palavras sábias"},
        {3, "de", "GERMAN", "4_German", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß", "Zitat des Tages"},
        {4,
         "fr",
         "FRENCH",
         "5_French",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ",
         "Belles paroles",
         // l'hiver, d'un, j'ai, m'a, n'est, s'il, t'aime, c'est, qu'on, jusqu'ici, lorsqu'il, ...
         {"L", "D", "J", "M", "N", "S", "T", "C", "QU", "JUSQU", "LORSQU", "PUISQU", "QUOIQU"}},
    };
    return languages;
}

// Compares the index field, not the position in the table, so the rows may be reordered: 3 finds
// German, 5 gives null.
const LanguageInfo* LanguageTable::ByIndex(int index) {
    for (const LanguageInfo& l : All())
        if (l.index == index) return &l;
    return nullptr;
}

}  // namespace levelgen
