#include "ui/PopupManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

PopupManager* PopupManager::Instance() {
    engine::Engine* e = engine::Engine::Current();
    // The instance is alive whenever set (its destructor clears it); drop it when it is going or when
    // it belongs to another engine's scene.
    if (instance && (instance->IsDestroyed() || (e && instance->scene() != &e->scene()))) instance = nullptr;
    if (!instance && e) instance = e->scene().FindObjectOfType<PopupManager>(true);
    return instance;
}

PopupManager::~PopupManager() {
    if (instance == this) instance = nullptr;
}

void PopupManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PopupManager::Awake() {
    instance = this;
    PopupOpen.clear();
    activePopups.clear();
    for (const PopupInfo& info : popupInfos) {
        if (!info.popup || !scene()->IsLive(info.popup)) {
            engine::Log::Error(
                engine::Log::Format("[PopupController] Popup with id {0} does not exist", {info.popupId}));
            continue;
        }
        info.popup->Initialize();
    }
}

const std::string& PopupManager::LastPopupOpen() const {
    static const std::string none;
    if (PopupOpen.empty()) {
        engine::Log::Error("[PopupController] LastPopupOpen asked while no popup is open");
        return none;
    }
    return PopupOpen.back();
}

bool PopupManager::CloseActivePopup() const {
    engine::Scene* s = scene();
    for (Popup* p : activePopups)
        if (s && s->IsLive(p)) return true;
    return false;
}

void PopupManager::ForgetPopup(Popup* popup) {
    if (!popup) return;
    for (PopupInfo& info : popupInfos) {
        if (info.popup != popup) continue;
        std::erase(PopupOpen, info.popupId);
        info.popup = nullptr;
    }
    std::erase(activePopups, popup);
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    // A registered popup may have been destroyed since (it is still in the list until it is freed).
    engine::Scene* s = scene();
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id && info.popup && s && s->IsLive(info.popup)) return info.popup;
    engine::Log::Error(engine::Log::Format("[PopupController] Popup with id {0} does not exist", {id}));
    return nullptr;
}

void PopupManager::Show(const std::string& id) {
    Show(id, Popup::Data{}, nullptr);
}

void PopupManager::Show(const std::string& id, const Popup::Data& inData) {
    Show(id, inData, nullptr);
}

void PopupManager::Show(const std::string& id, const Popup::Data& inData, Popup::PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) return;
    // A popup that shows already only takes the new callback: its id is on the stack once.
    if (!popup->isShowing) {
        if (!popup->skipAddPopup) PopupOpen.push_back(id);
        activePopups.push_back(popup);
    }
    popup->Show(inData, std::move(popupClosed), nullptr);
}

void PopupManager::Show(const std::string& id, std::function<void()> action) {
    Popup* popup = GetPopupById(id);
    if (!popup) return;
    if (!popup->isShowing) activePopups.push_back(popup);
    popup->Show(Popup::Data{}, nullptr, std::move(action));
}

void PopupManager::Hide() {
    if (PopupOpen.empty()) return;
    std::string id = PopupOpen.back();
    Popup* popup = GetPopupById(id);
    if (!popup || !popup->canBackClosePopup) return;
    PopupOpen.pop_back();
    popup->Hide(false);
}

void PopupManager::RemovePopupOpen(Popup* popup) {
    if (!popup || PopupOpen.empty()) return;
    for (const PopupInfo& info : popupInfos) {
        if (info.popup != popup) continue;
        auto it = std::find(PopupOpen.begin(), PopupOpen.end(), info.popupId);
        if (it != PopupOpen.end()) PopupOpen.erase(it);
        return;
    }
}

void PopupManager::OnPopupHiding(Popup* popup) {
    for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
        if (*it == popup) {
            activePopups.erase(std::next(it).base());
            return;
        }
    }
}
