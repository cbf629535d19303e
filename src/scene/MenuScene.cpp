#include "scene/MenuScene.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/MobileAdsScript.h"
#include "board/WordSquareManager.h"
#include "board/WordSquareObj.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationCurve.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "game/GameScreenObj.h"
#include "localization/LanguagePopup.h"
#include "menu/EditorFontPopup.h"
#include "menu/ExtraWordPopup.h"
#include "menu/HeaderHidingPopup.h"
#include "menu/MenuScreenObj.h"
#include "scene/WidthFit.h"
#include "menu/MenuTemplates.h"
#include "menu/ReviewPopup.h"
#include "menu/SettingPopup.h"
#include "menu/TimeLeaveGame.h"
#include "quests/AchievementScreenPopup.h"
#include "scene/SceneContext.h"
#include "ui/TitleShineEffect.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTemplates.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"
#include "wordlist/WordHintTileManager.h"

using engine::GameObject;

namespace {

// Gap between the top of the board and the bottom of the tip panel (the panel's pointer reaches
// 11 into it), and between the panel and the word list's card above.
constexpr float kTipGap = 13;
constexpr float kTipTopGap = 8;

bool Registered(const SceneContext& ctx, const std::string& id);

void AddPopup(SceneContext& ctx, const std::string& id, Popup* popup) {
    if (Registered(ctx, id)) {
        engine::Log::Warning("[MenuScene] A popup is registered as " + id +
                             " already; the menu's is not added");
        engine::GameObject::Destroy(popup->gameObject());
        return;
    }
    // The whole window on a tall phone's narrower canvas.
    popup->gameObject()->AddComponent<WidthFit>();
    ctx.popups->popupInfos.push_back({id, popup});
}

bool Registered(const SceneContext& ctx, const std::string& id) {
    for (const PopupInfo& info : ctx.popups->popupInfos)
        if (info.popupId == id) return true;
    return false;
}

bool HasScreen(const SceneContext& ctx, const std::string& id) {
    for (ScreenObj* s : ctx.screens->screens)
        if (s && s->id == id) return true;
    return false;
}

// The tutorial: its layer on the game screen, the panel just above the board, and its hooks.
void BuildTutorial(SceneContext& ctx) {
    GameObject* screen = ctx.gameScreen ? ctx.gameScreen->gameObject() : nullptr;
    if (!screen) {
        ScreenObj* game = ctx.screens->FindScreen("game");
        screen = game ? game->gameObject() : nullptr;
    }
    if (!screen) {
        engine::Log::Error("[MenuScene] No game screen: the tutorial is not built");
        return;
    }
    TutorialManager* tutorial = TutorialTemplates::CreateTutorial(screen);
    WordSquareManager* board = ctx.board;
    if (!board) board = screen->GetComponentInChildren<WordSquareManager>(true);
    if (board && board->rectT) {
        // The panel sits centred over the board, its bottom kTipGap above the top edge of the board's
        // frame (which may lie lower than the board's area), in the band up to the word list's card.
        tutorial->boardArea = board->bkg ? board->bkg : board->rectT;
        tutorial->panelGap = kTipGap;
        tutorial->panelTopGap = kTipTopGap;
        engine::GameObject* listArea = ctx.wordList ? ctx.wordList->gameObject()->parent() : nullptr;
        if (listArea) tutorial->aboveBoard = listArea->rectTransform();
        if (!board->hooks.tutorialSetup)
            board->hooks.tutorialSetup = [](const std::vector<WordSquareObj*>& tiles) {
                if (TutorialManager* t = TutorialManager::Instance()) t->Setup(tiles);
            };
        if (!board->hooks.tutorialVisibleClicked)
            board->hooks.tutorialVisibleClicked = [](bool visible) {
                if (TutorialManager* t = TutorialManager::Instance()) t->VisibleClicked(visible);
            };
    } else {
        engine::Log::Error(
            "[MenuScene] No letter board on the game screen: the tutorial has nothing to point at");
    }
    if (!ctx.gm->nextTutorial)
        ctx.gm->nextTutorial = [] {
            if (TutorialManager* t = TutorialManager::Instance()) t->NextTutorial();
        };
    if (!ctx.gm->endTutorial)
        ctx.gm->endTutorial = [] {
            if (TutorialManager::Exists()) TutorialManager::instance->EndTutorial();
        };
}

}  // namespace

// The quiet motion of the idle menu: a shine running along the logo's tiles every few seconds, one
// tile after the other, and a slow pulse of the play button.
void AddIdleMotion(GameObject* menu) {
    if (GameObject* logo = menu->FindDescendant("Logo")) {
        int i = 0;
        for (int k = 0; k < logo->childCount(); ++k) {
            GameObject* tile = logo->GetChild(k);
            if (tile->name.rfind("Tile_", 0) != 0) continue;
            GameObject* face = tile->Find("Face");
            auto* image = face ? face->GetComponent<engine::Image>() : nullptr;
            if (!image) continue;
            auto* shine = tile->AddComponent<TitleShineEffect>();
            shine->titleImage = image;
            shine->timeShow = 4;
            shine->speed = 0.04f;                                   // a sweep of 25 frames
            shine->elapsedTime = -0.07f * static_cast<float>(i++);  // tile after tile
        }
    }
    if (GameObject* play = menu->FindDescendant("button_play")) {
        // The parts pulse, not the button itself, so that its press squash stays its own.
        engine::AnimationCurve pulse;
        for (auto [t, v] : {std::pair{0.0f, 1.0f}, {0.5f, 1.045f}, {1.0f, 1.0f}, {1.8f, 1.0f}})
            pulse.AddKey(t, v);
        engine::AnimationClip clip("Play_Pulse", engine::WrapMode::Loop);
        for (const char* part : {"Outline", "Lip", "Face"}) {
            clip.SetCurve(part, engine::AnimatedProperty::ScaleX, pulse);
            clip.SetCurve(part, engine::AnimatedProperty::ScaleY, pulse);
        }
        auto* anim = play->AddComponent<engine::Animation>();
        anim->AddClip(std::move(clip));
        anim->defaultClip = "Play_Pulse";
        anim->playAutomatically = true;
    }
}

void BuildMenu(SceneContext& ctx) {
    if (!ctx.gm || !ctx.screens || !ctx.popups || !ctx.screensRoot || !ctx.popupsRoot) {
        engine::Log::Error(
            "[MenuScene] The scene context lacks the controller, the managers or their layers");
        return;
    }
    GameManager* gm = ctx.gm;

    // The home screen.
    MenuScreenObj* menu = nullptr;
    if (HasScreen(ctx, "menu")) {
        engine::Log::Warning("[MenuScene] A screen \"menu\" exists already; the menu screen is not added");
    } else {
        menu = MenuTemplates::CreateMenuScreen(ctx.screensRoot);
        ctx.screens->screens.push_back(menu);
        // The logo and the row of four cards keep their designed width whole on a tall phone's
        // narrower canvas (both are as wide as the reference canvas).
        GameObject* cards = GameObject::Create("MenuCards", menu->gameObject());
        cards->rectTransform()->SetAnchors({0, 0}, {1, 1});
        cards->rectTransform()->SetOffsetMin({0, 0});
        cards->rectTransform()->SetOffsetMax({0, 0});
        for (const char* name : {"Logo", "Levels", "Themes", "Calendar", "Quests"})
            if (GameObject* card = menu->gameObject()->Find(name)) card->SetParent(cards);
        cards->AddComponent<WidthFit>();
        AddIdleMotion(menu->gameObject());
    }
    ctx.screens->homeScreenId = "menu";

    // The return interstitial.
    GameObject* away = GameObject::Create("TimeLeaveGame", ctx.canvas);
    away->AddComponent<TimeLeaveGame>();
    engine::Scene* scene = ctx.engine ? &ctx.engine->scene() : nullptr;
    if (MobileAdsScript* ads = scene ? scene->FindObjectOfType<MobileAdsScript>(true) : nullptr) {
        if (!ads->resetReturnCheck)
            ads->resetReturnCheck = [] {
                if (TimeLeaveGame::Exists()) TimeLeaveGame::instance->Reset();
            };
    }

    // The windows.
    SettingPopup* settings = MenuTemplates::CreateSettingPopup(ctx.popupsRoot, STORE_PAGE_LINK);
    AddPopup(ctx, SETTINGS_POPUP_ID, settings);
    gm->settingPopup = settings->gameObject();
    // The language list reads the language controller, which the game controller makes when it
    // starts (after the popup manager): it joins the registry and makes its list once all is up.
    if (!Registered(ctx, SettingPopup::LANGUAGE_POPUP_ID)) {
        LanguagePopup* languages = MenuTemplates::CreateLanguagePopup(ctx.popupsRoot);
        languages->gameObject()->AddComponent<WidthFit>();
        PopupManager* popups = ctx.popups;
        ctx.afterStart.push_back([popups, languages] {
            popups->popupInfos.push_back({SettingPopup::LANGUAGE_POPUP_ID, languages});
            languages->Initialize();
        });
    }
    AddPopup(ctx, TIPS_POPUP_ID, MenuTemplates::CreateReviewPopup(ctx.popupsRoot));
    AddPopup(ctx, RATE_US_POPUP_ID, MenuTemplates::CreateRateUsPopup(ctx.popupsRoot, STORE_PAGE_LINK));
    AddPopup(ctx, EXTRA_WORD_POPUP_ID, MenuTemplates::CreateExtraWordPopup(ctx.popupsRoot));
    AddPopup(ctx, SettingPopup::EDITOR_FONT_POPUP_ID, MenuTemplates::CreateEditorFontPopup(ctx.popupsRoot));

    // The header: 1 opens the settings.
    GameObject* settingsButton = ctx.settingsButton;
    if (!settingsButton && gm->buttonsHeader.size() > 1) settingsButton = gm->buttonsHeader[1];
    if (settingsButton) {
        if (auto* button = settingsButton->GetComponent<engine::Button>())
            button->onClick.AddListener([] {
                if (PopupManager* popups = PopupManager::Instance()) popups->Show(SETTINGS_POPUP_ID);
            });
        else
            engine::Log::Error("[MenuScene] Header button 1 has no Button: the settings cannot open");
    }

    // The sound player reads the switches from the progress record.
    if (SoundManager* sound = scene ? scene->FindObjectOfType<SoundManager>(true) : nullptr) {
        if (!sound->muteMusicSetting)
            sound->muteMusicSetting = [] {
                return GameManager::Exists() && GameManager::instance->dataInGame.muteMusic;
            };
        if (!sound->muteSoundSetting)
            sound->muteSoundSetting = [] {
                return GameManager::Exists() && GameManager::instance->dataInGame.muteSound;
            };
    }

    // The quest badge counts the quest list's claimable quests (looked for once every area is built).
    if (menu) {
        GameObject* popupsRoot = ctx.popupsRoot;
        ctx.afterStart.push_back([menu, popupsRoot] {
            if (!popupsRoot->GetComponentInChildren<AchievementScreenPopup>(true)) return;
            menu->numberAchievementComplete = [] {
                AchievementScreenPopup* quests = AchievementScreenPopup::Instance();
                return quests ? quests->numberAchievementComplete() : 0;
            };
            menu->subscribeUpdateAchievement = [](std::function<void()> listener) {
                if (AchievementScreenPopup* quests = AchievementScreenPopup::Instance())
                    quests->UpdateAchievement += std::move(listener);
            };
        });
    }

    BuildTutorial(ctx);
}
