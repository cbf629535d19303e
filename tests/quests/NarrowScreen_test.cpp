// On a tall 20:9 phone the canvas is only 864 units wide: the quest list, the gift wheel, the
// free-gold window and the calendar's quotation keep whole on it (scaled down) and their buttons
// still take taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "quests/AchievementScreenPopup.h"
#include "quests/DailyGiftPopup.h"
#include "support/GameSceneFixture.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

namespace {

using scenetest::GameSceneFixture;

GameSceneFixture::Options TallPhone() {
    GameSceneFixture::Options o;
    o.screenWidth = 1080;
    o.screenHeight = 2400;
    return o;
}

// The first object called `name` below `root`, depth-first.
engine::GameObject* Below(engine::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* child = root->GetChild(i);
        if (child->name == name) return child;
        if (engine::GameObject* found = Below(child, name)) return found;
    }
    return nullptr;
}

class NarrowScreen : public ::testing::Test {
  protected:
    // The object's bounds lie inside the canvas.
    void ExpectOnScreen(engine::GameObject* o, const std::string& what) {
        ASSERT_NE(o, nullptr) << what;
        const engine::Vector2 half = game.engine().scene().canvasSize() * 0.5f;
        const engine::Rect r = o->rectTransform()->CanvasBounds();
        EXPECT_GE(r.x, -half.x) << what;
        EXPECT_LE(r.xMax(), half.x) << what;
        EXPECT_GE(r.y, -half.y) << what;
        EXPECT_LE(r.yMax(), half.y) << what;
    }
    // A tap at the centre of the first active object called `name` under `root`.
    void TapIn(engine::GameObject* root, const std::string& name) {
        engine::GameObject* o = Below(root, name);
        ASSERT_NE(o, nullptr) << name;
        game.TapAt(game.CentreOf(o));
        game.Advance(0.6f);
    }
    bool IsOpen(const std::string& id) const {
        for (const std::string& open : game.OpenPopups())
            if (open == id) return true;
        return false;
    }

    GameSceneFixture game{TallPhone()};
};

TEST_F(NarrowScreen, TheWheelTheQuestListTheFreeGoldWindowAndTheQuotationFitAndClose) {
    ASSERT_LT(game.engine().scene().canvasSize().x, 900);
    game.Advance(0.6f);

    // The first start's gift wheel.
    ASSERT_TRUE(IsOpen(DailyGiftPopup::POPUP_ID));
    Popup* gift = game.popups()->GetPopupById(DailyGiftPopup::POPUP_ID);
    for (const char* part : {"Close", "Title", "SpinButton"})
        ExpectOnScreen(Below(gift->gameObject(), part), std::string("gift ") + part);
    TapIn(gift->gameObject(), "Close");
    EXPECT_FALSE(IsOpen(DailyGiftPopup::POPUP_ID));

    // The quest list.
    game.popups()->Show(AchievementScreenPopup::POPUP_ID);
    game.Advance(0.6f);
    Popup* quests = game.popups()->GetPopupById(AchievementScreenPopup::POPUP_ID);
    ExpectOnScreen(Below(quests->gameObject(), "Close"), "quest list close");
    TapIn(quests->gameObject(), "Close");
    EXPECT_FALSE(IsOpen(AchievementScreenPopup::POPUP_ID));

    // The free-gold window.
    game.gm()->OnEventOpenWindowFreeGold(false);
    game.Advance(0.6f);
    ASSERT_TRUE(IsOpen("freegold"));
    Popup* freeGold = game.popups()->GetPopupById("freegold");
    ExpectOnScreen(Below(freeGold->gameObject(), "Card"), "free gold card");
    TapIn(freeGold->gameObject(), "Close");
    EXPECT_FALSE(IsOpen("freegold"));

    // The quotation of a complete day.
    game.popups()->Show("quote", {std::string("A quotation."), std::string("Someone"), std::string("Daily")});
    game.Advance(0.6f);
    ASSERT_TRUE(IsOpen("quote"));
    Popup* quote = game.popups()->GetPopupById("quote");
    ExpectOnScreen(Below(quote->gameObject(), "Panel"), "quotation panel");
    TapIn(quote->gameObject(), "Close");
    EXPECT_FALSE(IsOpen("quote"));
}

TEST(ReferenceWidthScreen, ThePopupsCoverTheScreenUnscaled) {
    GameSceneFixture wide;  // 1080 x 1920
    wide.Advance(0.6f);
    Popup* gift = wide.popups()->GetPopupById(DailyGiftPopup::POPUP_ID);
    engine::RectTransform* rt = gift->gameObject()->rectTransform();
    EXPECT_FLOAT_EQ(rt->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rt->CanvasBounds().width, 1080.0f);
    EXPECT_FLOAT_EQ(rt->CanvasBounds().height, 1920.0f);
}

}  // namespace
