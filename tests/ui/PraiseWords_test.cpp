// The praise banner's word: text of the player's language over the banner sprite, in the praise's
// colours, with its outline and shadow copies following the word's fitted size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "ui/EffectTemplates.h"
#include "ui/TextShowEffect.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// Drives a praise banner built from its template and reads back what it shows: the sprite, the
// word label, and the outline and shadow copies of that label. SetUp takes the TextShowEffect off
// the new banner and points its language hook at a field of the fixture. Each test then sets a
// language, calls ShowTextEffect with a praise index and inspects the labels, with no frames
// ticked in between.
class PraiseWordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        show = EffectTemplates::PraiseBanner(nullptr)->GetComponent<TextShowEffect>();
        ASSERT_NE(show, nullptr);
        ASSERT_NE(show->wordText, nullptr);
        ASSERT_FALSE(show->wordOutline.empty());
        ASSERT_FALSE(show->wordShadow.empty());
        // The hook reads the field when it is called, so a test changes the language just by
        // assigning it, without installing a new hook.
        show->currentLanguage = [this] { return language; };
    }
    std::vector<engine::Label*> Copies() const {
        std::vector<engine::Label*> all = show->wordOutline;
        all.insert(all.end(), show->wordShadow.begin(), show->wordShadow.end());
        return all;
    }

    engine::Engine engine;
    TextShowEffect* show = nullptr;
    int language = 0;
};

TEST_F(PraiseWordsTest, EachLanguageWritesItsOwnWordsInThePraisesColoursClampedToTheLast) {
    const std::vector<std::string>& english = TextShowEffect::PraiseTexts(0);
    // The loop counts in the fixture's own field. With a local variable the hook would keep
    // answering 0 and every pass would show English.
    for (language = 0; language < TextShowEffect::PraiseLanguageCount(); ++language) {
        const std::vector<std::string>& words = TextShowEffect::PraiseTexts(language);
        ASSERT_EQ(words.size(), show->textEffects.size());
        for (int index = 0; index < 7; ++index) {
            SCOPED_TRACE(::testing::Message() << "language " << language << ", praise " << index);
            // Indices 5 and 6 lie past the last praise, so both must show entry 4.
            const size_t shown = static_cast<size_t>(std::min(index, 4));
            show->ShowTextEffect(index);
            EXPECT_EQ(show->textImage->sprite, TextShowEffect::PraiseBanners()[shown]);
            EXPECT_EQ(show->wordText->text(), words[shown]);
            // English is left out because it would be compared with itself. In the other languages
            // a word equal to the English one fails, which catches an entry left untranslated.
            if (language > 0) EXPECT_NE(words[shown], english[shown]);
            EXPECT_EQ(show->wordText->color(), TextShowEffect::PraiseStyles()[shown].fill);
            for (engine::Label* copy : Copies()) EXPECT_EQ(copy->text(), words[shown]);
            for (engine::Label* copy : show->wordOutline)
                EXPECT_EQ(copy->color(), TextShowEffect::PraiseStyles()[shown].rim);
        }
    }
}

TEST_F(PraiseWordsTest, WithoutTheLanguageHookOrWithMoreBannersThanWordsTheWordsStayInRange) {
    show->currentLanguage = nullptr;
    show->ShowTextEffect(2);
    EXPECT_EQ(show->wordText->text(), "AWESOME!");
    show->currentLanguage = [] { return 42; };  // no such language: English
    show->ShowTextEffect(0);
    EXPECT_EQ(show->wordText->text(), "GOOD!");

    show->currentLanguage = [] { return 3; };
    show->textEffects.clear();
    // Ten banners make index 7 valid for the sprite while it is past the end of the words, so the
    // two lists have to be clamped separately: sprite 7, last word.
    for (int i = 0; i < 10; ++i) show->textEffects.push_back("praise_" + std::to_string(i));
    show->ShowTextEffect(7);
    EXPECT_EQ(show->textImage->sprite, "praise_7");
    EXPECT_EQ(show->wordText->text(), TextShowEffect::PraiseTexts(3).back());
}

TEST_F(PraiseWordsTest, OutlineAndShadowRingTheWordAtTheSizeItFitsAt) {
    auto check = [this](int lang, int index) {
        language = lang;
        show->ShowTextEffect(index);
        const float size = show->wordText->Layout().fontSize;
        const Vector2 centre = show->wordText->rectTransform()->anchoredPosition();
        for (engine::Label* copy : Copies()) {
            // A copy that fitted itself could settle on another size than the word, so the copies
            // have auto-sizing off and take over the size the word ended up with.
            EXPECT_FALSE(copy->autoSize());
            EXPECT_FLOAT_EQ(copy->fontSize(), size);
        }
        for (engine::Label* copy : show->wordOutline) {
            const Vector2 d = copy->rectTransform()->anchoredPosition() - centre;
            // The outline copies sit on a circle round the word whose radius grows with the fitted
            // size, so a shrunken word gets a thinner outline.
            EXPECT_NEAR(std::hypot(d.x, d.y), size * TextShowEffect::OUTLINE_WIDTH, 1e-3f);
        }
        // Positive y points up, hence the minus. The shadow copies form a ring of the same radius
        // as the outline, only centred lower.
        const Vector2 below = centre + Vector2{0, -size * TextShowEffect::SHADOW_DROP};
        for (engine::Label* copy : show->wordShadow) {
            const Vector2 d = copy->rectTransform()->anchoredPosition() - below;
            EXPECT_NEAR(std::hypot(d.x, d.y), size * TextShowEffect::OUTLINE_WIDTH, 1e-3f);
        }
        return size;
    };
    const float shortWord = check(0, 0);      // "GOOD!"
    const float longWord = check(4, 4);       // the longest word of all
    EXPECT_LT(longWord, shortWord);           // shrunk to fit the capsule, its outline with it
    EXPECT_FLOAT_EQ(check(0, 0), shortWord);  // and back at full size for a short one
}

}  // namespace
