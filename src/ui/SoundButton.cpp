/*
 * Turns a press on this object into the shared click sound.
 */
#include "ui/SoundButton.h"

#include "ui/SoundManager.h"

void SoundButton::OnPointerDown(engine::PointerEventData&) {
    if (SoundManager* sound = SoundManager::Instance()) sound->ButtonClickedSound();
}
