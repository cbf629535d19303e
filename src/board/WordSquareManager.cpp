#include "board/WordSquareManager.h"

#include <algorithm>
#include <cmath>

#include "board/WordSquareObj.h"
#include "data/LevelData.h"
#include "data/LevelDataJson.h"
#include "engine/Animation.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/LayoutRebuilder.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Utf8.h"
#include "game/GameManager.h"
#include "ui/DeviceScreenChanged.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "base/Timer.h"
#include "ui/UIAnimation.h"

namespace {

constexpr float kPulseTime = 0.18f;  // each half of a found word's flash

int Sign(int v) {
    return (v > 0) - (v < 0);
}

bool Contains(const std::vector<WordSquareObj*>& list, const WordSquareObj* tile) {
    return std::find(list.begin(), list.end(), tile) != list.end();
}

// Removes every occurrence and keeps the order of the rest; a tile that is not in the list changes
// nothing.
void Erase(std::vector<WordSquareObj*>& list, const WordSquareObj* tile) {
    list.erase(std::remove(list.begin(), list.end(), tile), list.end());
}

std::string TileName(int x, int y) {
    return "tile_" + std::to_string(x) + "_" + std::to_string(y);
}

// The first word of the level that has a letter on `cell`; null when none has.
const WordData* WordAt(const LevelData& level, const Vector2Int& cell) {
    for (const WordData& word : level.wordsOnLevel) {
        const long long length =
            static_cast<long long>(engine::Utf8::Length(LevelDataJson::SearchText(word.word)));
        for (long long k = 0; k < length; ++k)
            if (word.x + k * word.vertical == cell.x && word.y + k * word.horizontal == cell.y) return &word;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void WordSquareManager::Awake() {
    SingletonComponent<WordSquareManager>::Awake();
    rectT = rectTransform();
}

void WordSquareManager::Start() {
    if (GameManager* gm = Controller()) {
        // The controller is kept beside the listener id so that OnDestroy can tell whether the
        // instance alive then is the one that issued the id.
        backHomeSource_ = gm;
        backHomeListener_ = gm->BackHome.AddListener([this] { BackHome(); });
    }
    if (DeviceScreenChanged* watcher = DeviceScreenChanged::instance)
        screenListener_ = watcher->OnScreenChangedUpdate.AddListener([this] { OnScreenChangedUpdate(); });
}

void WordSquareManager::OnDestroy() {
    // The board lives as long as the scene; one that goes first leaves the notices it listened to.
    if (backHomeListener_ && GameManager::Exists() && GameManager::instance == backHomeSource_)
        backHomeSource_->BackHome.RemoveListener(backHomeListener_);
    if (screenListener_ && DeviceScreenChanged::instance)
        DeviceScreenChanged::instance->OnScreenChangedUpdate.RemoveListener(screenListener_);
    // Zero stands for "not registered", as the tests above read it.
    backHomeListener_ = screenListener_ = 0;
    backHomeSource_ = nullptr;
    SingletonComponent<WordSquareManager>::OnDestroy();
}

// Searches the scene when no instance is registered yet, and asks for Instance() only after the
// search has found one. The result can be null, so callers test it.
GameManager* WordSquareManager::Controller() const {
    if (GameManager::Exists()) return GameManager::instance;
    if (engine::Engine* e = engine::Engine::Current())
        if (e->scene().FindObjectOfType<GameManager>(true)) return GameManager::Instance();
    return nullptr;
}

int WordSquareManager::Language() const {
    GameManager* gm = Controller();
    return gm ? gm->dataInGame.currentLanguage : 0;
}

bool WordSquareManager::IsTutorial() const {
    GameManager* gm = Controller();
    return gm && gm->gameMode == GameMode::TUTORIAL;
}

int WordSquareManager::DrawIndex(int count) {
    return engine::Random::Range(0, count - 1);
}

engine::Color WordSquareManager::HighLightColor(int index) const {
    if (index >= 0 && index < static_cast<int>(highLightColors.size()))
        return highLightColors[static_cast<size_t>(index)];
    return engine::Color::White();
}

void WordSquareManager::SetHighLightColors(std::vector<engine::Color> colours) {
    const std::vector<engine::Color> old = std::move(highLightColors);
    highLightColors = std::move(colours);
    // The new colour of a colour of the old list (one that is in neither list stays).
    auto follow = [&](engine::Color c) {
        for (size_t i = 0; i < old.size() && i < highLightColors.size(); ++i)
            if (old[i].r == c.r && old[i].g == c.g && old[i].b == c.b)
                return highLightColors[i].WithAlpha(c.a);
        return c;
    };
    for (engine::Image* capsule : highLightObjs)
        if (capsule) capsule->SetColor(follow(capsule->color()));
    for (WordSquareObj* tile : wordSquareObjs)
        if (tile && tile->ColorIndex >= 0 && tile->hintImage)
            tile->hintImage->SetColor(HighLightColor(tile->ColorIndex));
    CurrentHighLightColor = follow(CurrentHighLightColor);
    if (GameManager* gm = Controller()) gm->ColorCurrentSelect = follow(gm->ColorCurrentSelect);
}

int WordSquareManager::GridWidth() const {
    return currentLevelData ? currentLevelData->gridWidth : 0;
}

// The first index is the row x, the second the column y. Null means a cell off the board or a slot
// not filled yet, and callers use it as their bounds check.
WordSquareObj* WordSquareManager::TileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(gridWordsSquare.size())) return nullptr;
    const auto& row = gridWordsSquare[static_cast<size_t>(x)];
    if (y >= static_cast<int>(row.size())) return nullptr;
    return row[static_cast<size_t>(y)];
}

void WordSquareManager::PlaySound(const std::string& name) const {
    if (hooks.soundPlayOneShot)
        hooks.soundPlayOneShot(name);
    else if (SoundManager::Exists())
        SoundManager::instance->SoundPlayOneShot(name);
}

// ---------------------------------------------------------------------------------------------
// Building

void WordSquareManager::SetUp() {
    Reset();
    wordsDictionary.clear();
    GameManager* gm = Controller();
    if (!gm || !gm->currentLevelData) {
        engine::Log::Error("[WordSquareManager] SetUp without a level to play: the board stays empty");
        return;
    }
    const std::shared_ptr<LevelData>& level = gm->currentLevelData;
    const int w = level->gridWidth;
    bool square = w > 0 && static_cast<int>(level->gridCharacters.size()) == w;
    for (const auto& row : level->gridCharacters) square = square && static_cast<int>(row.size()) == w;
    if (!square) {
        engine::Log::Error("[WordSquareManager] Level " + std::to_string(level->ID) + " has no board of " +
                           std::to_string(w) + " x " + std::to_string(w) + " letters: the board stays empty");
        currentLevelData.reset();
        return;
    }
    if (highLightColors.empty())
        engine::Log::Error("[WordSquareManager] No highlight colours: capsules are white");
    currentLevelData = level;
    numWordDrop = engine::Mathf::RoundToInt(static_cast<float>(w) * 0.25f);
    numWordDropBooster = engine::Mathf::RoundToInt(static_cast<float>(w) * 0.5f);
    if (hooks.visibleButtonAction) hooks.visibleButtonAction(false);
    if (rectT) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rectT);
        width = rectT->rect().width;
    }
    RefeshBGContainerWordSize();
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Error("[WordSquareManager] SetUp on an inactive board: nothing is built");
        return;
    }
    createLevelRoutine_ = StartRoutine(CreateLevel());
}

void WordSquareManager::Reset() {
    // A build still waiting to restore the words would draw them on hidden tiles.
    if (createLevelRoutine_) StopRoutine(createLevelRoutine_);
    createLevelRoutine_ = 0;
    WordSquareSelected = nullptr;
    wordSquareObjsWrongInGame.clear();
    wordSquareObjsCorrectInGame.clear();
    for (WordSquareObj* tile : wordSquareObjs) tile->gameObject()->SetActive(false);
    for (engine::Image* capsule : highLightObjs) capsule->gameObject()->SetActive(false);
    capsuleEnds_.clear();
    // A drag that outlives its board ends here (its tiles are gone); the next board's cursor starts at
    // its centre.
    EndSelection();
    ShowCursor(false);
    cursorX_ = cursorY_ = -1;
    WordSquareSelectedStart = nullptr;
    currentHighLight = nullptr;
}

void WordSquareManager::BackHome() {
    // Cancels the win check that CreateLevel schedules with this board as its key, so that it does
    // not run after the player has left.
    Timer::StopSchedule(this);
    Reset();
}

WordSquareObj* WordSquareManager::RegisterWordSquare() {
    for (WordSquareObj* tile : wordSquareObjs) {
        if (!tile->gameObject()->activeSelf()) {
            tile->gameObject()->SetActive(true);
            return tile;
        }
    }
    if (!wordSquareObjPrefab || !wordSquareContainer) {
        engine::Log::Error("[WordSquareManager] No tile template or tile container");
        return nullptr;
    }
    engine::GameObject* object = wordSquareObjPrefab(wordSquareContainer->gameObject());
    WordSquareObj* tile = object ? object->GetComponent<WordSquareObj>() : nullptr;
    if (!tile) {
        engine::Log::Error("[WordSquareManager] The tile template made no WordSquareObj");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    object->SetActive(true);
    if (object->parent() != wordSquareContainer->gameObject())
        object->SetParent(wordSquareContainer->gameObject());
    object->SetAsLastSibling();
    wordSquareObjs.push_back(tile);
    return tile;
}

engine::Image* WordSquareManager::RegisterHighLight(engine::Color colour) {
    if (GameManager* gm = Controller()) gm->ColorCurrentSelect = colour;
    for (engine::Image* capsule : highLightObjs) {
        if (!capsule->gameObject()->activeSelf()) {
            capsule->SetColor(colour);
            return capsule;
        }
    }
    if (!highLightImage || !highLightsContainer) {
        engine::Log::Error("[WordSquareManager] No capsule template or capsule container");
        return nullptr;
    }
    engine::GameObject* object = highLightImage(highLightsContainer->gameObject());
    engine::Image* capsule = object ? object->GetComponent<engine::Image>() : nullptr;
    if (!capsule) {
        engine::Log::Error("[WordSquareManager] The capsule template made no Image");
        if (object) engine::GameObject::Destroy(object);
        return nullptr;
    }
    if (object->parent() != highLightsContainer->gameObject())
        object->SetParent(highLightsContainer->gameObject());
    capsule->type = engine::ImageType::Sliced;
    highLightObjs.push_back(capsule);
    capsule->SetColor(colour);
    object->SetActive(false);
    return capsule;
}

engine::Routine WordSquareManager::CreateLevel() {
    // The level is held for the whole build, whatever the controller does meanwhile.
    const std::shared_ptr<LevelData> level = currentLevelData;
    if (!level) co_return;
    const int w = level->gridWidth;

    // 1. The tiles, row by row, in pool order (the grid places them in that order).
    gridWordsSquare.assign(static_cast<size_t>(w),
                           std::vector<WordSquareObj*>(static_cast<size_t>(w), nullptr));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < w; ++y) {
            WordSquareObj* tile = RegisterWordSquare();
            if (!tile) co_return;
            tile->SetUp(level->gridCharacters[static_cast<size_t>(x)][static_cast<size_t>(y)], x, y);
            tile->gameObject()->name = TileName(x, y);
            gridWordsSquare[static_cast<size_t>(x)][static_cast<size_t>(y)] = tile;
            wordSquareObjsWrongInGame.push_back(tile);
        }
    }
    // 2. Cells dropped earlier are empty and cannot be selected; they are filler no more (a throw
    // never picks them again). Only filler is ever thrown: a letter of a word stays (one still to find
    // could never be found; the stored record is checked when it is read already).
    std::erase_if(level->wordsDropPosition, [&](const Vector2Int& cell) {
        const WordData* word = WordAt(*level, cell);
        if (!word) return false;
        engine::Log::Error("[WordSquareManager] Level " + std::to_string(level->ID) + ": the dropped cell (" +
                           std::to_string(cell.x) + "," + std::to_string(cell.y) + ") holds a letter of \"" +
                           engine::Utf8::Sanitize(word->word) + "\"; the letter stays");
        return true;
    });
    for (const Vector2Int& cell : level->wordsDropPosition) {
        if (WordSquareObj* tile = TileAt(cell.x, cell.y)) {
            tile->SetClicked(false);
            tile->SetHole(true);  // as it looked once its letter had fallen
            Erase(wordSquareObjsWrongInGame, tile);
        }
    }

    // 3. The grid lays the tiles out before the words are drawn on them.
    co_await engine::Wait(RESTORE_DELAY);
    if (level != currentLevelData) co_return;

    // 4. The words: bookkeeping, marks, and the capsules of found words.
    for (const WordData& word : level->wordsOnLevel) {
        const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(word.word)));
        WordSquareObj* start = TileAt(word.x, word.y);
        WordSquareObj* end =
            TileAt(word.x + word.vertical * (length - 1), word.y + word.horizontal * (length - 1));
        if (length <= 0 || !start || !end) {
            engine::Log::Error("[WordSquareManager] Level " + std::to_string(level->ID) + ": the word \"" +
                               word.word + "\" does not lie on the board");
            continue;
        }
        if (word.firstLetterShow && !word.completed) {
            // A stored colour is one of the palette's, whatever the record says (999 is no white mark).
            const int last = std::max(static_cast<int>(highLightColors.size()) - 1, 0);
            const int colour = std::clamp(word.colorIndex, 0, last);
            start->ShowHint(colour, HighLightColor(colour), false);
        }
        WordSquareSelectedStart = start;
        if (word.vertical == 0 && word.horizontal != 0)
            prevSelectedType = SelectedType::Vertical;
        else if (word.horizontal == 0 && word.vertical != 0)
            prevSelectedType = SelectedType::Horizontal;
        else
            prevSelectedType = SelectedType::Diagonal;
        ResetWordSelectedContainer(end, nullptr, true);
        for (int k = 0; k < length; ++k)
            if (WordSquareObj* tile = TileAt(word.x + k * word.vertical, word.y + k * word.horizontal))
                AddDictionaryWord(word.word, tile);
        for (WordSquareObj* tile : wordSquareSelectedContainer) {
            Erase(wordSquareObjsWrongInGame, tile);
            if (!Contains(wordSquareObjsCorrectInGame, tile)) wordSquareObjsCorrectInGame.push_back(tile);
        }
        if (word.completed) {
            for (WordSquareObj* tile : wordSquareSelectedContainer) {
                tile->SetTextColor(true);
                tile->SetOnCapsule(true);
            }
            int index = DrawIndex(static_cast<int>(highLightColors.size()));
            // The capsule keeps the colour it had when the word was found, when its record knows it.
            if (word.capsuleColorIndex >= 0 &&
                word.capsuleColorIndex < static_cast<int>(highLightColors.size()))
                index = word.capsuleColorIndex;
            currentHighLight = RegisterHighLight(HighLightColor(index));
            UpdateLineHighLight(start, end);
        }
    }
    // 5. A level completed before the game was closed finishes on its own.
    Timer::Schedule(this, WIN_CHECK_DELAY, [this] {
        if (hooks.winGame) hooks.winGame();
    });
    // 6. Ready for play.
    wordSquareSelectedContainer.clear();
    prevSelectedType = SelectedType::None;
    if (hooks.visibleButtonAction) hooks.visibleButtonAction(true);
    // 7. The tutorial points at the tiles of the words.
    if (IsTutorial() && hooks.tutorialSetup) hooks.tutorialSetup(wordSquareObjsCorrectInGame);
}

void WordSquareManager::PulseFoundWord(const std::string& recordWord) {
    if (!currentLevelData) return;
    for (const WordData& w : currentLevelData->wordsOnLevel) {
        if (!w.completed || w.word != recordWord) continue;
        const int length = static_cast<int>(engine::Utf8::Length(LevelDataJson::SearchText(w.word)));
        WordSquareObj* start = TileAt(w.x, w.y);
        WordSquareObj* end = TileAt(w.x + w.vertical * (length - 1), w.y + w.horizontal * (length - 1));
        for (int k = 0; k < length; ++k)
            if (WordSquareObj* tile = TileAt(w.x + k * w.vertical, w.y + k * w.horizontal))
                tile->ClickAnimation(true);
        for (const CapsuleEnds& e : capsuleEnds_) {
            const bool here = (e.start == start && e.end == end) || (e.start == end && e.end == start);
            if (!here || !e.capsule->gameObject()->activeInHierarchy()) continue;
            engine::GameObject* capsule = e.capsule->gameObject();
            auto* group = capsule->GetComponent<engine::CanvasGroup>();
            const float rest = group ? group->alpha : 1.0f;
            if (UIAnimation* a = UIAnimation::Alpha(capsule, rest, 0.45f, kPulseTime)) a->Play();
            Timer::Schedule(this, kPulseTime, [this, id = capsule->id(), rest] {
                engine::GameObject* o = scene() ? scene()->ObjectById(id) : nullptr;
                if (o && !o->IsDestroyed())
                    if (UIAnimation* a = UIAnimation::Alpha(o, 0.45f, rest, kPulseTime)) a->Play();
            });
        }
        return;
    }
}

// Connect counts the words that use the tile: a crossing of two words has 2.
// UpdateDataWhenSelectWrongPosition relies on this count to tell when a tile becomes filler.
void WordSquareManager::AddDictionaryWord(const std::string& word, WordSquareObj* tile) {
    wordsDictionary[word].push_back(tile);
    ++tile->Connect;
}

void WordSquareManager::RefeshBGContainerWordSize() {
    const int gw = GridWidth();
    if (!gridLayout || !rectT || gw <= 0) return;
    const engine::Rect area = rectT->rect();
    const float m = std::min(area.width, area.height);
    const float f = std::floor(m);
    const float W = width;
    const float B = W / 1.055f;
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    const float R = std::min(sw, sh) > 0 ? std::max(sw, sh) / std::min(sw, sh) : 1.0f;
    const engine::RectOffset& p = gridLayout->padding;
    const engine::Vector2 s = gridLayout->spacing;

    gridLayout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    gridLayout->constraintCount = gw;
    float cell = std::min(m, B) / static_cast<float>(gw) - static_cast<float>((p.left + p.right) / 10) -
                 static_cast<float>((p.top + p.bottom) / 10) - (s.x + s.y) / 10.0f;
    // The tiles leave room for the frame within the board's area (a short area, above a banner, would
    // otherwise take them to its edges).
    if (minFrameMargin > 0) {
        const float room = (m - 2 * minFrameMargin - s.x * static_cast<float>(gw - 1) -
                            static_cast<float>(p.left + p.right)) /
                           static_cast<float>(gw);
        if (room > 0) cell = std::min(cell, room);
    }
    gridLayout->cellSize = {cell, cell};
    gridLayout->SetDirty();
    currentWordSquareSize = cell;

    const float adjust = R <= 1.5f ? 20.0f : (W / 1.03f > f ? 10.0f : -40.0f);
    if (bkg) {
        float side = std::min(m + adjust, B);
        // A frame round the tiles, within the board's area.
        const float grid = cell * static_cast<float>(gw) + s.x * static_cast<float>(gw - 1) +
                           static_cast<float>(p.left + p.right);
        if (minFrameMargin > 0) side = std::min(std::max(side, grid + 2 * minFrameMargin), m);
        bkg->SetSizeDelta({side, side});
    }
}

void WordSquareManager::OnScreenChangedUpdate() {
    GameManager* gm = Controller();
    if (!gm || !gm->Play || !currentLevelData || gridWordsSquare.empty()) return;
    RefeshBGContainerWordSize();
    // The tiles take their new cells now, so that the capsules are placed on them this frame.
    if (wordSquareContainer) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(wordSquareContainer);
    // Every capsule on the board goes back between the tiles it was drawn between (found words and
    // the selection in progress alike).
    for (const CapsuleEnds& e : capsuleEnds_)
        if (e.capsule->gameObject()->activeSelf()) PlaceHighLight(e.capsule, e.start, e.end);
}

void WordSquareManager::UpdateFontSize(float fontSize) {
    // Covers the whole pool, hidden tiles included.
    for (WordSquareObj* tile : wordSquareObjs) tile->SetFontSize(fontSize);
}

// ---------------------------------------------------------------------------------------------
// Selection

void WordSquareManager::OnPointerDown(engine::PointerEventData& e) {
    GameManager* gm = Controller();
    if (!gm || !gm->Play) return;
    const engine::Vector2 world = GetTouchPosition(e.position);
    pressedThisFrame_ = true;
    pressMoved_ = false;
    // The pointer takes over from the keys: the cursor hides and a selection made with keys goes.
    if (keyboardSelecting_) CancelSelection();
    ShowCursor(false);
    if (tapStart_) {
        // A start is marked by a tap: this press is either the tap that ends the word or the start of
        // a drag, which only the pointer's next tile tells apart.
        pressOnMarkedStart_ = true;
        pressTile_ = GetWordSquare(world);
        return;
    }
    pressOnMarkedStart_ = false;
    SelectWordSquare(world);
    pressTile_ = firstSelect ? WordSquareSelectedStart : nullptr;
}

void WordSquareManager::OnDrag(engine::PointerEventData& e) {
    GameManager* gm = Controller();
    if (!gm || !gm->Play) return;
    const engine::Vector2 world = GetTouchPosition(e.position);
    WordSquareObj* tile = GetWordSquare(world);
    if (tile && tile != pressTile_) pressMoved_ = true;
    if (pressOnMarkedStart_) {
        if (!pressMoved_) return;
        // A drag from a new tile: the marked start is let go and the drag begins where it was pressed.
        WordSquareObj* pressed = pressTile_;
        CancelSelection();
        if (pressed) SelectWordSquare(pressed->WorldPosition());
        pressTile_ = pressed;
    }
    SelectWordSquare(world);
}

void WordSquareManager::OnPointerUp(engine::PointerEventData& e) {
    GameManager* gm = Controller();
    if (!gm || !gm->Play) return;
    if (pressOnMarkedStart_) {
        pressOnMarkedStart_ = false;
        WordSquareObj* end = pressTile_;
        pressTile_ = nullptr;
        EndAtSecondTap(end);
        return;
    }
    pressTile_ = nullptr;
    if (wordSquareSelectedContainer.size() == 1) {
        // A single letter is never a word: a tap marks it as the start of a word chosen by a second
        // tap; a drag that came back to where it began lets it go.
        if (pressMoved_)
            CancelSelection();
        else
            tapStart_ = wordSquareSelectedContainer.front();
        return;
    }
    JudgeSelection();
}

void WordSquareManager::EndAtSecondTap(WordSquareObj* end) {
    // A tile in line with the marked start selects the run and is judged; the start itself, a tile off
    // the line or beyond a thrown letter, or no tile lets the start go.
    if (end && end != tapStart_ && end->Clicked) {
        SelectWordSquare(end->WorldPosition());
        if (!wordSquareSelectedContainer.empty() && wordSquareSelectedContainer.back() == end) {
            JudgeSelection();
            return;
        }
    }
    CancelSelection();
}

void WordSquareManager::JudgeSelection() {
    GameManager* gm = Controller();
    if (!gm) return;
    if (!wordSquareSelectedContainer.empty()) {
        if (IsTutorial() && hooks.tutorialVisibleClicked) hooks.tutorialVisibleClicked(true);
        engine::Image* capsule = currentHighLight;
        WordSquareHooks::Action wrongAction = [capsule] {
            if (capsule) capsule->gameObject()->SetActive(false);
        };
        if (hooks.checkSelectWord) {
            hooks.checkSelectWord(wrongAction);
        } else {
            if (!missingCheckLogged_) {
                engine::Log::Error(
                    "[WordSquareManager] No word check is connected: every selection is a miss");
                missingCheckLogged_ = true;
            }
            for (WordSquareObj* tile : SelectedTiles()) tile->SetSelected(false);
            gm->wordSquareSelected.clear();
            gm->selectedWord.clear();
            if (hooks.showWordSelected) hooks.showWordSelected(gm->selectedWord, false);
            wrongAction();
        }
    }
    EndSelection();
}

void WordSquareManager::CancelSelection() {
    const bool had = firstSelect || !wordSquareSelectedContainer.empty();
    for (WordSquareObj* tile : wordSquareSelectedContainer) tile->SetSelected(false);
    if (currentHighLight) currentHighLight->gameObject()->SetActive(false);
    if (GameManager* gm = Controller()) {
        gm->wordSquareSelected.clear();
        gm->selectedWord.clear();
        if (had && hooks.showWordSelected) hooks.showWordSelected(gm->selectedWord, false);
    }
    if (had && IsTutorial() && hooks.tutorialVisibleClicked) hooks.tutorialVisibleClicked(true);
    EndSelection();
}

void WordSquareManager::Update() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    engine::Input& input = e->input();
    // A press anywhere off the board lets a start marked by a tap go, and any press, or the focus
    // moving to the buttons, lets the keys' cursor and selection go.
    const bool pressedElsewhere = input.pointerDownThisFrame() && !pressedThisFrame_;
    if ((tapStart_ && pressedElsewhere) || (keyboardSelecting_ && (pressedElsewhere || input.buttonFocus)))
        CancelSelection();
    if (pressedElsewhere || input.buttonFocus) ShowCursor(false);
    pressedThisFrame_ = false;

    GameManager* gm = Controller();
    const bool playing = gm && gm->Play && !gridWordsSquare.empty();
    const bool popupOver = PopupManager::instance && PopupManager::instance->IsPopupOpen();
    if (playing && !popupOver) {
        input.ClaimArrowKeys();
        if (input.GetHeldBackKeyDown()) CancelSelection();
        for (engine::Key key : input.keysDown())
            if (key != engine::Key::Confirm || !input.buttonFocus) OnKey(key);
    }
    if (cursorShown_) PlaceCursor();
    HoldBackKey();
}

void WordSquareManager::OnDisable() {
    ShowCursor(false);
    HoldBackKey();
}

void WordSquareManager::HoldBackKey() const {
    // The back key cancels a selection that waits for its end (a marked start or one made with keys)
    // instead of leaving the level.
    engine::Engine* e = engine::Engine::Current();
    if (!e) return;
    GameManager* gm = Controller();
    e->input().holdBackKey = firstSelect && gm && gm->Play && gameObject()->activeInHierarchy();
}

// ---------------------------------------------------------------------------------------------
// Keyboard play: the arrows move a cursor over the board, Confirm (Enter, Space) starts a selection
// at it and ends it, and the back key cancels it.

void WordSquareManager::OnKey(engine::Key key) {
    using engine::Key;
    if (key == Key::Tab || key == Key::BackTab) return;
    if (!cursorShown_) {
        // The first key only shows where the cursor is: on the selection's last letter, or at the
        // board's centre.
        if (!wordSquareSelectedContainer.empty()) {
            cursorX_ = wordSquareSelectedContainer.back()->x;
            cursorY_ = wordSquareSelectedContainer.back()->y;
        } else if (cursorX_ < 0 || cursorY_ < 0 || cursorX_ >= GridWidth() || cursorY_ >= GridWidth()) {
            cursorX_ = cursorY_ = GridWidth() / 2;
        }
        ShowCursor(true);
        return;
    }
    WordSquareObj* here = TileAt(cursorX_, cursorY_);
    switch (key) {
        case Key::Left: MoveCursor({-1, 0}); break;
        case Key::Right: MoveCursor({1, 0}); break;
        case Key::Up: MoveCursor({0, 1}); break;
        case Key::Down: MoveCursor({0, -1}); break;
        case Key::Confirm:
            if (keyboardSelecting_) {
                if (wordSquareSelectedContainer.size() > 1)
                    JudgeSelection();
                else
                    CancelSelection();
            } else if (tapStart_) {
                EndAtSecondTap(here);
            } else if (here && here->Clicked) {
                SelectWordSquare(here->WorldPosition());
                keyboardSelecting_ = firstSelect;
            }
            break;
        default: break;
    }
}

void WordSquareManager::MoveCursor(engine::Vector2 direction) {
    // The neighbour that lies that way on screen (rows and columns as the grid lays them out).
    WordSquareObj* here = TileAt(cursorX_, cursorY_);
    if (!here) return;
    const engine::Vector2 from = here->GetRectT()->anchoredPosition();
    WordSquareObj* best = nullptr;
    float bestDot = 0.5f;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
        WordSquareObj* next = TileAt(cursorX_ + dx, cursorY_ + dy);
        if (!next) continue;
        const engine::Vector2 step = next->GetRectT()->anchoredPosition() - from;
        const float length = step.Magnitude();
        if (!(length > 0)) continue;
        const float dot = (step.x * direction.x + step.y * direction.y) / length;
        if (dot > bestDot) {
            bestDot = dot;
            best = next;
        }
    }
    if (!best) return;
    cursorX_ = best->x;
    cursorY_ = best->y;
    PlaceCursor();
    if (keyboardSelecting_ || tapStart_) SelectWordSquare(best->WorldPosition());
}

void WordSquareManager::ShowCursor(bool show) {
    cursorShown_ = show && keyboardCursor;
    if (keyboardCursor) keyboardCursor->gameObject()->SetActive(cursorShown_);
    if (cursorShown_) PlaceCursor();
}

void WordSquareManager::PlaceCursor() {
    WordSquareObj* here = TileAt(cursorX_, cursorY_);
    if (!keyboardCursor || !here) return;
    const float side = currentWordSquareSize + 8;
    keyboardCursor->SetAnchoredPosition(here->GetRectT()->anchoredPosition());
    keyboardCursor->SetSizeDelta({side, side});
}

void WordSquareManager::EndSelection() {
    keyboardSelecting_ = false;
    tapStart_ = nullptr;
    pressTile_ = nullptr;
    pressOnMarkedStart_ = false;
    firstSelect = false;
    selectedType = SelectedType::None;
    prevSelectedType = SelectedType::None;
    wordSquareSelectedContainer.clear();
    HoldBackKey();
}

engine::Vector2 WordSquareManager::GetTouchPosition(engine::Vector2 pointerCanvasPosition) {
    // The board lies flat in the canvas: the point under the pointer is the pointer's own, in world units.
    const float unitsPerWorld = rectT ? rectT->UnitsPerWorld() : 192.0f;
    // With 192 units per world unit, the canvas point (384, 96) becomes (2, 0.5). The tiles' world
    // positions are compared with this point.
    const engine::Vector2 world = pointerCanvasPosition / unitsPerWorld;
    if (touchPoint) touchPoint->SetPosition(world);
    return world;
}

// Picks the nearest active tile within PICK_DISTANCE, or null when the point is too far from all
// of them. At equal distance the tile earlier in row order stays.
WordSquareObj* WordSquareManager::GetWordSquare(engine::Vector2 worldPoint) const {
    WordSquareObj* best = nullptr;
    float bestDistance = 0;
    for (const auto& row : gridWordsSquare) {
        for (WordSquareObj* tile : row) {
            if (!tile || !tile->gameObject()->activeInHierarchy()) continue;
            const float d = engine::Vector2::Distance(tile->WorldPosition(), worldPoint);
            if (d <= PICK_DISTANCE && (!best || d < bestDistance)) {
                best = tile;
                bestDistance = d;
            }
        }
    }
    return best;
}

void WordSquareManager::SelectWordSquare(engine::Vector2 worldPoint) {
    WordSquareSelected = GetWordSquare(worldPoint);
    WordSquareObj* tile = WordSquareSelected;
    if (!tile || !tile->Clicked) return;

    // A new selection.
    if (!firstSelect) {
        if (IsTutorial() && hooks.tutorialVisibleClicked) hooks.tutorialVisibleClicked(false);
        WordSquareSelectedStart = tile;
        const int index = DrawIndex(static_cast<int>(highLightColors.size()));
        CurrentHighLightColor = HighLightColor(index);
        // A magnified first letter lends its mark's colour to the capsule.
        currentHighLightColorIndex = tile->ColorIndex >= 0 ? tile->ColorIndex : index;
        currentHighLight = RegisterHighLight(HighLightColor(currentHighLightColorIndex));
        tile->SetSelected(true);
        wordSquareSelectedContainer.push_back(tile);
        ShowWord(tile);
        firstSelect = true;
        UpdateLineHighLight(WordSquareSelectedStart, tile);
        return;
    }

    // Back along the line: everything after the tile goes.
    auto it = std::find(wordSquareSelectedContainer.begin(), wordSquareSelectedContainer.end(), tile);
    if (it != wordSquareSelectedContainer.end()) {
        if (wordSquareSelectedContainer.size() > 1) {
            const size_t keep = static_cast<size_t>(it - wordSquareSelectedContainer.begin()) + 1;
            const bool removed = keep < wordSquareSelectedContainer.size();
            for (size_t i = keep; i < wordSquareSelectedContainer.size(); ++i)
                wordSquareSelectedContainer[i]->SetSelected(false);
            wordSquareSelectedContainer.resize(keep);
            if (removed) {
                PlaySound("word_deselected");
                ResetWordSquareSelected(wordSquareSelectedContainer);
            }
        }
        UpdateLineHighLight(WordSquareSelectedStart, tile);
        return;
    }

    // A new tile on a straight line from the start.
    if (!CheckConnect(tile)) return;
    // A new direction starts again from the start (a selection of the start alone has nothing to
    // undo, so its tile is not let go and selected again).
    bool clear = false;
    if (selectedType != prevSelectedType) {
        prevSelectedType = selectedType;
        clear = wordSquareSelectedContainer.size() > 1;
    }
    // The same kind of line in another direction (the pointer jumped across the start, or from one
    // diagonal to the other) starts again from the start too, so the selection stays one straight run.
    if (!clear && wordSquareSelectedContainer.size() > 1) {
        const WordSquareObj* start = WordSquareSelectedStart;
        const WordSquareObj* second = wordSquareSelectedContainer[1];
        clear = Sign(second->x - start->x) != Sign(tile->x - start->x) ||
                Sign(second->y - start->y) != Sign(tile->y - start->y);
    }
    ResetWordSelectedContainer(
        tile, [this] { ResetWordSquareSelected(wordSquareSelectedContainer); }, clear);
    UpdateLineHighLight(WordSquareSelectedStart, tile);
}

// Sets selectedType as well as answering, then requires every cell of the line to be selectable.
// From start (1, 1), tile (4, 4) is Diagonal with 3 and 3, tile (1, 4) is Vertical, and (3, 4) is
// refused with 2 against 3 before selectedType changes.
bool WordSquareManager::CheckConnect(WordSquareObj* tile) {
    const WordSquareObj* start = WordSquareSelectedStart;
    if (!start || !tile) return false;
    const int dx = std::abs(start->x - tile->x);
    const int dy = std::abs(start->y - tile->y);
    if (dx != 0 && dy != 0 && dx != dy) return false;
    if (dy == 0)
        selectedType = SelectedType::Horizontal;
    else if (dx != 0)
        selectedType = SelectedType::Diagonal;
    else
        selectedType = SelectedType::Vertical;
    return CheckEmptyBetweenTwoWord(selectedType, tile);
}

// Visits the cells from WordSquareSelectedStart to end, both included, and returns true only when
// end was reached and accepted. From (4, 4) to (1, 7) on a diagonal the steps are -1 and 1, giving
// (4, 4), (3, 5), (2, 6), (1, 7). The walk stops at the first missing or refused tile, and what
// earlier visits did is not undone.
template <class Visit>
bool WordSquareManager::Walk(SelectedType type, WordSquareObj* end, Visit&& visit) const {
    const WordSquareObj* start = WordSquareSelectedStart;
    if (!start || !end) return false;
    const int dx = type == SelectedType::Vertical ? 0 : Sign(end->x - start->x);
    const int dy = type == SelectedType::Horizontal ? 0 : Sign(end->y - start->y);
    int x = start->x;
    int y = start->y;
    // A line is never longer than the board; the bound also stops a walk that cannot reach end.
    for (int step = 0, steps = GridWidth(); step <= steps; ++step) {
        WordSquareObj* tile = TileAt(x, y);
        if (!tile || !visit(tile)) return false;
        if (tile == end) return true;
        x += dx;
        y += dy;
    }
    return false;
}

// Changes nothing, so CheckConnect can refuse a blocked line before the selection is touched.
bool WordSquareManager::CheckEmptyBetweenTwoWord(SelectedType type, WordSquareObj* end) const {
    return Walk(type, end, [](WordSquareObj* tile) { return tile->Clicked; });
}

// Adds the tiles of the line to the run. The callback doubles as a switch: with one, new tiles are
// marked selected and it runs after a complete walk; without one, they are only collected. A
// blocked walk returns false, skips the callback and keeps the tiles added so far.
bool WordSquareManager::ResetWordSelectedContainer(WordSquareObj* end, const std::function<void()>& notify,
                                                   bool clearSelectedList) {
    if (clearSelectedList) {
        for (WordSquareObj* tile : wordSquareSelectedContainer) tile->SetSelected(false);
        wordSquareSelectedContainer.clear();
    }
    const bool show = static_cast<bool>(notify);
    const bool walked = Walk(prevSelectedType, end, [this, show](WordSquareObj* tile) {
        if (!tile->Clicked) return false;
        // Tiles already in the run are passed over, which keeps each one single and the letters in
        // order.
        if (!Contains(wordSquareSelectedContainer, tile)) {
            tile->SetSelected(show);
            wordSquareSelectedContainer.push_back(tile);
        }
        return true;
    });
    if (!walked) return false;
    if (notify) notify();
    return true;
}

// Switches the capsule on, which takes it out of the pool, and records its ends so that a screen
// change can place it again. Without a capsule the selection still works, just undrawn.
void WordSquareManager::UpdateLineHighLight(WordSquareObj* start, WordSquareObj* end) {
    if (!currentHighLight || !start || !end) return;
    currentHighLight->gameObject()->SetActive(true);
    PlaceHighLight(currentHighLight, start, end);
    RememberCapsule(currentHighLight, start, end);
}

void WordSquareManager::PlaceHighLight(engine::Image* capsule, WordSquareObj* start,
                                       WordSquareObj* end) const {
    if (!capsule || !start || !end) return;
    engine::RectTransform* rt = capsule->rectTransform();
    const engine::Vector2 P = start->GetRectT()->anchoredPosition();
    const engine::Vector2 Q = end->GetRectT()->anchoredPosition();
    const engine::Vector2 PQ = Q - P;
    const float d = PQ.Magnitude();
    const float S = currentWordSquareSize;
    float h = capsule->spriteHeight;
    if (!(h > 0)) h = rt->rect().height;
    if (!(h > 0)) h = 1;
    rt->SetAnchoredPosition(P + PQ / 2);
    const float k = (S - S / 5) / h / CAPSULE_SCALE_DIVISOR;
    if (!(k > 0)) return;  // no cell size yet
    rt->SetLocalScale(k);
    rt->SetSizeDelta({(d + S - S / 5) / k, h});
    float angle = 0;
    if (d > 0) angle = std::acos(std::clamp(PQ.x / d, -1.0f, 1.0f)) * engine::kRad2Deg;
    if (P.y > Q.y) angle = -angle;
    rt->SetLocalRotation(angle);
}

// Holds one entry per capsule. A capsule lent again replaces its old ends; otherwise a screen
// change could put it back on an earlier word.
void WordSquareManager::RememberCapsule(engine::Image* capsule, WordSquareObj* start, WordSquareObj* end) {
    for (CapsuleEnds& e : capsuleEnds_) {
        if (e.capsule == capsule) {
            e.start = start;
            e.end = end;
            return;
        }
    }
    capsuleEnds_.push_back({capsule, start, end});
}

// ---------------------------------------------------------------------------------------------
// The controller's selected word

void WordSquareManager::ShowWord(WordSquareObj* tile) {
    GameManager* gm = Controller();
    if (!gm || !tile) return;
    // The word and the tile list grow together, because the rest of the code takes them as the
    // same run.
    gm->selectedWord += tile->GetWord();
    gm->wordSquareSelected.emplace_back(tile, tile->GetWord());
    if (hooks.showWordSelected) hooks.showWordSelected(gm->selectedWord, false);
}

// Rebuilds the controller's word from the run. For C, A, T the display is first emptied, C and A
// are added silently, and ShowWord adds the T and shows the full word once.
void WordSquareManager::ResetWordSquareSelected(const std::vector<WordSquareObj*>& tiles) {
    GameManager* gm = Controller();
    if (!gm) return;
    gm->selectedWord.clear();
    if (hooks.showWordSelected) hooks.showWordSelected(gm->selectedWord, false);
    gm->wordSquareSelected.clear();
    if (tiles.empty()) return;
    for (size_t i = 0; i + 1 < tiles.size(); ++i) {
        gm->wordSquareSelected.emplace_back(tiles[i], tiles[i]->GetWord());
        gm->selectedWord += tiles[i]->GetWord();
    }
    ShowWord(tiles.back());
}

// Reads the controller's list, not the board's own run, and returns a copy that outlasts the
// clearing of that list.
std::vector<WordSquareObj*> WordSquareManager::SelectedTiles() const {
    std::vector<WordSquareObj*> tiles;
    if (GameManager* gm = Controller()) {
        tiles.reserve(gm->wordSquareSelected.size());
        for (const auto& [tile, letter] : gm->wordSquareSelected) tiles.push_back(tile);
    }
    return tiles;
}

// ---------------------------------------------------------------------------------------------
// Found words and thrown letters

void WordSquareManager::UpdateDataWhenSelectWrongPosition(const std::vector<WordSquareObj*>& words,
                                                          const std::string& selectedWord) {
    // The found word's record keeps its capsule's colour (saved with the found mark right after).
    if (currentLevelData && currentHighLightColorIndex >= 0) {
        const std::string wanted = LevelDataJson::SearchText(selectedWord);
        for (WordData& w : currentLevelData->wordsOnLevel) {
            if (w.completed || LevelDataJson::SearchText(w.word) != wanted) continue;
            w.capsuleColorIndex = currentHighLightColorIndex;
            break;
        }
    }
    auto found = wordsDictionary.find(selectedWord);
    if (found == wordsDictionary.end()) return;
    const std::vector<WordSquareObj*>& built = found->second;
    WordData* record = currentLevelData ? currentLevelData->FindWordData(selectedWord) : nullptr;
    for (size_t a = 0; a < built.size() && a < words.size(); ++a) {
        WordSquareObj* old = built[a];
        if (Contains(words, old)) continue;
        // The tile the file put the letter on loses the word; with none left it is filler.
        if (--old->Connect <= 0) {
            Erase(wordSquareObjsCorrectInGame, old);
            if (!Contains(wordSquareObjsWrongInGame, old)) wordSquareObjsWrongInGame.push_back(old);
        }
        // The tile the player found it on gains it (it leaves the filler list when its letter flies).
        WordSquareObj* now = words[a];
        ++now->Connect;
        Erase(wordSquareObjsCorrectInGame, now);
        wordSquareObjsCorrectInGame.push_back(now);
        if (record) {
            record->x = words[0]->x;
            record->y = words[0]->y;
            record->vertical = words.size() > 1 ? words[1]->x - words[0]->x : 0;
            record->horizontal = words.size() > 1 ? words[1]->y - words[0]->y : 0;
        }
    }
}

// Gives letter k of the word the cell k of its list entry as the place to fly to. Only the entry
// is put in upper case for the comparison, so selectedWord must already be. If several entries
// match, the last one counts.
void WordSquareManager::SetTargetMoveWordSquareObj(const std::vector<WordSquareObj*>& words,
                                                   const std::string& selectedWord) {
    if (!hooks.wordListEntries) return;
    const std::vector<std::string> entries = hooks.wordListEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (engine::Utf8::ToUpper(entries[i]) != selectedWord) continue;
        const size_t length = std::min(words.size(), engine::Utf8::Length(selectedWord));
        for (size_t k = 0; k < length; ++k) {
            words[k]->Target = {static_cast<int>(i), static_cast<int>(k)};
            words[k]->wordPosition = static_cast<int>(i);
        }
    }
}

void WordSquareManager::FoundWord() {
    // The capsule is let go while still active, so it stays over the found word and is not lent
    // again.
    currentHighLight = nullptr;
    MagicWand(numWordDrop);
}

void WordSquareManager::WinGame() {
    MagicWand(static_cast<int>(wordSquareObjsWrongInGame.size()));
}

// Throws up to numWord random filler letters: asking for 4 with 3 left throws 3. Selected tiles
// leave the filler list first, so a letter in use is not thrown. Returns false when no filler is
// left.
bool WordSquareManager::MagicWand(int numWord) {
    std::erase_if(wordSquareObjsWrongInGame, [](const WordSquareObj* tile) { return tile->IsSelected; });
    if (wordSquareObjsWrongInGame.empty()) return false;
    const int n = std::min(std::max(numWord, 0), static_cast<int>(wordSquareObjsWrongInGame.size()));
    for (int i = 0; i < n; ++i) {
        const int index = DrawIndex(static_cast<int>(wordSquareObjsWrongInGame.size()));
        WordSquareObj* tile = wordSquareObjsWrongInGame[static_cast<size_t>(index)];
        tile->Jump();
        // The next build of this level reads these cells to leave them empty.
        if (currentLevelData) currentLevelData->wordsDropPosition.push_back({tile->x, tile->y});
        // Removing the drawn tile keeps it from being drawn twice, and the next draw uses the
        // shorter list.
        wordSquareObjsWrongInGame.erase(wordSquareObjsWrongInGame.begin() + index);
    }
    // Saved once after the loop, not for each letter.
    if (currentLevelData) currentLevelData->SaveWordsDrop(Language());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Boosters

bool WordSquareManager::BoosterMagnifier() {
    // Marks the first letter of the first word, in level order, that is neither found nor
    // magnified. Returns false and changes nothing when there is none.
    if (!currentLevelData) return false;
    WordData* target = nullptr;
    WordSquareObj* first = nullptr;
    for (WordData& word : currentLevelData->wordsOnLevel) {
        if (word.completed || word.firstLetterShow) continue;
        WordSquareObj* tile = TileAt(word.x, word.y);
        // Two words can begin on the same tile; once it carries a mark, the second word is passed
        // over.
        if (tile && !tile->isShowHint) {
            target = &word;
            first = tile;
            break;
        }
    }
    if (!target) return false;
    const int index = DrawIndex(static_cast<int>(highLightColors.size()));
    first->ShowHint(index, HighLightColor(index), true);
    // Both fields are set before saving, because CreateLevel restores the mark and its colour from
    // them.
    target->firstLetterShow = true;
    target->colorIndex = index;
    currentLevelData->SaveFoundWord(Language());
    return true;
}

bool WordSquareManager::BoosterMagicWand() {
    // The shake plays even when no filler is left; the return value tells the caller whether there
    // was any to throw.
    if (shakeBooster) shakeBooster->Play("shake");
    return MagicWand(numWordDropBooster);
}
