#pragma once
// The languages the game ships, in the order of the game's language list: their content folder,
// the folder of their built levels, the letters of their boards and the name of a daily level.
// German keeps ß as the letter ß on the upper-case board (the game upper-cases letter by letter and
// leaves ß as it is), so STRAßE is placed as S-T-R-A-ß-E.
#include <string>
#include <vector>

namespace levelgen {

struct LanguageInfo {
    int index = 0;         // position in the game's language list
    std::string code;      // content/<code>/
    std::string name;      // the catalogue's name of the language
    std::string folder;    // DataFile/Levels/<folder>/
    std::string alphabet;  // letters allowed in words and on the board
    // Line 0 of a daily level's info text. A daily level shows its name with the last letter made an
    // "s" (the name of a daily level is read as a plural), so these names end in "s" already.
    std::string dailyName;
    // Articles and pronouns the language elides before an apostrophe (upper case, without it): in a
    // quotation they stay text and only the word after the apostrophe is searched.
    std::vector<std::string> elisions;
};

class LanguageTable {
  public:
    static const std::vector<LanguageInfo>& All();
    // Null when no language has that index.
    static const LanguageInfo* ByIndex(int index);
};

}  // namespace levelgen
