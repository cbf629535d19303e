#pragma once
// The catalogue of the running game (scene singleton): per language index the packs, the normal
// levels and the daily levels, read from the packaged catalogue "DataFile/Catalogue" when the
// component is created (or at the first call that needs it), and the five extra-word dictionaries.
//
// A missing or malformed catalogue is one error line and a game without levels; problems inside it
// drop only the entries concerned (see Catalogue). A missing or malformed dictionary is one error
// line naming it and an empty word set for that language.
//
// Who calls what: the game controller calls LoadExtraWord(languages.size()) at start-up and reads
// the lists through the getters, passing dataInGame.currentLanguage where a language is needed.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"
#include "data/ExtraWordSet.h"
#include "data/LevelDataContainer.h"
#include "data/PackDataGroup.h"
#include "ui/SingletonComponent.h"

class DataGameContainer : public SingletonComponent<DataGameContainer> {
  public:
    static constexpr int kDictionaryCount = 5;
    static constexpr std::string_view kExtraWordFolder = "DataFile/ExtraWord/";
    static constexpr std::array<std::string_view, kDictionaryCount> kExtraWordNames = {
        "1_English_Extra_Word", "2_Spain_Extra_Word", "3_Portugal_Extra_Word", "4_Germany_Extra_Word",
        "5_France_Extra_Word"};
    static constexpr size_t kMaxDictionaryBytes = size_t{64} << 20;

    // Set before the object becomes active to read another catalogue resource.
    std::string catalogueResource = "DataFile/Catalogue";

    std::vector<PackDataGroup> packsDataGroup;
    std::vector<std::optional<LevelDataContainer>> levelsNormal;  // nullopt: the language has no level list
    std::vector<LevelDataContainer> levelsDaily;
    std::array<ExtraWordSet, kDictionaryCount> extraWords;
    std::vector<std::string> languageNames;  // names the catalogue gives its languages

    void Awake() override;

    // (Re)reads the catalogue resource; false when it is missing or unreadable (lists then empty).
    // Replaces every LevelData: records held from before stay valid but are no longer listed.
    bool LoadCatalogue();
    bool catalogueLoaded() const { return loaded_; }

    // The three lists, by language index.
    const std::vector<PackDataGroup>& GetPacksData();
    const std::vector<std::optional<LevelDataContainer>>& GetAllLevel();
    const std::vector<LevelDataContainer>& GetLevelsDaily();
    // The dictionary of `currentLanguage` (empty for a language without one).
    const ExtraWordSet& GetExtraWords(int currentLanguage) const;
    // True when the language has no normal level list.
    bool IsLevelNull(int languageIndex);
    // The pack group with the most packs (the first of equals); an empty group, with an error
    // line, when there is none.
    const PackDataGroup& MaxPacksDataLength();
    // Empties every dictionary, then loads the one of each language index below languageCount.
    void LoadExtraWord(int languageCount);

    // One language's lists (empty when the language is not listed).
    const std::vector<PackData>& Packs(int language);
    const std::vector<std::shared_ptr<LevelData>>& NormalLevels(int language);
    const std::vector<std::shared_ptr<LevelData>>& DailyLevels(int language);
    // Level `id` of a list; null when there is no such level.
    std::shared_ptr<LevelData> NormalLevel(int language, int id);
    std::shared_ptr<LevelData> DailyLevel(int language, int id);

    // A dictionary text: split on '\n' only, every piece upper-cased (no trimming, empty pieces
    // kept, so "cat\r" stays "CAT\r"). False, leaving `out` empty and the reason in `error`, when
    // the text is not UTF-8 or has too many lines.
    static bool ReadDictionary(std::string_view text, ExtraWordSet& out, std::string* error = nullptr);

  private:
    void EnsureLoaded();

    bool loaded_ = false;
};
