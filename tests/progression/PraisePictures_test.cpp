// Pictures of the praise banner in every interface language, each praise from the first to the
// last, drawn headless with the bundled fonts and kept under the build tree
// (tests/progression/screenshots/praise_<language code>_<praise>.png) for people to look at. Each one
// also checks, with the real font, that the word fits on its capsule.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "platform/HeadlessCanvas.h"
#include "progression/ThemeList.h"
#include "platform/Renderer.h"
#include "platform/TtfTextMeasurer.h"
#include "ui/EffectTemplates.h"
#include "ui/TemplateHelpers.h"
#include "ui/TextShowEffect.h"

namespace {

TEST(PraisePictures, EveryWordOfEveryLanguageFitsOnItsCapsule) {
    engine::Engine engine;
    engine.textMeasurer = platform::TtfTextMeasurer::Create(std::filesystem::path(WS_ASSETS_DIR) / "fonts");
    platform::HeadlessCanvas canvas(1080, 1920);
    platform::Renderer renderer(canvas.renderer(), WS_ASSETS_DIR, canvas.surface());
    engine::GameObject* sky = engine::GameObject::Create("Sky");
    sky->rectTransform()->StretchToParent();
    TemplateHelpers::AddImage(sky, "", engine::Color::FromBytes(93, 175, 230));
    engine::GameObject* root = EffectTemplates::PraiseBanner(sky);
    root->rectTransform()->SetAnchoredPosition({0, 0});
    auto* show = root->GetComponent<TextShowEffect>();
    ASSERT_NE(show, nullptr);
    show->currentHighLightColor = [] { return engine::Color::FromBytes(46, 158, 91); };
    int language = 0;
    show->currentLanguage = [&language] { return language; };
    const float capsule = show->board->rectTransform()->rect().width;
    const std::filesystem::path dir = std::filesystem::path(WS_TEST_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);

    for (language = 0; language < TextShowEffect::PraiseLanguageCount(); ++language) {
        for (int praise = 0; praise < static_cast<int>(TextShowEffect::PraiseBanners().size()); ++praise) {
            SCOPED_TRACE(::testing::Message() << "language " << language << ", praise " << praise);
            show->ShowTextEffect(praise);
            engine.Advance(0.5f);  // popped in and settled
            const engine::TextLayout& layout = show->wordText->Layout();
            EXPECT_FALSE(layout.overflowed);
            EXPECT_LE(layout.width + 2 * layout.fontSize * TextShowEffect::OUTLINE_WIDTH, capsule - 60);
            EXPECT_GE(layout.fontSize, 70);  // still a bold banner, not a footnote
            renderer.Render(engine);
            canvas.Flush();
            std::string error;
            const std::string name = "praise_" +
                                     std::string(ThemeList::LANGUAGE_CODES[static_cast<size_t>(language)]) +
                                     "_" + std::to_string(praise) + ".png";
            ASSERT_TRUE(canvas.SavePng((dir / name).string(), error)) << error;
        }
    }
}

}  // namespace
