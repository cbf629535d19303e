/*
 * Handles the presses in the settings window and keeps its switch pictures in step with the stored
 * state. Music and sound live in GameManager's dataInGame, while the two comfort options live in
 * this object and are written to the key-value store. A switch handler flips its flag, redraws,
 * saves and then applies the change. LoadComfortSettings has to run before the comfort switches
 * are used, or they toggle from their default of off.
 */
#include "menu/SettingPopup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "data/PersistentKeys.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "ui/PopupManager.h"
#include "ui/ScreenObjManager.h"
#include "ui/SoundManager.h"

// `muted` means "show as off", so the comfort switches pass their state negated: largeText true
// gives muted false and the `on` picture. Either image may be null.
void SettingPopup::ShowSwitch(engine::Image* icon, engine::Image* backing, bool muted) const {
    if (icon) icon->sprite = muted ? off : on;
    if (backing) backing->SetColor(muted ? offColor : onColor);
}

void SettingPopup::OnShowing(const Data& inData) {
    HeaderHidingPopup::OnShowing(inData);
    GameManager* gm = GameManager::Instance();
    // Without a GameManager, all pictures stay as they were last drawn, the comfort ones included.
    if (!gm) return;
    ShowSwitch(musicIcon, musicSwitch, gm->dataInGame.muteMusic);
    ShowSwitch(soundIcon, soundSwitch, gm->dataInGame.muteSound);
    ShowSwitch(colourSafeIcon, colourSafeSwitch, !colourSafeCapsules);
    ShowSwitch(largeTextIcon, largeTextSwitch, !largeText);
    if (editorFontButton) editorFontButton->SetActive(gm->testMode);
}

void SettingPopup::OnEventMusic() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->dataInGame.muteMusic = !gm->dataInGame.muteMusic;
    ShowSwitch(musicIcon, musicSwitch, gm->dataInGame.muteMusic);
    gm->SaveData(false);
    // The argument is the same whether music goes on or off, so it selects music rather than
    // carrying the new state. The flag must therefore be flipped before this call.
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteSource(false);
}

void SettingPopup::OnEventSound() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->dataInGame.muteSound = !gm->dataInGame.muteSound;
    ShowSwitch(soundIcon, soundSwitch, gm->dataInGame.muteSound);
    gm->SaveData(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->MuteSource(true);
}

void SettingPopup::OnEventChapter() {
    GameManager* gm = GameManager::Instance();
    // The tutorial is ended while this window is still open. Hiding it and going to "levels" also
    // work without a GameManager.
    if (gm && gm->endTutorial) gm->endTutorial();
    Hide(false);
    if (gm) gm->ShowHeaderInfor({""});
    if (ScreenObjManager* screens = ScreenObjManager::Instance()) screens->Show("levels");
}

void SettingPopup::OnEventHowToPlay() {
    Hide(false);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The mode is set before the level starts, so that level 0 is played as the tutorial.
    gm->SetGameMode(GameMode::TUTORIAL);
    gm->PlayGameSelectedLevel(0);
}

void SettingPopup::OnEventRate() {
    if (rateLink.empty()) {
        engine::Log::Error("[SettingPopup] No store page is set (rateLink)");
        return;
    }
    if (engine::Engine* e = engine::Engine::Current()) e->OpenURL(rateLink);
}

void SettingPopup::OnEventLanguage() {
    // This window isn't hidden here, unlike in OnEventEditorFont.
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(LANGUAGE_POPUP_ID);
}

void SettingPopup::OnEventEditorFont() {
    Hide(false);
    if (PopupManager* popups = PopupManager::Instance()) popups->Show(EDITOR_FONT_POPUP_ID);
}

// A failed save is only logged. The callers still apply the new state, which then lasts until the
// settings are next loaded.
void SettingPopup::Save(const std::string& key, bool on) {
    engine::Engine* e = engine::Engine::Current();
    if (!e || !e->store) {
        engine::Log::Error("[SettingPopup] No save store: \"" + key + "\" is not kept");
        return;
    }
    e->store->SetInt(key, on ? 1 : 0);
}

void SettingPopup::OnEventColourSafeCapsules() {
    colourSafeCapsules = !colourSafeCapsules;
    // Turning the option on from off draws the `on` picture, stores 1 and calls the hook with
    // true.
    ShowSwitch(colourSafeIcon, colourSafeSwitch, !colourSafeCapsules);
    Save(PersistentKeys::ColourSafeCapsules(), colourSafeCapsules);
    if (applyColourSafeCapsules) applyColourSafeCapsules(colourSafeCapsules);
}

void SettingPopup::OnEventLargeText() {
    largeText = !largeText;
    ShowSwitch(largeTextIcon, largeTextSwitch, !largeText);
    Save(PersistentKeys::LargeText(), largeText);
    if (applyLargeText) applyLargeText(largeText);
}

void SettingPopup::LoadComfortSettings() {
    engine::Engine* e = engine::Engine::Current();
    const engine::KeyValueStore* store = e ? e->store.get() : nullptr;
    // Only a stored 1 counts as on; a missing store or another value gives off.
    colourSafeCapsules = store && store->GetInt(PersistentKeys::ColourSafeCapsules()) == 1;
    largeText = store && store->GetInt(PersistentKeys::LargeText()) == 1;
    ShowSwitch(colourSafeIcon, colourSafeSwitch, !colourSafeCapsules);
    ShowSwitch(largeTextIcon, largeTextSwitch, !largeText);
    // The hooks run for off as well, so connect them before calling this or the loaded state won't
    // reach them.
    if (applyColourSafeCapsules) applyColourSafeCapsules(colourSafeCapsules);
    if (applyLargeText) applyLargeText(largeText);
}
