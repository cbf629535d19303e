/*
 * Polls the screen size each frame and turns a difference into events, with a shared instance
 * pointer cleared only by the object it points to.
 */
#include "ui/DeviceScreenChanged.h"

#include "engine/Engine.h"
#include "engine/Time.h"

DeviceScreenChanged::~DeviceScreenChanged() {
    if (instance == this) instance = nullptr;
}

void DeviceScreenChanged::Awake() {
    instance = this;
    currentWidth = engine::Screen::width();
    currentHeight = engine::Screen::height();
}

void DeviceScreenChanged::Update() {
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (width != currentWidth || height != currentHeight) {
        currentWidth = width;
        currentHeight = height;
        OnScreenChangedStart.Invoke();
        // Another change restarts the period: with 3 seconds, changes at 10 and 12 keep the
        // updates going until 15.
        beginUpdate = engine::Time::time() + durationUpdate;
    }
    if (engine::Time::time() <= beginUpdate) OnScreenChangedUpdate.Invoke();
}

void DeviceScreenChanged::OnDestroy() {
    if (instance == this) instance = nullptr;
}
