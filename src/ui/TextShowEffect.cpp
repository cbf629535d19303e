/*
 * Shows a praise for a given tier: a banner, a word in the player's language and its colours.
 * ShowTextEffect is the entry point; it restarts the combo object, limits the index to the banners
 * and hands it to ShowWord, which writes the word and arranges its outline and shadow copies
 * around it. Image, label, board and combo object are each optional and skipped when null.
 */
#include "ui/TextShowEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace {

// Must match the rows in PraiseTexts: a larger count would leave empty lists at the end of the
// array, which Clamped cannot index.
constexpr int kPraiseLanguages = 5;

// The list must not be empty, since the upper bound would then be -1, below the lower one.
template <class T>
const T& Clamped(const std::vector<T>& list, int index) {
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

const std::vector<std::string>& TextShowEffect::PraiseTexts(int language) {
    // French sets a no-break space before "!".
    static const std::array<std::vector<std::string>, kPraiseLanguages> texts = {{
        {"GOOD!", "GREAT!", "AWESOME!", "AMAZING!", "FANTASTIC!"},
        {"¡BIEN!", "¡GENIAL!", "¡INCREÍBLE!", "¡ASOMBROSO!", "¡FANTÁSTICO!"},
        {"MUITO BEM!", "ÓTIMO!", "INCRÍVEL!", "SENSACIONAL!", "FANTÁSTICO!"},
        {"SEHR GUT!", "SUPER!", "KLASSE!", "WAHNSINN!", "FANTASTISCH!"},
        {"BIEN JOUÉ\u00A0!", "SUPER\u00A0!", "GÉNIAL\u00A0!", "INCROYABLE\u00A0!", "FANTASTIQUE\u00A0!"},
    }};
    if (language < 0 || language >= kPraiseLanguages) language = 0;
    return texts[static_cast<size_t>(language)];
}

int TextShowEffect::PraiseLanguageCount() {
    return kPraiseLanguages;
}

const std::vector<std::string>& TextShowEffect::PraiseBanners() {
    static const std::vector<std::string> banners{"praise_good.svg", "praise_great.svg", "praise_awesome.svg",
                                                  "praise_amazing.svg", "praise_fantastic.svg"};
    return banners;
}

const std::vector<TextShowEffect::WordStyle>& TextShowEffect::PraiseStyles() {
    // White letters at first, warming to gold; each rim a deep shade of its own hue.
    using engine::Color;
    static const std::vector<WordStyle> styles{
        {Color::FromBytes(255, 255, 255), Color::FromBytes(31, 58, 102)},
        {Color::FromBytes(255, 255, 255), Color::FromBytes(31, 79, 58)},
        {Color::FromBytes(255, 255, 255), Color::FromBytes(90, 42, 110)},
        {Color::FromBytes(255, 246, 214), Color::FromBytes(122, 43, 43)},
        {Color::FromBytes(255, 240, 176), Color::FromBytes(110, 58, 0)},
    };
    return styles;
}

TextShowEffect::TextShowEffect() : textEffects(PraiseBanners()), wordStyles(PraiseStyles()) {}

// With no currentLanguage hook the word comes from language 0, as it does for a language out of
// range.
std::string TextShowEffect::PraiseWord(int index) const {
    const std::vector<std::string>& words = PraiseTexts(currentLanguage ? currentLanguage() : 0);
    return Clamped(words, index);
}

void TextShowEffect::ShowTextEffect(int index) {
    if (onShow) onShow();
    if (comboObj) {
        // Switched off first so that activating it is a real change even when it is still showing
        // from an earlier praise.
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
    // With five banners, 7 becomes 4 and -2 becomes 0. The word follows the limited index too, so
    // a list of three banners never gets past the third word.
    if (index > last) index = last;
    if (index < 0) index = 0;
    if (textImage) textImage->sprite = textEffects[static_cast<size_t>(index)];
    ShowWord(index);
    if (board && currentHighLightColor) board->SetColor(currentHighLightColor());
}

void TextShowEffect::ShowWord(int index) {
    if (!wordText) return;
    const std::string word = PraiseWord(index);
    const WordStyle style = wordStyles.empty() ? PraiseStyles().front() : Clamped(wordStyles, index);
    wordText->SetText(word);
    wordText->SetColor(style.fill);
    // Read after SetText, because an auto-sized label's laid-out size depends on the word. The
    // copies get this size with auto-sizing off, so they match the main label.
    const float size = wordText->autoSize() ? wordText->Layout().fontSize : wordText->fontSize();
    const engine::Vector2 centre = wordText->rectTransform()->anchoredPosition();
    auto ring = [&](const std::vector<engine::Label*>& copies, engine::Vector2 middle) {
        const float count = static_cast<float>(copies.size());
        for (size_t i = 0; i < copies.size(); ++i) {
            engine::Label* copy = copies[i];
            if (!copy) continue;
            copy->SetText(word);
            copy->SetAutoSize(false);
            copy->SetFontSize(size);
            // Spreads the copies evenly round a circle: of 8 copies, number 2 sits at a quarter
            // turn, straight above the middle. A null copy leaves its place empty.
            const float angle = 6.2831853f * static_cast<float>(i) / count;
            copy->rectTransform()->SetAnchoredPosition(
                middle + engine::Vector2{std::cos(angle), std::sin(angle)} * (size * OUTLINE_WIDTH));
        }
    };
    for (engine::Label* copy : wordOutline)
        if (copy) copy->SetColor(style.rim);
    ring(wordOutline, centre);
    // Same circle as the outline, with its middle shifted vertically in proportion to the font
    // size. Only the outline takes the rim colour; the shadow copies keep the colour they already
    // have.
    ring(wordShadow, centre + engine::Vector2{0, -size * SHADOW_DROP});
}
