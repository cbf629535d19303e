#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "board/WordSquareObj.h"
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
#include "ui/Timer.h"
#include "ui/UIAnimation.h"

namespace {

constexpr float kShowFromScale = 0.9f;  // the tip panel's scale as it starts to show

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

std::string TutorialManager::ContinueWordText() const {
    int language = LanguageController::Exists() ? LanguageController::Instance()->CurrentLanguage() : 0;
    if (language >= 0 && language < static_cast<int>(continueWordTexts.size()) &&
        !continueWordTexts[static_cast<size_t>(language)].empty())
        return continueWordTexts[static_cast<size_t>(language)];
    return CONTINUE_WORD_DEFAULT;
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

    // 2. One tip per word.
    const LanguageData& texts = Texts();
    for (size_t i = 0; i < wordDatas.size(); ++i) {
        const std::string& word = wordDatas[i].word;
        if (i == 0)
            sb = texts.tutorial_1 + " '" + word + "'";
        else if (i == 1)
            sb = texts.tutorial_2 + " '" + word + "'";
        else
            sb = ContinueWordText() + " '" + word + "'";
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
    ++currentTutorialIndex;
    if (currentTutorialIndex >= static_cast<int>(wordDatas.size())) return;
    ShowTip();
    PutHandOnFirstLetter();
    positionIndex = 0;
    Timer::Schedule(this, SHOW_DELAY, [this] {
        isUpdate = true;
        VisibleClicked(true);
    });
}

void TutorialManager::EndTutorial() {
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
    if (!(scale.x > 0) || !(scale.y > 0)) return;

    engine::Vector2 size = boardTutorial->sizeDelta();
    if (parent) {
        const float screenWidth = parent->CanvasBounds().width;
        size.x = std::min(panelMaxWidth, screenWidth - 2 * panelSideMargin) / scale.x;
    }
    const float bottom = board.yMax() + panelGap;
    float height = size.y * scale.y;
    float centreY = bottom + height / 2;
    if (aboveBoard) {
        const float band = aboveBoard->CanvasBounds().yMin() - panelTopGap - bottom;
        if (band >= panelMinHeight) {
            height = std::min(band, panelMaxHeight);
            centreY = bottom + band / 2;
        } else {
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

void TutorialManager::StopPanelScale() {
    for (UIAnimation::Type type : {UIAnimation::Type::ScaleX, UIAnimation::Type::ScaleY})
        if (UIAnimation* a = UIAnimation::GetAnimation(boardTutorial->gameObject(), type)) a->Stop();
}
