#pragma once
// An icon and a label side by side, laid out as one group centred on `centreX` of their parent: the
// label takes the width of its text at its full size, or, when that is too wide for what `span`
// leaves after the icon and the gap, that room (where it auto-sizes, and may wrap when it wraps);
// the icon sits `gap` to the left of the text. So the icon never touches the text, whatever the
// language, and a short text does not leave the icon stranded at the button's edge. `followers`
// (a second line under the label) are centred under the text.
//
//   auto* row = button->AddComponent<IconLabelRow>();
//   row->icon = arrow->rectTransform(); row->label = text; row->gap = 28; row->span = 540;
//
// Only the horizontal placement and width are set; the vertical layout stays as built. The group is
// laid out again whenever the text, the label's size settings or the measurer change.
#include <string>
#include <vector>

#include "base/MonoHandler.h"

namespace engine {
class Label;
class RectTransform;
}  // namespace engine

class IconLabelRow : public MonoHandler {
  public:
    engine::RectTransform* icon = nullptr;
    engine::Label* label = nullptr;
    float gap = 24;     // between the icon and the text
    float span = 0;     // the widest the whole group may be
    float centreX = 0;  // where the group is centred, in the parent's anchored x
    std::vector<engine::RectTransform*> followers;

    void OnEnable() override { Arrange(); }
    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    // Lays the group out now.
    void Arrange();
    // The room the label gets.
    float LabelRoom() const;
    std::string TypeName() const override { return "IconLabelRow"; }

  private:
    // What the last layout was made for.
    struct Arranged {
        std::string text;
        float natural = -1;
        float room = -1;
        float gap = -1;
        float centreX = 0;
        friend bool operator==(const Arranged&, const Arranged&) = default;
    };
    Arranged arranged_;
};
