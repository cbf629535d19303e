#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "board/WordSquareObj.h"
#include "data/LevelDataJson.h"
#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "localization/LanguageController.h"
#include "localization/LanguageData.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

constexpr float kShowFromScale = 0.9f;  // the tip panel's scale as it starts to show

// Without a language controller the texts are a default-built LanguageData. It is static so the
// returned reference stays valid.
const LanguageData& Texts() {
    static const LanguageData english;
    if (!LanguageController::Exists()) return english;
    return LanguageController::Instance()->CurrentTexts();
}

}  // namespace

void TutorialManager::Awake() {
    SingletonComponent<TutorialManager>::Awake();
    if (handObj) {
        handObj->GetOrAddComponent<engine::CanvasGroup>();
        SetHandAlpha(0);
        handObj->SetActive(false);
    }
    if (boardTutorial) boardTutorial->SetLocalScale(0);
}

void TutorialManager::Setup(const std::vector<WordSquareObj*>& words) {
    // 1. Fresh state for this level.
    tipsInfor.clear();
    wordsTutorial = words;
    wordDatas.clear();
    if (GameManager* gm = GameManager::Instance(); gm && gm->currentLevelData)
        wordDatas = gm->currentLevelData->wordsOnLevel;
    if (boardTutorial) boardTutorial->SetLocalScale(1);
    PlacePanel();
    gridWords.clear();
    if (wordDatas.empty()) {
        engine::Log::Error("[TutorialManager] The tutorial level has no words; nothing to teach");
        return;
    }

    // 2. One tip per word: the language's words for the first, the second and every later word, then
    // the word quoted as the language quotes it.
    const LanguageData& texts = Texts();
    for (size_t i = 0; i < wordDatas.size(); ++i) {
        const std::string& lead = i == 0 ? texts.tutorial_1 : i == 1 ? texts.tutorial_2 : texts.tutorial_3;
        sb = lead + " " + engine::Log::Format(texts.tutorialWord, {wordDatas[i].word});
        tipsInfor.push_back(sb);
    }

    // 3. Each word's tiles in letter order (a letter without a tile is skipped).
    for (const WordData& w : wordDatas) {
        std::vector<WordSquareObj*> tiles;
        const int length = static_cast<int>(engine::Utf8::Length(w.word));
        for (int j = 0; j < length; ++j) {
            const int x = w.x + j * w.vertical;
            const int y = w.y + j * w.horizontal;
            for (WordSquareObj* tile : wordsTutorial) {
                if (tile && tile->x == x && tile->y == y) {
                    tiles.push_back(tile);
                    break;
                }
            }
        }
        if (tiles.empty())
            engine::Log::Warning("[TutorialManager] No tile of the word " + w.word + " is on the board");
        gridWords.push_back(std::move(tiles));
    }

    // 4. The first word, shown after a pause.
    currentTutorialIndex = 0;
    ShowTip();
    Timer::StopSchedule(this);
    isUpdate = false;
    Timer::Schedule(this, SHOW_DELAY, [this] {
        VisibleClicked(true);
        PutHandOnFirstLetter();
        isUpdate = true;
        if (handObj) handObj->SetActive(true);
    });
}

void TutorialManager::VisibleClicked(bool visible) {
    if (boardTutorial) {
        StopPanelScale();
        // Fitted again each time it shows: the screen may have changed shape since.
        if (visible) PlacePanel();
        if (visible) {
            // It comes back with a gentle pop from near its size, never growing out of a dot.
            if (boardTutorial->localScale().x < kShowFromScale) boardTutorial->SetLocalScale(kShowFromScale);
            GameManager::ScaleObj(boardTutorial, 1, FADE_TIME);
        } else
            boardTutorial->SetLocalScale(0);
    }
    VisibleHand(visible, visible);
    Timer::StopSchedule(this);
    isUpdate = false;
    if (visible) {
        positionIndex = 1;
        velocity = {};
        isUpdate = true;
        PutHandOnFirstLetter();
    }
}

void TutorialManager::VisibleHand(bool visible, bool animation) {
    if (!handObj) return;
    // The hand keeps a group of its own, so stopping its tweens never takes the group away.
    handObj->GetOrAddComponent<engine::CanvasGroup>();
    // An older fade would go on writing the alpha against the new value or tween.
    UIAnimation::DestroyAllAnimations(handObj);
    const float to = visible ? 1.0f : 0.0f;
    if (!animation) {
        SetHandAlpha(to);
        return;
    }
    if (UIAnimation* fade = UIAnimation::Alpha(handObj, to, FADE_TIME)) fade->Play();
}

void TutorialManager::NextTutorial() {
    VisibleClicked(false);
    // On to the next word in level order that is still to find, coming back round to one skipped
    // before: the player may find the words in any order, and a tip never names a found word.
    const int count = static_cast<int>(wordDatas.size());
    int next = count;
    for (int step = 1; step <= count; ++step) {
        const int k = (currentTutorialIndex + step) % count;
        if (!WordFound(k)) {
            next = k;
            break;
        }
    }
    currentTutorialIndex = next;
    if (currentTutorialIndex >= count) return;
    ShowTip();
    PutHandOnFirstLetter();
    positionIndex = 0;
    Timer::Schedule(this, SHOW_DELAY, [this] {
        isUpdate = true;
        VisibleClicked(true);
    });
}

void TutorialManager::EndTutorial() {
    // Hiding comes first because it cancels the timer from Setup, which would otherwise switch the
    // hand on again.
    VisibleClicked(false);
    if (handObj) handObj->SetActive(false);
}

engine::Vector2 TutorialManager::HandPoint(const WordSquareObj* tile) const {
    const engine::RectTransform* rt = tile->rectTransform();
    const engine::Rect r = rt->rect();
    const engine::Vector2 local =
        r.center() + engine::Vector2{handOffset.x * r.width, handOffset.y * r.height};
    return rt->TransformPoint(local) / rt->UnitsPerWorld();
}

// Empty when no word is current, as before the first tip or past the last, so the index needs no
// check by callers.
std::string TutorialManager::CurrentTip() const {
    if (currentTutorialIndex < 0 || currentTutorialIndex >= static_cast<int>(tipsInfor.size())) return {};
    return tipsInfor[static_cast<size_t>(currentTutorialIndex)];
}

void TutorialManager::Update() {
    if (!isUpdate || !handObj) return;
    WordSquareObj* target = TileOf(currentTutorialIndex, positionIndex);
    if (!target) {
        isUpdate = false;
        return;
    }
    engine::RectTransform* hand = handObj->rectTransform();
    const engine::Vector2 goal = HandPoint(target);
    hand->SetPosition(
        engine::Mathf::SmoothDamp(hand->position(), goal, velocity, smoothTime, engine::Time::deltaTime()));
    if (engine::Vector2::Distance(hand->position(), goal) > ARRIVE_DISTANCE) return;

    ++positionIndex;
    if (positionIndex < static_cast<int>(gridWords[static_cast<size_t>(currentTutorialIndex)].size())) return;
    // The word is traced: fade out, then start again from its first letter.
    VisibleHand(false, true);
    isUpdate = false;
    Timer::Schedule(this, FADE_TIME, [this] {
        PutHandOnFirstLetter();
        positionIndex = 1;
        VisibleHand(true, true);
        isUpdate = true;
    });
}

WordSquareObj* TutorialManager::TileOf(int word, int letter) const {
    if (word < 0 || word >= static_cast<int>(gridWords.size())) return nullptr;
    const auto& tiles = gridWords[static_cast<size_t>(word)];
    if (letter < 0 || letter >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[static_cast<size_t>(letter)];
}

void TutorialManager::PutHandOnFirstLetter() {
    if (!handObj) return;
    WordSquareObj* first = TileOf(currentTutorialIndex, 0);
    if (!first) return;
    handObj->rectTransform()->SetPosition(HandPoint(first));
    // Speed left from the previous trace would otherwise carry into the next move.
    velocity = {};
}

void TutorialManager::ShowTip() {
    if (tipInforText) tipInforText->SetText(CurrentTip());
}

void TutorialManager::PlacePanel() {
    if (!boardTutorial || !boardArea) return;
    const engine::Rect board = boardArea->CanvasBounds();
    engine::RectTransform* parent = boardTutorial->parentRect();
    // Canvas units per local unit of the panel's parent (the panel itself may be scaled to 0 now).
    const engine::Vector2 scale = parent ? parent->lossyScale() : engine::Vector2{1, 1};
    // The sizes below are divided by this scale, so with a zero one the panel keeps its current
    // place.
    if (!(scale.x > 0) || !(scale.y > 0)) return;

    engine::Vector2 size = boardTutorial->sizeDelta();
    if (parent) {
        const float screenWidth = parent->CanvasBounds().width;
        size.x = std::min(panelMaxWidth, screenWidth - 2 * panelSideMargin) / scale.x;
    }
    // Heights and positions are worked out in canvas units, and just the final size is turned into
    // the parent's local units. With the board's top at 1300, both gaps 20 and aboveBoard starting
    // at 1600, bottom is 1320 and the band 260. A maximum height of 200 then gives a panel 200
    // high centred in the band at 1450.
    const float bottom = board.yMax() + panelGap;
    float height = size.y * scale.y;
    float centreY = bottom + height / 2;
    if (aboveBoard) {
        const float band = aboveBoard->CanvasBounds().yMin() - panelTopGap - bottom;
        if (band >= panelMinHeight) {
            height = std::min(band, panelMaxHeight);
            centreY = bottom + band / 2;
        } else {
            // In a band that is too low the panel keeps its minimum height and sits right above
            // the board, even if it then reaches over aboveBoard.
            height = panelMinHeight;
            centreY = bottom + height / 2;
        }
    }
    size.y = height / scale.y;
    boardTutorial->SetSizeDelta(size);
    boardTutorial->SetCanvasPosition({board.center().x, centreY});
}

void TutorialManager::SetHandAlpha(float alpha) {
    if (!handObj) return;
    handObj->GetOrAddComponent<engine::CanvasGroup>()->alpha = alpha;
}

// Each axis has its own tween, so both must stop or the panel would keep stretching along one.
// boardTutorial must be set, as the caller checks.
void TutorialManager::StopPanelScale() {
    for (UIAnimation::Type type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY})
        if (UIAnimation* a = UIAnimation::GetAnimation(boardTutorial->gameObject(), type)) a->Stop();
}

bool TutorialManager::WordFound(int k) const {
    if (k < 0 || k >= static_cast<int>(wordDatas.size())) return false;
    GameManager* gm = GameManager::Exists() ? GameManager::instance : nullptr;
    if (!gm || !gm->currentLevelData) return false;
    const std::string& word = wordDatas[static_cast<size_t>(k)].word;
    // The controller tells the tutorial of a found word before it marks the word's record, so the
    // selection being accepted counts as found too: the first open record it spells.
    const std::string selected = gm->selectedWord;
    bool selectionTaken = selected.empty();
    for (const WordData& w : gm->currentLevelData->wordsOnLevel) {
        const bool spellsSelection =
            !selectionTaken && !w.completed && LevelDataJson::SearchText(w.word) == selected;
        if (spellsSelection) selectionTaken = true;
        if (w.word == word) return w.completed || spellsSelection;
    }
    return false;
}
