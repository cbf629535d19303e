#pragma once
// Opens popups by id above the screens and keeps the stack of open popup ids (top = last).
//
// The scene fills `popupInfos` before the manager's object becomes active (build it inactive, set the
// registry, then activate it): on creation the manager calls Initialize on every registered popup.
//
//   PopupManager::instance->Show("tips", {std::vector<int>{6, 7}},
//                                [](bool cancelled, const Popup::Data& out) { ... });
//
// Popups the player did not ask for (the daily gift, rate us, one-time tips) go through ShowQueued:
// they show one at a time, in the order asked, each when nothing else shows, the next as the previous
// closes; and, unless asked for over a level, not while a level is in play (the scene's levelInPlay):
// they wait for the level's win popup to close or for another screen.
//
//   PopupManager::instance->ShowQueued("rateus");                 // after the level
//   PopupManager::instance->ShowQueued("tips", {pages}, nullptr, true);  // may show over the level
#include <functional>
#include <string>
#include <vector>

#include "base/MonoHandler.h"
#include "ui/Popup.h"
#include "ui/PopupInfo.h"

class PopupManager : public MonoHandler {
  public:
    // Set when the manager is created, cleared when it goes.
    static inline PopupManager* instance = nullptr;
    // The live manager of the current scene (looked up when not set), or null. Prefer it to `instance`
    // where a scene may have been replaced.
    static PopupManager* Instance();

    std::vector<PopupInfo> popupInfos;
    std::vector<std::string> PopupOpen;
    std::vector<Popup*> activePopups;

    bool IsPopupOpen() const { return !PopupOpen.empty(); }
    // The top id; an error and "" when no popup is open.
    const std::string& LastPopupOpen() const;

    void Show(const std::string& id);
    void Show(const std::string& id, const Popup::Data& inData);
    void Show(const std::string& id, const Popup::Data& inData, Popup::PopupClosed popupClosed);
    // Shows without pushing the id; the action goes to the popup's OnShowing(action).
    void Show(const std::string& id, std::function<void()> action);
    // Shows the popup when nothing else shows (and, unless overLevel, no level is in play), else
    // queues it behind the popups already waiting. A popup that shows or waits already only takes the
    // new data and callback.
    void ShowQueued(const std::string& id, const Popup::Data& inData = {},
                    Popup::PopupClosed popupClosed = nullptr, bool overLevel = false);
    // Shows the first waiting popup if it may show now; whether it did. Run once a frame.
    bool ShowNextQueued();
    // A popup closed (Popup::Hide): the first waiting popup shows at the end of this frame if nothing
    // else shows by then; when no level was in play as it closed, it shows whatever the level does
    // next (a win popup closed by the next-level button lets it show as the next level starts).
    void OnPopupClosed();
    // The ids of the popups waiting, first to show first.
    std::vector<std::string> QueuedPopups() const;
    // Set by the scene: whether a level is in play (queued popups wait while it is). Unset: never.
    std::function<bool()> levelInPlay;
    // Closes the top popup if it allows back-closing.
    void Hide();
    // Whether any popup is shown (a query: it closes nothing).
    bool CloseActivePopup() const;

    // Bookkeeping called by Popup.
    void RemovePopupOpen(Popup* popup);
    void OnPopupHiding(Popup* popup);
    // The popup is being destroyed: its entry, its ids on the open stack and its active entry go.
    void ForgetPopup(Popup* popup);

    // The registered popup with that id (first match), or null; logs the error when missing.
    Popup* GetPopupById(const std::string& id) const;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    ~PopupManager() override;
    std::string TypeName() const override { return "PopupManager"; }

  private:
    struct Queued {
        std::string id;
        Popup::Data inData;
        Popup::PopupClosed popupClosed;
        bool overLevel = false;
    };
    bool MayShowNow(bool levelReleased) const;
    void ShowFirstQueued();

    std::vector<Queued> queued_;
    bool showingQueued_ = false;  // one of them is being shown (a popup closing meanwhile waits)
    bool closedThisFrame_ = false;
    bool releasedByClose_ = false;  // the popup that closed this frame closed with no level in play
};
