#pragma once
// The praise banner shown after a found word. ShowTextEffect(index) restarts the banner (comboObj is
// switched off and on again, and its Animation, if it has one, replays its default clip), shows praise
// sprite `index` (the last one for any higher index), writes praise word `index` of the player's
// language in that praise's colours, and colours the board behind it with the board's current
// highlight colour.
//
// The praise words, weakest first (English: "GOOD!", "GREAT!", "AWESOME!", "AMAZING!", "FANTASTIC!"),
// are text in the interface language, drawn over their banner sprite (the crown of stars above the
// word, assets/sprites/praise_*.svg). The word is a bold label in its fill colour over copies of
// itself in the rim colour all around it (the outline) and a soft dark shadow below.
//
// Hooks: the highlight colour belongs to the letter board and the interface language to the game
// controller, layers above this one; the scene sets currentHighLightColor and currentLanguage to read
// them. Unset, the board keeps its colour and the words are English.
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "base/SingletonComponent.h"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

class TextShowEffect : public SingletonComponent<TextShowEffect> {
  public:
    // How one praise word is drawn.
    struct WordStyle {
        engine::Color fill;  // the letters
        engine::Color rim;   // the outline around them
    };

    // The praise words of an interface language, weakest first. Languages by index, in the order of
    // the language file: 0 English, 1 Spanish, 2 Portuguese, 3 German, 4 French; any other index
    // gives the English words.
    static const std::vector<std::string>& PraiseTexts(int language = 0);
    // The number of languages PraiseTexts has words of.
    static int PraiseLanguageCount();
    // The banner sprite of each praise, in the same order.
    static const std::vector<std::string>& PraiseBanners();
    // The colours of each praise word, in the same order.
    static const std::vector<WordStyle>& PraiseStyles();

    TextShowEffect();

    std::vector<std::string> textEffects;  // banner sprites, weakest first
    engine::GameObject* comboObj = nullptr;
    engine::Image* textImage = nullptr;
    engine::Image* board = nullptr;
    // The word: its label (auto-sized to its rect), the outline copies (rim colour) and the shadow
    // copies behind them. The copies show the same text at the label's size, spread evenly on a circle
    // of OUTLINE_WIDTH times that size around the label (the shadow's circle SHADOW_DROP times it
    // lower), so that long words keep outlines as thick, for their letters, as short ones.
    static constexpr float OUTLINE_WIDTH = 0.075f;
    static constexpr float SHADOW_DROP = 0.09f;
    engine::Label* wordText = nullptr;
    std::vector<engine::Label*> wordOutline;
    std::vector<engine::Label*> wordShadow;
    std::vector<WordStyle> wordStyles;  // by praise; a higher index takes the last

    // Hook to WordSquareManager's CurrentHighLightColor (see above).
    std::function<engine::Color()> currentHighLightColor;
    // Hook to the interface language (GameManager's dataInGame.currentLanguage).
    std::function<int()> currentLanguage;
    // Called as the banner shows (the scene clears what the banner would cover); may be empty.
    std::function<void()> onShow;

    void ShowTextEffect(int index);
    // The word ShowTextEffect(index) writes in the current language.
    std::string PraiseWord(int index) const;

    std::string TypeName() const override { return "TextShowEffect"; }

  private:
    void ShowWord(int index);
};
