#pragma once
// A popup window opened by id through the popup manager. Popups are created once in the scene and only
// shown and hidden: showing activates the object and fades (or zooms) it in; hiding reports to the
// closed callback, leaves the open-popup stack and fades out, then deactivates the object (or leaves it
// active and transparent when asked to stay visible).
//
// Input and output data are lists of std::any so any value can travel: ints, strings, records,
// std::vector<int> page lists. Read them with std::any_cast.
//
// Subclasses override OnShowing(inData) to fill themselves, and often Hide(cancelled) to restore the
// header before calling the base. Overriding one Hide hides the other overloads by name: add
// `using Popup::Hide;` to the subclass.
#include <any>
#include <functional>
#include <vector>

#include "engine/AnimationCurve.h"
#include "ui/UIComponent.h"

namespace engine {
class RectTransform;
}

class Popup : public UIComponent {
  public:
    enum class AnimType { Fade = 0, Zoom = 1 };
    using Data = std::vector<std::any>;
    using PopupClosed = std::function<void(bool cancelled, const Data& outData)>;

    bool canBackClosePopup = true;  // whether PopupManager::Hide (the back key) may close it
    bool skipAddPopup = false;      // showing it does not push its id on the open-popup stack
    float animDuration = 0.3f;
    AnimType animType = AnimType::Fade;
    engine::AnimationCurve animCurve = engine::AnimationCurve::Overshoot();  // the zoom's scale curve
    engine::RectTransform* animContainer = nullptr;                          // scaled by the zoom
    bool isShowing = false;
    PopupClosed callback;

    // A popup destroyed after all is forgotten by the popup manager (its id leaves the open stack).
    ~Popup() override;

    virtual void Initialize() {}
    virtual void Hide(bool cancelled);
    virtual void Hide(bool cancelled, bool visibleObject);
    virtual void OnShowing(const Data& inData) {}
    virtual void OnShowing(std::function<void()> action) {}
    virtual void OnHiding();

    // Stores the callback (also when already showing); a popup that shows already does nothing more.
    void Show(const Data& inData, PopupClosed callback, std::function<void()> action);
    void Hide(bool cancelled, const Data& outData, bool visibleObject);

    std::string TypeName() const override { return "Popup"; }
};
