#pragma once
// The catalogue of levels: a packaged JSON file of ours ("DataFile/Catalogue", format described in
// assets/CATALOGUE.md) listing, per language index, the language's name, its packs, its normal
// levels and its daily levels, each level with its ID and its two resources:
//
//   {"format":1,"languages":[{"index":0,"name":"ENGLISH",
//     "packs":[{"packName":"Animals","index":0}],
//     "levels":[{"ID":0,"levelFile":"DataFile/Levels/1_English/Normal/0",
//                "infoText":"DataFile/Levels/1_English/Normal/0_Infor"}],
//     "dailyLevels":[...]}]}
//
// Parse checks everything and keeps what is sound, with one error line (naming the catalogue) per
// problem: a language entry without a valid index, or listed twice, is dropped; a pack that is not
// {packName, index} is dropped; a level list ends before its first entry that is malformed or whose
// ID is not its position, so every kept level's ID equals its index (the save keys rely on it).
// The levels' own files are read later, by LevelData::SetUp.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelDataContainer.h"
#include "data/PackDataGroup.h"

class Catalogue {
  public:
    // All by language index; a language the catalogue does not list has an empty name, no packs,
    // no normal level list (nullopt) and no daily levels.
    std::vector<std::string> languageNames;
    std::vector<PackDataGroup> packsDataGroup;
    std::vector<std::optional<LevelDataContainer>> levelsNormal;
    std::vector<LevelDataContainer> levelsDaily;

    static constexpr int kFormat = 1;
    static constexpr int kMaxLanguages = 64;
    static constexpr int kMaxLevelsPerList = 100000;
    static constexpr size_t kMaxBytes = size_t{16} << 20;

    // False (with one error line) when the text is not a catalogue at all; otherwise true with the
    // usable part in `out` (problems inside logged as above).
    static bool Parse(std::string_view text, std::string_view resourceName, Catalogue& out);

    int LanguageCount() const { return static_cast<int>(levelsNormal.size()); }
};
