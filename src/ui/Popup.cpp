/*
 * Carries one popup through showing and hiding, with its animations and its reports to the popup
 * manager. isShowing guards both ways, so a second Show or Hide in a row does not repeat the work.
 * Hide keeps a fixed order: closed callback, removal from the open stack, fade out, OnHiding, and
 * last the notice that lets a waiting popup follow.
 */
#include "ui/Popup.h"

#include <string>
#include <utility>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "ui/PopupManager.h"
#include "ui/UIAnimation.h"

Popup::~Popup() {
    // Reads the field rather than calling Instance(), which could search the scene for a manager
    // while objects are being destroyed.
    if (PopupManager::instance) PopupManager::instance->ForgetPopup(this);
}

void Popup::Show(const Data& inData, PopupClosed closed, std::function<void()> action) {
    callback = std::move(closed);
    if (isShowing) return;
    isShowing = true;
    gameObject()->SetActive(true);
    // The popup fades its own group, so the fades never add and remove one of their own.
    CG();

    // The fade runs for both animation types; the zoom comes on top of it.
    UIAnimation* fade = UIAnimation::Alpha(gameObject(), 0, 1, animDuration);
    if (fade) {
        fade->startOnFirstFrame = true;
        if (animType == AnimType::Zoom) fade->style = UIAnimation::Style::EaseOut;
        fade->Play();
    }
    if (animType == AnimType::Zoom) {
        // The container is a plain field: it may point to an object destroyed since.
        engine::Scene* scene = gameObject()->scene();
        if (animContainer && !(scene && scene->IsLive(animContainer))) animContainer = nullptr;
        if (!animContainer) {
            engine::Log::Error("[PopupController] The zoom of popup " + gameObject()->name +
                               " has no animContainer");
        } else {
            // Each animation scales one axis, so the zoom needs two; the same curve and duration
            // keep width and height in step.
            for (bool x : {true, false}) {
                UIAnimation* zoom = x ? UIAnimation::ScaleX(animContainer, 0, 1, animDuration)
                                      : UIAnimation::ScaleY(animContainer, 0, 1, animDuration);
                if (!zoom) continue;
                zoom->style = UIAnimation::Style::Custom;
                zoom->animationCurve = animCurve;
                zoom->startOnFirstFrame = true;
                zoom->Play();
            }
        }
    }
    OnShowing(inData);
    OnShowing(std::move(action));
}

void Popup::Hide(bool cancelled) {
    Hide(cancelled, Data{}, false);
}

void Popup::Hide(bool cancelled, bool visibleObject) {
    Hide(cancelled, Data{}, visibleObject);
}

void Popup::Hide(bool cancelled, const Data& outData, bool visibleObject) {
    if (!isShowing) return;
    // Cleared before the callback, so a Hide called from inside it returns at once.
    isShowing = false;
    if (callback) {
        PopupClosed closed = callback;  // the callback may show this popup again and replace it
        closed(cancelled, outData);
    }
    if (PopupManager* manager = PopupManager::Instance()) manager->RemovePopupOpen(this);

    CG();
    UIAnimation* fade = UIAnimation::Alpha(gameObject(), 1, 0, animDuration);
    if (fade) {
        fade->style = UIAnimation::Style::EaseOut;
        fade->startOnFirstFrame = true;
        // Captures only the flag and takes the object as an argument, so the handler does not rely
        // on the popup itself.
        fade->OnAnimationFinished = [visibleObject](engine::GameObject* object) {
            object->SetActive(visibleObject);
        };
        fade->Play();
    }
    OnHiding();
    // The next popup waiting for its turn shows as this one closes.
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupClosed();
}

// An override must call this one: until the popup leaves the manager's active list, no queued
// popup can show.
void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(this);
}
