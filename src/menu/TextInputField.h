#pragma once
// A small text field of the tuning tools: it shows its text in a label and reports an edit when the
// text is submitted. The platform has no on-screen keyboard, so numbers are also edited with the
// field's step buttons (Step), each of which submits the new value.
//
//   field->onEndEdit += [](const std::string& text) { ... };
//   field->Submit("120");   // as if the player typed 120 and pressed enter
#include <string>

#include "engine/Event.h"
#include "base/MonoHandler.h"

namespace engine {
class Label;
}

class TextInputField : public MonoHandler {
  public:
    engine::Label* textComponent = nullptr;
    engine::Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Shows `text` without reporting an edit.
    void SetTextWithoutNotify(const std::string& text);
    // Shows `text` and reports the edit.
    void Submit(const std::string& text);
    // Adds `delta` to the integer shown (0 when the text is not one) and submits it.
    void Step(int delta);

    // The whole text as a decimal integer (surrounding spaces allowed); false when it is not one.
    static bool ParseInt(const std::string& text, int& value);

    std::string TypeName() const override { return "TextInputField"; }

  private:
    std::string text_;
};
