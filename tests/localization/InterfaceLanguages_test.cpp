// The five interface languages as the game ships them: the language file gives every text in each
// language, labels that stand together share their casing, and the texts that live beside the file
// (house ads, theme names, praise words) come out in each language the file lists, in its order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdTexts.h"
#include "ads/HouseAd.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "localization/LanguageData.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageType.h"
#include "progression/ThemeList.h"
#include "ui/TextShowEffect.h"

namespace {

namespace fs = std::filesystem;

// Checks the shipped language and theme files, together with the text tables built into the code,
// for gaps and mismatches between languages. The fixture parses the language file afresh before
// each test, and a language's position in that list is the index used to look into the ads, theme
// names and praise words. The first test fixes that order, with English at 0; the last relies on
// it, first comparing the table sizes and then requiring translations to differ from the English
// text.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(fs::path(WS_ASSETS_DIR) / path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class InterfaceLanguages : public ::testing::Test {
  protected:
    // A file that does not parse is a fatal failure, which keeps the test body from running. A
    // logged line is an ordinary failure, so the body still runs and can show more problems.
    void SetUp() override {
        // Has to exist before Parse is called, since it collects the lines logged during parsing.
        engine::LogCapture log;
        std::optional<std::vector<LanguageInfor>> parsed =
            LanguageFile::Parse(ReadAsset("Language/Language.json"), "Language/Language");
        ASSERT_TRUE(parsed.has_value());
        // Not one text missing: every entry gives all of them.
        for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
        languages = std::move(*parsed);
    }
    // Filled by SetUp in file order; the index into it is the language index.
    std::vector<LanguageInfor> languages;
};

TEST_F(InterfaceLanguages, TheFileListsTheFiveLanguagesInTheirOrderWithEveryTextGiven) {
    std::vector<std::string> names;
    for (const LanguageInfor& l : languages) names.push_back(l.name);
    // The texts kept beside the file are ordered by this index.
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Español", "Português", "Deutsch", "Français"}));
    for (const LanguageInfor& l : languages) {
        SCOPED_TRACE(l.name);
        // The texts are reached in three ways, each checked by itself: through the table of fields
        // here, then by LanguageType key, then by quest number. A gap in one lookup would not show
        // in the others.
        for (const LanguageData::Field& field : LanguageData::Fields())
            EXPECT_FALSE((l.languageData.*field.member).empty()) << field.name;
        for (int key = 0; key < LANGUAGE_TYPE_COUNT; ++key) {
            const std::string* text = l.languageData.Text(static_cast<LanguageType>(key));
            // Fatal, because the pointer is followed on the next line.
            ASSERT_NE(text, nullptr) << key;
            EXPECT_FALSE(text->empty()) << key;
        }
        // Quest numbers start at 1, not 0, and run through 14.
        for (int token = 1; token <= 14; ++token)
            EXPECT_FALSE(l.languageData.GetQuestInfor(token).empty()) << token;
    }
}

TEST_F(InterfaceLanguages, LabelsThatStandTogetherAreAllCapitals) {
    using D = LanguageData;
    // Pointers to members let one table serve all languages. A text may belong to two groups, as
    // questTitle and language do, and is then checked in both.
    const std::vector<std::pair<const char*, std::vector<std::string D::*>>> groups = {
        {"menu cards and screen titles", {&D::titleLevel, &D::theme, &D::calendar, &D::questTitle}},
        {"settings buttons", {&D::chapter, &D::howToPlay, &D::language, &D::rate}},
        {"popup titles",
         {&D::settingTitle, &D::extraWordTitle, &D::questTitle, &D::freeGoldTitle, &D::language,
          &D::congratulation, &D::rateUsTitle}},
        {"buttons",
         {&D::play, &D::claim, &D::watch, &D::spin, &D::sure, &D::close, &D::continue_, &D::x2Reward,
          &D::doubleTitle, &D::complete}},
    };
    for (const LanguageInfor& l : languages)
        for (const auto& [group, members] : groups)
            for (auto member : members) {
                const std::string& text = l.languageData.*member;
                // Each text is compared with its own upper-case form, so no expected wording is
                // needed per language. The conversion is the UTF-8 one because labels may hold
                // accented letters.
                EXPECT_EQ(text, engine::Utf8::ToUpper(text)) << l.name << ", " << group;
            }
}

TEST_F(InterfaceLanguages, HouseAdsThemeNamesAndPraiseWordsComeOutInEachLanguage) {
    ThemeList themes;
    std::string error;
    ASSERT_TRUE(ThemeList::Read(ReadAsset("themes.json"), themes, error)) << error;
    const std::vector<HouseAd> ads = HouseAd::Defaults();
    const std::vector<AdTexts> adTexts = AdTexts::Defaults();
    const int count = static_cast<int>(languages.size());
    // These three size checks are fatal, since the loop below uses one index for every table; a
    // shorter table would be read past its end.
    ASSERT_EQ(static_cast<int>(adTexts.size()), count);
    ASSERT_EQ(static_cast<int>(ThemeList::LANGUAGE_CODES.size()), count);
    ASSERT_EQ(TextShowEffect::PraiseLanguageCount(), count);

    for (int language = 0; language < count; ++language) {
        SCOPED_TRACE(languages[static_cast<size_t>(language)].name);
        const bool english = language == 0;
        for (const HouseAd& ad : ads) {
            ASSERT_EQ(static_cast<int>(ad.translations.size()), count) << ad.id;
            // The ad as shown in this language is checked alongside its stored translation, so
            // both the table and the lookup are covered.
            const HouseAd shown = ad.InLanguage(language);
            const HouseAd::Texts& own = ad.translations[static_cast<size_t>(language)];
            for (const std::string* text : {&own.title, &own.subtitle, &own.buttonText})
                EXPECT_FALSE(text->empty()) << ad.id;
            EXPECT_EQ(shown.buttonText, engine::Utf8::ToUpper(shown.buttonText)) << ad.id;
            // Index 0 must give the ad's own title back. In another language an equal title would
            // mean the English text was left in place or the lookup fell back to it.
            if (english)
                EXPECT_EQ(shown.title, ad.title) << ad.id;
            else
                EXPECT_NE(shown.title, ad.title) << ad.id;
        }
        const AdTexts& texts = adTexts[static_cast<size_t>(language)];
        // The placeholder has to survive translation, or the countdown would have no place to put
        // its value.
        EXPECT_NE(texts.rewardCountdown.find("{0}"), std::string::npos);
        for (const std::string* text :
             {&texts.adBadge, &texts.testAdBadge, &texts.bannerTag, &texts.rewardEarned})
            EXPECT_FALSE(text->empty());
        if (!english) EXPECT_NE(texts.adBadge, adTexts[0].adBadge);

        for (const ThemeEntry& theme : themes.themes) {
            // Guards the access below; a theme with three names, say, would stop the test at index
            // 3.
            ASSERT_LT(static_cast<size_t>(language), theme.names.size());
            const std::string& own = theme.names[static_cast<size_t>(language)];
            EXPECT_FALSE(own.empty()) << theme.data.name;
            if (english)
                EXPECT_EQ(own, theme.data.name);
            else
                EXPECT_NE(own, theme.data.name);
        }

        const std::vector<std::string>& words = TextShowEffect::PraiseTexts(language);
        // Words and banners are paired by position, so each language needs exactly as many words
        // as there are banners.
        ASSERT_EQ(words.size(), TextShowEffect::PraiseBanners().size());
        for (size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i], engine::Utf8::ToUpper(words[i]));
            // Compared position by position with the English list, so a single word left
            // untranslated is caught.
            if (!english) EXPECT_NE(words[i], TextShowEffect::PraiseTexts(0)[i]);
        }
    }
}

}  // namespace
