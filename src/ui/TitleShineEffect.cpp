/*
 * Adds up frame time until timeShow is reached, then moves the shine one step per frame until it
 * completes and both counters return to 0.
 */
#include "ui/TitleShineEffect.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Time.h"

void TitleShineEffect::Start() {
    if (!titleImage)
        engine::Log::Error("[TitleShineEffect] No title image on " + gameObject()->name + "; nothing shines");
}

void TitleShineEffect::Update() {
    elapsedTime += engine::Time::deltaTime();
    if (elapsedTime < timeShow) return;
    shineValue = engine::Mathf::MoveTowards(shineValue, 1, speed);
    // The end value itself is not written: with speed 0.25 the material gets 0.25, 0.5, 0.75, then
    // 0.
    if (shineValue < 1) {
        if (titleImage) titleImage->SetMaterialFloat(SHINE_LOCATION, shineValue);
    } else {
        shineValue = 0;
        if (titleImage) titleImage->SetMaterialFloat(SHINE_LOCATION, 0);
        elapsedTime = 0;
    }
}
