#pragma once
// The small builders of the menu's screen and windows: boxes placed by anchors, pictures, labels
// (auto-sized, optionally bound to a text of the language file), pressables with the button sound,
// capsule buttons with a lip, the round close button, a window (dim backdrop, card, title ribbon)
// and a number badge. Colours of the family of windows live here too.
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Math.h"
#include "localization/LanguageType.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

class Popup;

class MenuWidgets {
  public:
    // Windows (the same family as the free-gold window).
    static constexpr engine::Color kDim = engine::Color::FromBytes(6, 10, 28, 170);
    static constexpr engine::Color kCard = engine::Color::FromBytes(40, 60, 112);
    static constexpr engine::Color kCardEdge = engine::Color::FromBytes(92, 122, 196);
    static constexpr engine::Color kInset = engine::Color::FromBytes(28, 42, 84);
    static constexpr engine::Color kRibbon = engine::Color::FromBytes(246, 166, 35);
    static constexpr engine::Color kRibbonLip = engine::Color::FromBytes(178, 100, 20);
    static constexpr engine::Color kClose = engine::Color::FromBytes(232, 65, 78);
    static constexpr engine::Color kCloseLip = engine::Color::FromBytes(150, 30, 40);
    static constexpr engine::Color kGreen = engine::Color::FromBytes(67, 190, 96);
    static constexpr engine::Color kGreenLip = engine::Color::FromBytes(34, 120, 60);
    static constexpr engine::Color kBlue = engine::Color::FromBytes(76, 111, 255);
    static constexpr engine::Color kBlueLip = engine::Color::FromBytes(44, 66, 170);
    static constexpr engine::Color kOrange = engine::Color::FromBytes(246, 140, 35);
    static constexpr engine::Color kOrangeLip = engine::Color::FromBytes(178, 90, 20);
    static constexpr engine::Color kGrey = engine::Color::FromBytes(120, 132, 160);
    static constexpr engine::Color kGreyLip = engine::Color::FromBytes(74, 84, 110);
    static constexpr engine::Color kPurple = engine::Color::FromBytes(142, 84, 233);
    static constexpr engine::Color kPurpleLip = engine::Color::FromBytes(92, 48, 170);
    static constexpr engine::Color kGold = engine::Color::FromBytes(255, 214, 64);
    static constexpr engine::Color kBadge = engine::Color::FromBytes(232, 65, 78);
    static constexpr engine::Color kSoftText = engine::Color::FromBytes(200, 212, 245);
    static constexpr engine::Color kShadow = engine::Color::FromBytes(10, 18, 44, 120);
    static constexpr engine::Color kClear = engine::Color(0, 0, 0, 0);

    // A child centred on `position` from `anchor`, of the given size.
    static engine::GameObject* Box(const std::string& name, engine::GameObject* parent,
                                   engine::Vector2 position, engine::Vector2 size,
                                   engine::Vector2 anchor = {0.5f, 0.5f},
                                   engine::Vector2 pivot = {0.5f, 0.5f});
    // A child stretched over its parent, inset on every side.
    static engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float inset = 0);
    // A picture (SVG sprites keep their aspect); not a pointer target.
    static engine::Image* Picture(engine::GameObject* o, const std::string& sprite,
                                  engine::Color color = engine::Color::White(), float radius = 0);
    // A centred auto-sized label (14 up to maxSize).
    static engine::Label* Text(engine::GameObject* o, engine::Color color, float maxSize,
                               engine::FontStyle style = engine::FontStyle::Bold, bool wrap = false,
                               const std::string& text = "");
    // Binds the label to a text of the language file.
    static engine::Label* Translated(engine::Label* label, LanguageType type);
    // The object catches presses (a clear picture when it has none), plays the button sound and
    // clicks `action`.
    static engine::Button* Pressable(engine::GameObject* o, std::function<void()> action);

    struct CapsuleButton {
        engine::GameObject* root = nullptr;
        engine::Button* button = nullptr;
        engine::GameObject* face = nullptr;
        engine::Label* label = nullptr;
    };
    // How far a capsule button's label keeps from each end, in button heights.
    static constexpr float CAPSULE_TEXT_INSET = 0.3f;
    // A capsule button with a darker lip under it and its label.
    static CapsuleButton MakeCapsuleButton(const std::string& name, engine::GameObject* parent,
                                           engine::Vector2 position, engine::Vector2 size, engine::Color face,
                                           engine::Color lip, std::function<void()> action,
                                           float textSize = 60);
    // The red round close button at the upper right of a card.
    static engine::Button* CloseButton(engine::GameObject* card, std::function<void()> action);

    struct Window {
        engine::GameObject* root = nullptr;  // stretched over the popups layer, inactive
        engine::GameObject* card = nullptr;  // zoomed in when the popup shows
        engine::GameObject* face = nullptr;  // the card's inside
        engine::Label* title = nullptr;      // on the ribbon (null without one)
    };
    // A window under `parent`: dim backdrop catching presses, the card and, withTitle, the ribbon.
    static Window MakeWindow(const std::string& name, engine::GameObject* parent, engine::Vector2 cardSize,
                             float cardY, bool withTitle = true);
    // The popup on a window zooms its card in.
    static void ZoomIn(Popup* popup, const Window& window);

    // A round red badge with a white label at `position` from the upper right of `parent`.
    static engine::Label* Badge(engine::GameObject* parent, engine::Vector2 position, const std::string& text,
                                engine::GameObject** badge);
};
