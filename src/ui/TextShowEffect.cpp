#include "ui/TextShowEffect.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"

const std::vector<std::string>& TextShowEffect::PraiseTexts() {
    static const std::vector<std::string> texts{"Good!", "Great!", "Awesome!", "Amazing!", "Fantastic!"};
    return texts;
}

const std::vector<std::string>& TextShowEffect::PraiseBanners() {
    static const std::vector<std::string> banners{"praise_good.svg", "praise_great.svg", "praise_awesome.svg",
                                                  "praise_amazing.svg", "praise_fantastic.svg"};
    return banners;
}

TextShowEffect::TextShowEffect() : textEffects(PraiseBanners()) {}

void TextShowEffect::ShowTextEffect(int index) {
    if (comboObj) {
        comboObj->SetActive(false);
        comboObj->SetActive(true);
        if (auto* anim = comboObj->GetComponent<engine::Animation>(); anim && anim->clipCount() > 0)
            anim->Play();
    }
    if (textEffects.empty()) {
        engine::Log::Error("[TextShowEffect] No praise banners to show");
        return;
    }
    int last = static_cast<int>(textEffects.size()) - 1;
    if (index > last) index = last;
    if (index < 0) index = 0;
    if (textImage) textImage->sprite = textEffects[static_cast<size_t>(index)];
    if (board && currentHighLightColor) board->SetColor(currentHighLightColor());
}
