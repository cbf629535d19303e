/*
 * Opens and closes popups by id, and holds back queued ones until their turn. PopupOpen is the
 * stack of ids that Hide closes from the top, activePopups lists the popups showing, and queued_
 * holds those waiting. Show fills the first two before it calls the popup, and the popup reports
 * back through RemovePopupOpen, OnPopupHiding and OnPopupClosed as it hides. The queue is tried
 * when a popup is queued, on each Update, and in LateUpdate after a close.
 */
#include "ui/PopupManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// Can return null, when there is no current engine or its scene has no manager, so callers test
// the result.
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
        // A bad entry is logged and skipped, and the popups after it are still initialized.
        if (!info.popup || !scene()->IsLive(info.popup)) {
            engine::Log::Error(
                engine::Log::Format("[PopupController] Popup with id {0} does not exist", {info.popupId}));
            continue;
        }
        info.popup->Initialize();
    }
}

const std::string& PopupManager::LastPopupOpen() const {
    // The function returns a reference, so the empty case needs a string that outlives the call.
    // The reference to the top id holds only until the stack changes.
    static const std::string none;
    if (PopupOpen.empty()) {
        engine::Log::Error("[PopupController] LastPopupOpen asked while no popup is open");
        return none;
    }
    return PopupOpen.back();
}

// Closes nothing: it tells whether a live popup is still showing. Entries whose popup was
// destroyed do not count.
bool PopupManager::CloseActivePopup() const {
    engine::Scene* s = scene();
    for (Popup* p : activePopups)
        if (s && s->IsLive(p)) return true;
    return false;
}

// Called from the popup's destructor, so the pointer is only compared. The loop goes on after a
// match because one popup may be registered under several ids; those entries stay, with a null
// popup.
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
        // Both lists are filled before the popup's own Show, so code run from OnShowing already
        // finds it open.
        if (!popup->skipAddPopup) PopupOpen.push_back(id);
        activePopups.push_back(popup);
    }
    popup->Show(inData, std::move(popupClosed), nullptr);
}

// Leaves PopupOpen alone: a popup opened this way is not reached by Hide() and is not named by
// LastPopupOpen.
void PopupManager::Show(const std::string& id, std::function<void()> action) {
    Popup* popup = GetPopupById(id);
    if (!popup) return;
    if (!popup->isShowing) activePopups.push_back(popup);
    popup->Show(Popup::Data{}, nullptr, std::move(action));
}

void PopupManager::ShowQueued(const std::string& id, const Popup::Data& inData,
                              Popup::PopupClosed popupClosed, bool overLevel) {
    Popup* popup = GetPopupById(id);
    if (!popup) return;
    if (popup->isShowing) {
        Show(id, inData, std::move(popupClosed));
        return;
    }
    // An id waits at most once. Queuing it again replaces its data and callback but keeps its
    // place in line.
    for (Queued& q : queued_) {
        if (q.id != id) continue;
        q.inData = inData;
        q.popupClosed = std::move(popupClosed);
        // Once false, it stays false: true followed by false, or false followed by true, both
        // leave the popup waiting for the level.
        q.overLevel = q.overLevel && overLevel;
        return;
    }
    queued_.push_back({id, inData, std::move(popupClosed), overLevel});
    ShowNextQueued();
}

// Only the first entry counts, so one that must wait for the level also holds back those behind
// it. With levelInPlay unset, no level is taken to be in play.
bool PopupManager::MayShowNow(bool levelReleased) const {
    if (queued_.empty() || showingQueued_ || CloseActivePopup()) return false;
    return levelReleased || queued_.front().overLevel || !levelInPlay || !levelInPlay();
}

// The queue must not be empty. The entry is taken out before Show, whose callbacks may queue more
// popups and shift the vector, and showingQueued_ keeps such a call from starting a second popup
// inside the first.
void PopupManager::ShowFirstQueued() {
    Queued next = std::move(queued_.front());
    queued_.erase(queued_.begin());
    showingQueued_ = true;
    Show(next.id, next.inData, std::move(next.popupClosed));
    showingQueued_ = false;
}

bool PopupManager::ShowNextQueued() {
    if (!MayShowNow(false)) return false;
    ShowFirstQueued();
    return true;
}

// Only takes note of the close; LateUpdate does the showing. If two popups close in one frame, the
// first with no level in play and the second with one, the release from the first still stands.
void PopupManager::OnPopupClosed() {
    if (queued_.empty()) return;
    if (!closedThisFrame_) releasedByClose_ = false;
    closedThisFrame_ = true;
    releasedByClose_ = releasedByClose_ || !levelInPlay || !levelInPlay();
}

void PopupManager::LateUpdate() {
    // The popups that closed this frame hand over to the first waiting one, unless another popup
    // opened meanwhile (it then waits for that one to close).
    if (!closedThisFrame_) return;
    // Flags are copied and reset before the next popup shows, so a close that happens during that
    // show is kept for the next LateUpdate.
    const bool released = releasedByClose_;
    closedThisFrame_ = releasedByClose_ = false;
    if (MayShowNow(released)) ShowFirstQueued();
}

std::vector<std::string> PopupManager::QueuedPopups() const {
    std::vector<std::string> ids;
    for (const Queued& q : queued_) ids.push_back(q.id);
    return ids;
}

void PopupManager::Update() {
    // A screen change (or a level won) may let the first waiting popup show.
    ShowNextQueued();
}

// A popup that refuses the back key stays on top, and those below it stay open too. The id is
// copied because pop_back destroys the string on the stack.
void PopupManager::Hide() {
    if (PopupOpen.empty()) return;
    std::string id = PopupOpen.back();
    Popup* popup = GetPopupById(id);
    if (!popup || !popup->canBackClosePopup) return;
    PopupOpen.pop_back();
    popup->Hide(false);
}

// The popup need not be on top: closing B in A, B, C leaves A, C. After Hide() has popped the id
// itself, the search normally finds nothing and the stack stays as it is.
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
            // A reverse iterator's base() is one element further on: in A, B, C with it at B,
            // it.base() is C and std::next(it).base() is B, the one to erase.
            activePopups.erase(std::next(it).base());
            return;
        }
    }
}
