/*
 * Keeps one label in step with the current language. Awake finds the label and tries to subscribe
 * quietly; Start tries again if that failed, this time with the warning, and shows the first text.
 * From then on the controller's event calls UpdateLanguage.
 */
#include "localization/LanguageText.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "localization/LanguageController.h"
#include "localization/LanguageData.h"

namespace {

// The scene's language controller. Labels may be created before it, so only a caller that will not
// look again asks with the singleton's warning.
LanguageController* FindController(bool warnWhenMissing) {
    // An existing controller is returned directly; otherwise the quiet path searches the scene
    // first, so that Instance() isn't asked when there is none to find.
    if (LanguageController::Exists()) return LanguageController::instance;
    if (!warnWhenMissing) {
        engine::Engine* e = engine::Engine::Current();
        if (!e || !e->scene().FindObjectOfType<LanguageController>(true)) return nullptr;
    }
    return LanguageController::Instance();
}

}  // namespace

void LanguageText::Awake() {
    languageText = GetComponent<engine::Label>();
    if (!languageText)
        engine::Log::Error("[LanguageText] " + gameObject()->Path() + " has no Label to show its text");
    Subscribe(false);
}

void LanguageText::Start() {
    // The flag keeps the component to one listener; a second would set the label twice per change.
    if (!subscribed_) Subscribe(true);
    UpdateLanguage();
}

bool LanguageText::Subscribe(bool warnWhenMissing) {
    LanguageController* controller = FindController(warnWhenMissing);
    if (!controller) return false;
    std::weak_ptr<bool> token = alive_;
    controller->ChangeLanguage += [this, token] {
        if (token.lock()) UpdateLanguage();
    };
    subscribed_ = true;
    return true;
}

void LanguageText::UpdateLanguage() {
    if (!languageText) return;
    LanguageController* controller = FindController(false);
    if (!controller) return;
    const LanguageInfor* current = controller->GetCurrentLanguage();
    if (!current) return;
    // The member pointer wins over languageType, whose lookup may yield null.
    if (addedText) {
        languageText->SetText(current->languageData.*addedText);
        return;
    }
    if (const std::string* text = current->languageData.Text(languageType)) languageText->SetText(*text);
}
