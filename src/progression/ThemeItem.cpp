/*
 * Runs one row of the themes list: it works out whether its theme is locked, fills in the texts,
 * picture and progress, and reacts to a tap. Setup takes its own copy of the record and then
 * registers the row as themeItem in two lists, the screen's and the GameManager's; Removed undoes
 * both. The screen pointer has to be set before Setup, or the screen's record never learns of the
 * row. From then on ThemeScreenObj::UpdateTheme reaches the row through that pointer to move the
 * highlight and recolour the progress fill.
 */
#include "progression/ThemeItem.h"

#include <string>

#include "data/PersistentKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "game/GameManager.h"
#include "progression/ThemeScreenObj.h"

namespace {

// A key that was never written reads as 0, so a theme counts as locked until a nonzero value is
// stored. Without an engine or a store it also counts as locked.
bool StoredUnlocked(int themeIndex) {
    engine::Engine* e = engine::Engine::Current();
    return e && e->store && e->store->GetInt(PersistentKeys::Theme(themeIndex), 0) != 0;
}

}  // namespace

// Uses themeIndex as a position in the screen's list. The result points into that vector, so fetch
// it anew for each use instead of keeping it; it is null without a screen or with an index outside
// the list.
ThemeData* ThemeItem::Record() const {
    if (!screen) return nullptr;
    const int i = themeData.themeIndex;
    if (i < 0 || i >= static_cast<int>(screen->themesUnlockByLevel.size())) return nullptr;
    return &screen->themesUnlockByLevel[static_cast<size_t>(i)];
}

void ThemeItem::Setup(const ThemeData& data, bool isExpanded) {
    themeData = data;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ChangeColorProgressImage();

    // A requirement of 0 means the theme is open from the start, so the store is not asked.
    if (themeData.levelRequestUnlockTheme == 0) {
        isLocked = false;
        if (levelRequestText) levelRequestText->SetText("");
    } else {
        isLocked = !StoredUnlocked(themeData.themeIndex);
        if (levelRequestText) {
            const LanguageInfor* language = gm->GetCurrentLanguage();
            const std::string text =
                language ? language->languageData.completeLevel : LanguageData{}.completeLevel;
            levelRequestText->SetText(text + " " + std::to_string(themeData.levelRequestUnlockTheme));
        }
    }
    VisibleHighLight(gm->dataInGame.currentTheme == themeData.themeIndex);
    if (ThemeData* record = Record()) record->themeItem = this;
    if (themeData.themeIndex >= 0 && themeData.themeIndex < static_cast<int>(gm->GetThemeDatas.size()))
        gm->GetThemeDatas[static_cast<size_t>(themeData.themeIndex)].themeItem = this;

    if (lockedObj) lockedObj->SetActive(isLocked);
    if (bkg) {
        bkg->sprite = themeData.theme;
        bkg->SetEnabled(!isLocked);
    }
    // Comes after isLocked is settled, because the choice between the two name objects depends on
    // it.
    ProgressFillTheme();
}

// Must run while themeData still holds the old theme, since its index finds the records to clear.
// Each pointer is cleared only if it still names this row: another row may have been set up for
// the same theme meanwhile, and its registration has to survive.
void ThemeItem::Removed() {
    if (ThemeData* record = Record(); record && record->themeItem == this) record->themeItem = nullptr;
    if (GameManager::Exists()) {
        auto& themes = GameManager::instance->GetThemeDatas;
        const int i = themeData.themeIndex;
        if (i >= 0 && i < static_cast<int>(themes.size()) && themes[static_cast<size_t>(i)].themeItem == this)
            themes[static_cast<size_t>(i)].themeItem = nullptr;
    }
}

// The fill takes the colour of the theme in use, not of the theme this row shows, so every row in
// view needs this call after a theme change.
void ThemeItem::ChangeColorProgressImage() {
    if (!progressTheme || !GameManager::Exists()) return;
    if (const ThemeData* current = GameManager::instance->GetCurrentThemeData())
        progressTheme->SetColor(current->colorButton);
}

void ThemeItem::VisibleHighLight(bool visible) {
    if (highLightObj) highLightObj->SetActive(visible);
    if (inUseObj) inUseObj->SetActive(visible);
    if (visible && inUseText && !inUseTexts.empty()) {
        GameManager* gm = GameManager::Instance();
        const int language = gm ? gm->dataInGame.currentLanguage : 0;
        // A language without a text of its own falls back to the first one: with three texts,
        // language 4 shows text 0.
        const size_t k = language >= 0 && language < static_cast<int>(inUseTexts.size())
                             ? static_cast<size_t>(language)
                             : 0;
        inUseText->SetText(inUseTexts[k]);
    }
    if (selectedMark) selectedMark->SetActive(visible);
}

void ThemeItem::ProgressFillTheme() {
    if (themeNameText) themeNameText->SetText(themeData.name);
    if (themeNameLockedText) themeNameLockedText->SetText(themeData.name);
    const bool comingSoon = themeData.themeComingSoon;
    if (themeNameLockedObj) themeNameLockedObj->SetActive(isLocked && !comingSoon);
    if (themeNameUnLockObj) themeNameUnLockObj->SetActive(!isLocked && !comingSoon);

    GameManager* gm = GameManager::Exists() ? GameManager::instance : nullptr;
    if (!progressThemeObj) return;
    const int earning = gm ? gm->dataInGame.themeIndexEarn : -1;
    if (!gm || earning != themeData.themeIndex) {
        progressThemeObj->SetActive(false);
        return;
    }
    // The first theme to earn counts from nothing; later ones from the previous requirement.
    const int target =
        earning >= 1 ? gm->CompleteStageEarnTheme(earning, earning - 1) : themeData.levelRequestUnlockTheme;
    // A target of 0 or less hides the bar and also keeps the division below from running.
    // Otherwise the fill is the share reached: progress 3 of a target of 12 gives 0.25.
    progressThemeObj->SetActive(target > 0);
    if (target > 0 && progressTheme)
        progressTheme->SetFillAmount(static_cast<float>(gm->dataInGame.ProgressEarnTheme) /
                                     static_cast<float>(target));
}

void ThemeItem::OnEventThemeClicked() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->dataInGame.currentTheme == themeData.themeIndex || themeData.themeComingSoon) return;
    if (isLocked) {
        if (levelRequestContainer)
            StartRoutine(
                GameManager::ScaleAnimation(levelRequestContainer, REQUEST_PULSE_SCALE, REQUEST_PULSE_TIME));
        return;
    }
    VisibleHighLight(true);
    gm->ChangeTheme(themeData.themeIndex);
}
