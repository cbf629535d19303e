#pragma once
// The catalogue of the running game (scene singleton): per language index the packs, the normal
// levels and the daily levels, read from the packaged catalogue "DataFile/Catalogue" when the
// component is created (or at the first call that needs it), and the five extra-word dictionaries.
//
// A missing or malformed catalogue is one error line and a game without levels; problems inside it
// drop only the entries concerned (see Catalogue). A missing or malformed dictionary is one error
// line naming it and an empty word set for that language.
//
// Who calls what: the game controller calls LoadExtraWord(languages.size(), currentLanguage) at
// start-up, which reads only the current language's dictionary (on a worker thread, while the first
// frames draw), and PrepareExtraWord(language) when the language changes, which reads that one the
// same way; it reads the lists through the
// getters, passing dataInGame.currentLanguage where a language is needed.
//
// The worker thread touches nothing but its own word set: the set is handed over on the main thread,
// at the component's next Update (waiting for the read's last milliseconds if need be, so that the
// words and any error line arrive at the same frame on every run) or at the first GetExtraWords of its
// language before that. Errors of a load are logged when it is handed over.
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Catalogue.h"
#include "data/ExtraWordSet.h"
#include "data/LevelDataContainer.h"
#include "data/PackDataGroup.h"
#include "base/SingletonComponent.h"

namespace engine {
class Resources;
}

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
    // The dictionary of `currentLanguage` (empty for a language without one): a load still running is
    // waited for, and a dictionary of the language list never asked for is read at once.
    const ExtraWordSet& GetExtraWords(int currentLanguage);
    // True when the language has no normal level list.
    bool IsLevelNull(int languageIndex);
    // The pack group with the most packs (the first of equals); an empty group, with an error
    // line, when there is none.
    const PackDataGroup& MaxPacksDataLength();
    // Empties every dictionary, then loads the one of each language index below languageCount.
    void LoadExtraWord(int languageCount);
    // Start-up: empties every dictionary and starts reading only the one of currentLanguage (of the
    // languageCount languages) on the worker thread; the others are read when first asked for
    // (PrepareExtraWord, GetExtraWords).
    void LoadExtraWord(int languageCount, int currentLanguage);
    // Starts reading the dictionary of `language` on a worker thread, unless it is in memory, being
    // read, or not one of the language list's.
    void PrepareExtraWord(int language);
    // True when the dictionary of `language` has been read and handed over.
    bool ExtraWordLoaded(int language) const;
    // True while the dictionary of `language` is being read on the worker thread.
    bool ExtraWordLoading(int language) const;
    // Hands over the dictionaries read on the worker thread.
    void Update() override;
    void OnDestroy() override;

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
    struct DictionaryLoad {
        ExtraWordSet words;
        std::string error;  // the error line to log, empty when the dictionary was read
    };
    // Reads dictionary j with `resources`; touches nothing else, so it may run on another thread.
    static DictionaryLoad ReadExtraWord(const engine::Resources& resources, int j);
    void HandOver(int j, DictionaryLoad load);
    void LoadNow(int j);
    void WaitForLoads();

    bool loaded_ = false;
    int dictionaryLanguages_ = 0;  // languages of the list that have a dictionary to read
    std::array<bool, kDictionaryCount> dictionaryRead_{};
    std::array<std::future<DictionaryLoad>, kDictionaryCount> pending_;
};
