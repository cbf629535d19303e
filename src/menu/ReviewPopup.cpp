/*
 * Shows a chosen set of tips pages over the current booster counts. The pages stay in place and
 * are switched through their canvas groups, so each opening first hides them all and then reveals
 * the requested ones.
 */
#include "menu/ReviewPopup.h"

#include <string>

#include "economy/BoosterManager.h"
#include "engine/CanvasGroup.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "game/GameManager.h"

namespace {

// Alpha alone would leave an invisible page catching presses meant for the visible one, so all
// three settings change together. Empty page slots are skipped.
void SetPage(engine::CanvasGroup* page, bool visible) {
    if (!page) return;
    page->alpha = visible ? 1.0f : 0.0f;
    page->interactable = visible;
    page->blocksRaycasts = visible;
}

}  // namespace

void ReviewPopup::OnShowing(const Data& inData) {
    HeaderHidingPopup::OnShowing(inData);
    if (GameManager* gm = GameManager::Instance()) {
        const DataInGame& data = gm->GetDataInGame();
        if (textBoosterHint) textBoosterHint->SetText(std::to_string(data.boosterHint));
        if (textBoosterMagnifier) textBoosterMagnifier->SetText(std::to_string(data.boosterMagnifier));
        if (textBoosterMagicWand) textBoosterMagicWand->SetText(std::to_string(data.boosterMagicWand));
    }
    for (engine::CanvasGroup* page : showObject) SetPage(page, false);

    // The pointer form of any_cast gives null for another type instead of throwing, so a bare int
    // ends in the error branch too.
    const std::vector<int>* pages = inData.empty() ? nullptr : std::any_cast<std::vector<int>>(&inData[0]);
    if (!pages) {
        engine::Log::Error("[ReviewPopup] The tips window needs a list of page indexes; it closes");
        Hide(true);
        return;
    }
    // A bad index is logged and skipped: with fourteen pages, {2, 3, 20} still shows 2 and 3.
    for (int index : *pages) {
        if (index < 0 || index >= static_cast<int>(showObject.size())) {
            engine::Log::Error("[ReviewPopup] No tips page " + std::to_string(index));
            continue;
        }
        SetPage(showObject[static_cast<size_t>(index)], true);
    }
}

void ReviewPopup::OnEventClosePopup(int tipsIndex) {
    Hide(false);
    // This is a topic, not a page: pages 2 and 3 close with 1.
    if (tipsIndex < 0 || tipsIndex > 2) return;
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->ShowButtonBooster(tipsIndex);
}

std::vector<int> ReviewPopup::VisiblePages() const {
    std::vector<int> out;
    for (size_t i = 0; i < showObject.size(); ++i)
        if (showObject[i] && showObject[i]->alpha > 0) out.push_back(static_cast<int>(i));
    return out;
}
