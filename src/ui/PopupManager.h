#pragma once
// Opens popups by id above the screens and keeps the stack of open popup ids (top = last).
//
// The scene fills `popupInfos` before the manager's object becomes active (build it inactive, set the
// registry, then activate it): on creation the manager calls Initialize on every registered popup.
//
//   PopupManager::instance->Show("tips", {std::vector<int>{6, 7}},
//                                [](bool cancelled, const Popup::Data& out) { ... });
#include <functional>
#include <string>
#include <vector>

#include "ui/MonoHandler.h"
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
    void OnDestroy() override;
    ~PopupManager() override;
    std::string TypeName() const override { return "PopupManager"; }
};
