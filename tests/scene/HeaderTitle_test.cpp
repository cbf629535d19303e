// The header's title on phones of both shapes, with short and long titles in several languages: the
// text keeps clear of the back button and the gold counter, stays centred on the screen while it
// fits there, and is drawn at a comfortable size.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "ui/ScreenObjManager.h"

using namespace scenetest;

namespace {

struct Case {
    int width, height;
    int language;  // 0 en, 1 es, 2 pt, 3 de, 4 fr
    int level;     // a level to open, or -1 for the calendar screen
    bool centred;  // the title fits centred on the screen
};

class HeaderTitle : public LevelPlayTest, public ::testing::WithParamInterface<Case> {
  protected:
    HeaderTitle() : LevelPlayTest(GetParam().width, GetParam().height) {}

    // The drawn text's left and right edges on the canvas.
    static std::pair<float, float> TextSpan(const engine::Label* label) {
        const engine::Rect r = label->rectTransform()->CanvasBounds();
        const float w = label->Layout().width;
        return {r.center().x - w / 2, r.center().x + w / 2};
    }
};

TEST_P(HeaderTitle, KeepsClearOfTheButtonsAtAComfortableSize) {
    const Case& c = GetParam();
    gm().UpdateLanguage(c.language);
    if (c.level >= 0) {
        Start(c.level);
    } else {
        game.screens()->Show("calendar");
        game.Advance(0.4f);
    }
    game.Tick();
    auto* title = game.Find("header_title")->GetComponent<engine::Label>();
    ASSERT_FALSE(title->text().empty());
    const auto [left, right] = TextSpan(title);
    const engine::Rect back = game.Find("button_back")->rectTransform()->CanvasBounds();
    const engine::Rect gold = game.Find("gold")->rectTransform()->CanvasBounds();
    EXPECT_GE(left, back.xMax() + 12) << title->text();
    EXPECT_LE(right, gold.xMin() - 12) << title->text();
    EXPECT_GE(title->Layout().fontSize, 54 * 0.7f) << title->text();
    if (c.centred) EXPECT_NEAR((left + right) / 2, 0, 1.0f) << title->text();
}

INSTANTIATE_TEST_SUITE_P(Phones, HeaderTitle,
                         ::testing::Values(Case{1080, 1920, 0, 14, true}, Case{1080, 1920, 2, -1, false},
                                           Case{1080, 2400, 0, 14, false}, Case{1080, 2400, 1, 14, false},
                                           Case{1080, 2400, 2, -1, false}, Case{1080, 2400, 3, -1, false}));

}  // namespace
