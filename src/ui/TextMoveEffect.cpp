/*
 * Flies an object to a target frame by frame. SetWord prepares the text and the font size range,
 * Move sets the course and raises isUpdate, and Update then advances position and font size until
 * arrival. A flight without a label needs Move alone.
 */
#include "ui/TextMoveEffect.h"

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"

void TextMoveEffect::SetWord(const std::string& word, float fromFontSize_, float toFontSize_) {
    fromFontSize = fromFontSize_;
    toFontSize = toFontSize_;
    velocityText = 0;
    if (!wordText) {
        engine::Log::Error("[TextMoveEffect] " + gameObject()->name + " has no label to show \"" + word +
                           "\"");
        return;
    }
    wordText->SetText(word);
    wordText->SetFontSizeMax(fromFontSize);
    for (engine::Label* copy : outline) {
        copy->SetText(word);
        copy->SetFontSizeMax(fromFontSize);
    }
}

// Moving again in mid-flight replaces the pending arrival action, and the earlier one is never
// run.
void TextMoveEffect::Move(engine::Vector2 target_, engine::Vector2 position, std::function<void()> action) {
    triggerFinish = std::move(action);
    target = target_;
    rectTransform()->SetPosition(position);
    velocity = {};
    isUpdate = true;
    ++flight_;
}

void TextMoveEffect::Update() {
    if (!isUpdate) return;
    float dt = engine::Time::deltaTime();
    engine::RectTransform* rt = rectTransform();
    engine::Vector2 position = engine::Mathf::SmoothDamp(rt->position(), target, velocity, speed, dt);
    rt->SetPosition(position);
    if (wordText) {
        // The label itself holds the current size of the glide, so a size set on it from elsewhere
        // becomes the new starting point.
        float size = engine::Mathf::SmoothDamp(wordText->fontSizeMax(), toFontSize, velocityText, speed, dt);
        wordText->SetFontSizeMax(size);
        for (engine::Label* copy : outline) copy->SetFontSizeMax(size);
    }
    if (engine::Vector2::Distance(position, target) <= ARRIVAL_DISTANCE && triggerFinish) {
        uint64_t flight = flight_;
        // The action is taken out before it runs because it may call Move, which stores a new
        // triggerFinish. If flight_ goes from 3 to 4 meanwhile, the object stays active for the
        // new flight.
        std::function<void()> action = std::move(triggerFinish);
        triggerFinish = nullptr;
        action();
        if (flight != flight_) return;  // the action sent it off again
        isUpdate = false;
        gameObject()->SetActive(false);
    }
}
