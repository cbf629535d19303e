// Which language the house ads are drawn in, and what an ad or a language without texts of its own
// falls back to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ads/AdTexts.h"
#include "ads/HouseAd.h"
#include "ads/LocalAdProvider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "localization/LanguageController.h"

namespace {

TEST(HouseAdLanguage, AnAdTakesTheTextsOfItsLanguageAndKeepsItsOwnWhereItHasNone) {
    HouseAd ad{"daily", "Daily Puzzle", "A new quotation.", "PLAY", "calendar.svg"};
    ad.translations = {{}, {"Reto diario", "", "JUGAR"}};
    HouseAd spanish = ad.InLanguage(1);
    EXPECT_EQ(spanish.title, "Reto diario");
    EXPECT_EQ(spanish.subtitle, "A new quotation.");  // an empty text keeps the ad's own
    EXPECT_EQ(spanish.buttonText, "JUGAR");
    EXPECT_EQ(spanish.id, "daily");
    EXPECT_EQ(spanish.icon, "calendar.svg");
    for (int language : {0, 2, -1}) {
        SCOPED_TRACE(language);
        HouseAd same = ad.InLanguage(language);
        EXPECT_EQ(same.title, ad.title);
        EXPECT_EQ(same.buttonText, ad.buttonText);
    }
}

TEST(HouseAdLanguage, TheProviderDrawsInTheLanguageControllersLanguageUnlessItsHookSaysOtherwise) {
    engine::Engine engine;
    std::shared_ptr<LocalAdProvider> provider = LocalAdProvider::Create();
    EXPECT_EQ(provider->Language(), 0);  // no controller: English
    EXPECT_EQ(provider->Texts().adBadge, "AD");

    int current = 3;
    auto* controller = engine::GameObject::Create("Languages")->AddComponent<LanguageController>();
    controller->bindings.currentLanguage = [&current]() -> int& { return current; };
    EXPECT_EQ(provider->Language(), 3);
    EXPECT_EQ(provider->Texts().adBadge, AdTexts::Defaults()[3].adBadge);

    current = 9;  // a language the ads have no texts for shows the first entry
    EXPECT_EQ(provider->Texts().rewardEarned, "Reward earned!");

    provider->currentLanguage = [] { return 4; };
    EXPECT_EQ(provider->Language(), 4);
    provider->texts.clear();
    EXPECT_EQ(provider->Texts().testAdBadge, "TEST AD");
}

}  // namespace
