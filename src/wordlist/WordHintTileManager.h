#pragma once
// The word list panel: the level's words as rows of word entries (word-search levels) or the level's
// quotation as running text with letter cells over its searchable words (quote levels). Rebuilt from
// scratch for every level by SetUp, and again 0.3 s after each screen-size change, from the level
// record, so found words stay found and hinted letters stay revealed.
//
// One build:
//   now       row plan, rows, entries and cells (entries numbered in panel order: the word position)
//   +0.02 s   row fitting: each row pulls entries up from the row below while they fit in pixels,
//             emptied rows are removed, rows are centred by their side paddings
//   +0.12 s   the board re-fits itself (refeshBGContainerWordSize)
//   +1.02 s   word-search rows spread their entries (child force-expand width)
//
// Object tree (WordListTemplates::CreatePanel builds it): the panel's rect with a vertical layout
// group (layoutTileManager) stacking the rows, and a background (bkgCanvasGroup) that ignores layout.
//
// What the panel needs from subsystems that are not linked here is set by the scene as hooks:
//   refeshBGContainerWordSize  the board's RefeshBGContainerWordSize (nothing when unset)
//   earnRewardGold             the controller's EarnRewardGold(total, world position, count) coin flight;
//                              when unset the gold is paid at once with GameManager::UpdateGold(total, true)
//   registerEffectHint         an active hint sparkle that hides itself when done; when unset the scene's
//                              EffectManager::RegisterEffectHint, and without one the panel's own pool of
//                              effectHintPrefab
//
// For the board's flying letters: GetWordHintTile(wordPosition, letterIndex) is the target cell and
// CellWorldPosition(wordPosition, letterIndex) where the letter lands (world units).
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "data/Vector2Int.h"
#include "engine/Math.h"
#include "base/SingletonComponent.h"
#include "ui/Template.h"
#include "wordlist/WordContainer.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace engine

class DeviceScreenChanged;
class LevelData;
struct WordData;
class WordHintContainer;
class WordHintTile;

class WordHintTileManager : public SingletonComponent<WordHintTileManager> {
  public:
    // ---- Fields, in declaration order.
    engine::CanvasGroup* bkgCanvasGroup = nullptr;  // alpha 0 in word-search levels, 1 in quote levels
    std::vector<engine::Image*> imagesColor;        // recoloured per mode
    Vector2Int sizeRowModeNormal{36, 64};           // cell size bounds in word-search levels
    // The larger-text setting (1 as designed): word-search cells and their letters grow by it, and a
    // row takes as many fewer letters, so the rows reflow instead of the letters shrinking back.
    float textScale = 1;
    engine::Color colorBKGNormalMode = engine::Color::White();
    float minHeightQuoteMode = 60;
    int paddingQuoteMode = 20;
    engine::Color colorBKGQuoteMode = engine::Color::White();
    std::vector<WordHintContainer*> wordHintContainersInGame;  // by word position
    std::vector<engine::RectTransform*> rowsContainerInGame;   // top to bottom
    engine::VerticalLayoutGroup* layoutTileManager = nullptr;
    std::vector<engine::RectTransform*> rowsContainer;          // every row made since the last Reset
    std::vector<WordHintContainer*> wordHintContainers;         // every entry made since the last Reset
    std::vector<engine::Label*> textsContainer;                 // every quote label made since the last Reset
    std::vector<std::vector<WordContainer>> wordsContainerRow;  // the row plan
    std::vector<WordContainer> wordsContainerSearch;            // searchable quote positions so far
    engine::RectTransform* rectT = nullptr;                     // the panel's rect (taken at Awake)
    // Characters of a quotation word that are not punctuation. Letters beyond ASCII (é, ñ, ß, ...)
    // count as letters too, so quotations in every language of the game find their words.
    std::regex regexItem{"^[a-zA-Z0-9 ]*$"};
    float rowSpacing = 30;
    std::shared_ptr<LevelData> currentLevel;  // null before the first level
    std::vector<std::function<void()>> actionsGameMode;
    int wordHintIndex = 0;  // the hint booster's next word (index into wordsOnLevel)
    // Word-search levels (scene settings): the greedy rows are evened out (as many rows, the words
    // shared so that the longest row is as short as can be, no row pulled up into another), and the
    // cells grow up to sizeRowModeNormal.y as far as the widest row and the panel's height allow.
    bool balanceRows = false;
    bool fitCellsToRoom = false;
    // Quote levels (scene setting): the quotation's card stays through the win and moves down with
    // the text as the panel slides, so the quotation never stands on the bare background.
    bool keepQuoteCardThroughWin = false;

    // Templates (the prefab container's row, entry, cell, quote label and hint sparkle); the
    // constructor sets WordListTemplates' own, the scene may replace them.
    Template rowContainerPrefab;
    Template wordHintContainerPrefab;
    Template wordHintTilePrefab;
    Template textGameModeLine;
    Template effectHintPrefab;

    // Hooks (see above).
    std::function<void()> refeshBGContainerWordSize;
    std::function<void(int total, engine::Vector2 worldPosition, int count)> earnRewardGold;
    std::function<engine::GameObject*()> registerEffectHint;

    // Reference cell size; the cell templates are drawn at this size and scaled.
    static constexpr float kDefaultSizeWordHint = 40.0f;
    // Delays of a build and of the screen-change rebuild (seconds).
    static constexpr float kFitRowsDelay = 0.02f;
    static constexpr float kRefeshBoardDelay = 0.1f;
    static constexpr float kExpandRowsDelay = 1.0f;
    static constexpr float kQuoteRowSpacingDelay = 0.04f;
    static constexpr float kScreenChangedSetUpDelay = 0.3f;
    static constexpr float kShowFoundWordDelay = 0.1f;

    WordHintTileManager();

    // ---- Building.
    // Builds the panel for GameManager.currentLevelData (the controller has set the row limits).
    void SetUp();
    // Screen-size change: rebuilds the panel 0.3 s later when a level was built.
    void OnScreenChangedStart();
    // textScale, or 1 when it is not a positive number.
    float TextScale() const;
    const std::vector<WordHintContainer*>& GetWordHintContainersInGame() const {
        return wordHintContainersInGame;
    }
    void SetColorGameMode(engine::Color color);
    // Word-search row plan of the level's words.
    void SettingWordNormalMode(const LevelData& data);
    // Quote row plan of the quotation `data`.
    void SettingWordQuoteMode(const std::string& data);
    bool CheckDupplicatieWord(const std::string& wordSearch) const;
    // Pulls entries (labels) up from row i+1 into row i while they fit; returns row i's content width.
    float ConvertWordHintTileInRow(int i, float padding, float spacing);
    // The side padding that centres content of `width` in the panel.
    float CaculatorPaddingRow(float width, float paddingDefault) const;
    engine::RectTransform* RegisterRowContainer();
    WordHintContainer* RegisterWordHintContainer(engine::RectTransform* rowTransform);
    engine::Label* RegisterWordText();
    void Reset();

    // ---- Play.
    // One letter of the entry at `position` has landed: the found presentation 0.1 s later.
    void ShowFoundWord(int position);
    // The first entry whose word is exactly `word`; null when none.
    WordHintContainer* FindWordHintContainer(const std::string& word) const;
    // Reveals one letter for the hint booster; false (nothing saved) when no word can take one.
    bool BoosterWordHintTile();
    void UpdateColor();
    void WinGame();

    // ---- For the board's flying letters.
    // The cell of letter `letterIndex` (as the board spells the word, apostrophes skipped) of the entry
    // at `wordPosition`; null (with an error) when there is none.
    WordHintTile* GetWordHintTile(int wordPosition, int letterIndex) const;
    // Where a letter flying to that cell lands, in world units; nullopt when there is no such cell.
    std::optional<engine::Vector2> CellWorldPosition(int wordPosition, int letterIndex) const;

    // ---- Services the cells use (through the hooks above).
    void EarnRewardGold(int total, engine::Vector2 worldPosition, int count);
    engine::GameObject* RegisterEffectHint();

    // ---- The plans, as pure functions (SettingWordNormalMode and SettingWordQuoteMode use them).
    // Greedy rows in list order: a row closes when the next word would pass `maxLetters` letters or
    // the row already holds `maxWords` words.
    static std::vector<std::vector<WordContainer>> PlanNormalRows(const std::vector<WordData>& words,
                                                                  int maxLetters, int maxWords);
    // The same words in as many rows, each row a run of the list, shared so that the row of most
    // letters (a word's gap counting as `gap` letters) has as few as can be; no row holds more than
    // `maxWords` words.
    static std::vector<std::vector<WordContainer>> BalanceRows(
        const std::vector<std::vector<WordContainer>>& rows, int maxWords, float gap = 1.0f);
    // The quotation's lines: each ends at the first whitespace at or after `maxCharacters` characters.
    static std::vector<std::string> SplitQuoteLines(const std::string& quote, int maxCharacters);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "WordHintTileManager"; }

  private:
    void FitRows(bool quote);
    float RowRoom(float padding) const;
    // The largest cell size at which every planned row fits the panel's width and all rows its height.
    float CellSizeForRoom() const;
    void SpillQuoteRow(int i, float padding);
    void DestroyRow(size_t index);
    bool IsItemCharacter(char32_t cp) const;

    void PlaceQuoteCard(float down);

    bool cardFollowsSlide_ = false;  // the win of a quote level: the card moves with the text
    int slideFrom_ = 0;              // the panel's top padding when the win began
    DeviceScreenChanged* screenWatcher_ = nullptr;
    int screenListener_ = 0;
    std::vector<engine::GameObject*> ownEffectHints_;
};
