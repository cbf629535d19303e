#pragma once
// Watches the screen size. When the width or height changes (a rotation, a window resize) it raises
// OnScreenChangedStart once, then OnScreenChangedUpdate every frame for durationUpdate seconds (the
// change frame included), so that layouts which depend on the screen settle while the platform
// finishes resizing.
#include "base/MonoHandler.h"
#include "engine/Event.h"

class DeviceScreenChanged : public MonoHandler {
  public:
    ~DeviceScreenChanged() override;

    static inline DeviceScreenChanged* instance = nullptr;
    int currentWidth = 0;
    int currentHeight = 0;
    float beginUpdate = -1;  // game time until which update notices are raised
    float durationUpdate = 3;
    engine::Event<> OnScreenChangedStart;
    engine::Event<> OnScreenChangedUpdate;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "DeviceScreenChanged"; }
};
