#include "scene/ComfortScene.h"

#include "board/BoardTemplates.h"
#include "board/WordSquareManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "menu/SettingPopup.h"
#include "scene/MenuScene.h"
#include "scene/SceneContext.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/TextScaleGroup.h"
#include "wordlist/WordHintTileManager.h"

namespace {

void ScaleTexts(engine::GameObject* root, float scale) {
    if (!root) return;
    auto* group = root->GetComponent<TextScaleGroup>();
    if (!group) group = root->AddComponent<TextScaleGroup>();
    group->SetScale(scale);
}

}  // namespace

void BuildComfortSettings(SceneContext& ctx) {
    SettingPopup* settings = nullptr;
    for (const PopupInfo& info : ctx.popups->popupInfos)
        if (info.popupId == SETTINGS_POPUP_ID) settings = dynamic_cast<SettingPopup*>(info.popup);
    if (!settings) {
        engine::Log::Error("[ComfortSettings] No settings window: the comfort switches are not connected");
        return;
    }
    WordSquareManager* board = ctx.board;
    if (!settings->applyColourSafeCapsules)
        settings->applyColourSafeCapsules = [board](bool on) {
            if (board)
                board->SetHighLightColors(on ? BoardTemplates::ColourSafeHighLightColors()
                                             : BoardTemplates::HighLightColors());
        };
    PopupManager* popups = ctx.popups;
    WordHintTileManager* wordList = ctx.wordList;
    // (The tutorial's tip keeps its size: it lives in the narrow band between the word list and the
    // board, which has no room for a larger text on a 16:9 phone.)
    if (!settings->applyLargeText)
        settings->applyLargeText = [popups, wordList](bool on) {
            const float scale = on ? LARGE_TEXT_SCALE : 1.0f;
            for (const PopupInfo& info : popups->popupInfos)
                if (info.popup) ScaleTexts(info.popup->gameObject(), scale);
            if (wordList && wordList->textScale != scale) {
                wordList->textScale = scale;
                // A level on the screen is laid out again at once, as after a turn of the screen;
                // a hidden panel takes the scale with the next level it sets up.
                if (wordList->gameObject()->activeInHierarchy()) wordList->OnScreenChangedStart();
            }
        };
    // After every other start-up step, so that the popups registered late are there too.
    ctx.afterStart.push_back([settings] { settings->LoadComfortSettings(); });
}
