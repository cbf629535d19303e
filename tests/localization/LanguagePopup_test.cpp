// The language popup in a small scene of its own: the packaged languages, a popup manager with the
// popup and its list, and a few translated labels on a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "localization/LanguageController.h"
#include "localization/LanguageData.h"
#include "localization/LanguageItem.h"
#include "localization/LanguagePopup.h"
#include "localization/LanguageText.h"
#include "ui/PopupManager.h"

using engine::GameObject;

namespace {

// Builds a menu with translated labels and a language popup, then opens the popup and picks
// languages from its rows. A click goes from the row to the controller, which stores the index,
// saves it and refreshes the packs at once; the labels follow after a short delay. The fixture
// owns the saved index and counts the callbacks, and it clears those counts once the start-up has
// settled. The popup and its manager are wired while inactive, so their fields are set before the
// framework starts them.
constexpr float kFrame = 1 / 60.f;

// A language row as the scene builds one: button on the root, flag, name and selection mark.
GameObject* LanguageRow(GameObject* parent) {
    // Serves as the popup's prefab: a function that builds one row under the given parent. The
    // item's fields are set by hand because the popup fills and reads them when it shows a
    // language.
    GameObject* row = GameObject::Create("language_row", parent);
    row->rectTransform()->SetSizeDelta({800, 150});
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    auto* item = row->AddComponent<LanguageItem>();
    GameObject* flag = GameObject::Create("flag", row);
    item->icon = flag->AddComponent<engine::Image>();
    GameObject* name = GameObject::Create("name", row);
    item->languageNameText = name->AddComponent<engine::Label>();
    item->highLightObj = GameObject::Create("mark", row);
    item->highLightObj->AddComponent<engine::Image>();
    return row;
}

class LanguagePopupTest : public ::testing::Test {
  protected:
    LanguagePopupTest() {
        engine.resources.SetRoot(WS_ASSETS_DIR);

        GameObject* game = GameObject::Create("game");
        controller = game->AddComponent<LanguageController>();
        const char* names[] = {"English", "Español", "Português", "Deutsch", "Français"};
        const char* flags[] = {"flag_en.svg", "flag_es.svg", "flag_pt.svg", "flag_de.svg", "flag_fr.svg"};
        // The index i must match the entry's place in the language file, since choosing this row
        // selects that entry. The null item is filled in by the popup when it makes its rows.
        for (int i = 0; i < 5; ++i) controller->languages.push_back({names[i], flags[i], i, nullptr});
        controller->bindings.currentLanguage = [this]() -> int& { return savedLanguage; };
        controller->bindings.saveData = [this] { saves.push_back(savedLanguage); };
        controller->bindings.refeshPackList = [this] { ++packRefreshes; };
        controller->LoadLanguage();
        // Loading saves the index, so that entry is dropped here.
        saves.clear();

        GameObject* screen = GameObject::Create("menu");
        for (LanguageType key :
             {LanguageType::play, LanguageType::settingTitle, LanguageType::close, LanguageType::language}) {
            GameObject* o = GameObject::Create("label", screen);
            labels.push_back(o->AddComponent<engine::Label>());
            o->AddComponent<LanguageText>()->languageType = key;
        }
        // A text no label key names: the note under the language list.
        GameObject* noteObject = GameObject::Create("note", screen);
        note = noteObject->AddComponent<engine::Label>();
        noteObject->AddComponent<LanguageText>()->addedText = &LanguageData::languageLevelsNote;

        GameObject* popups = GameObject::Create("popups");
        // Kept inactive until the manager and the popup are complete; an active object could start
        // with its list, container or prefab still unset.
        popups->SetActive(false);
        manager = popups->AddComponent<PopupManager>();
        GameObject* popupObject = GameObject::Create("language_popup", popups);
        // Inactive in its own right as well, so it stays hidden when the parent is activated and
        // appears on Show.
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<LanguagePopup>();
        GameObject* scroll = GameObject::Create("scroll", popupObject);
        // Five rows of 150 take 750 of the 1000 units of height, so the whole list can be seen
        // without scrolling.
        scroll->rectTransform()->SetSizeDelta({800, 1000});
        auto* scrollRect = scroll->AddComponent<engine::ScrollRect>();
        GameObject* viewport = GameObject::Create("viewport", scroll);
        viewport->rectTransform()->StretchToParent();
        GameObject* content = GameObject::Create("content", viewport);
        // Anchored to the top edge with the pivot at the top, so the content hangs from there and
        // grows downwards as it gets taller.
        content->rectTransform()->SetAnchors({0, 1}, {1, 1});
        content->rectTransform()->SetPivot({0.5f, 1});
        content->rectTransform()->SetSizeDelta({0, 0});
        scrollRect->content = content->rectTransform();
        scrollRect->viewport = viewport->rectTransform();
        popup->languageListContainer = content->rectTransform();
        popup->languageScrollRect = scrollRect;
        popup->languageItemPrefab = LanguageRow;
        manager->popupInfos.push_back({"language", popup});
        popups->SetActive(true);  // the framework starts: the popup makes its list

        controller->UpdateLanguage(savedLanguage);  // the saved language, applied once at start
        // Lets the delayed label change from the call above happen now, so it cannot fall into a
        // test; then the records are emptied.
        engine.Advance(0.1f);
        saves.clear();
        packRefreshes = 0;
    }

    LanguageItem* Row(int i) const {
        // The cast is unchecked: the list must hold LanguageItem rows, as LanguageRow makes them.
        // The handler has to exist before this is called.
        return static_cast<LanguageItem*>(popup->expandableListHandler->GetItem(i));
    }
    std::vector<std::string> LabelTexts() const {
        std::vector<std::string> out;
        for (auto* l : labels) out.push_back(l->text());
        return out;
    }
    std::vector<bool> Marks() const {
        std::vector<bool> out;
        // A row that does not exist counts as unmarked instead of being dereferenced.
        for (int i = 0; i < 5; ++i) out.push_back(Row(i) && Row(i)->highLightObj->activeSelf());
        return out;
    }

    engine::Engine engine;
    engine::LogCapture log;
    LanguageController* controller = nullptr;
    PopupManager* manager = nullptr;
    LanguagePopup* popup = nullptr;
    std::vector<engine::Label*> labels;
    engine::Label* note = nullptr;
    int savedLanguage = 0;
    std::vector<int> saves;
    int packRefreshes = 0;
};

using Texts = std::vector<std::string>;

TEST_F(LanguagePopupTest, OpeningShowsTheFiveRowsWithTheCurrentOneMarked) {
    EXPECT_EQ(LabelTexts(), (Texts{"PLAY", "SETTINGS", "CLOSE", "LANGUAGE"}));
    EXPECT_EQ(note->text(), "Each language has its own levels, starting from level 1.");
    manager->Show("language");
    engine.Advance(0.6f);
    ASSERT_NE(popup->expandableListHandler, nullptr);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(Row(i), nullptr) << i;
        EXPECT_EQ(Row(i)->languageNameText->text(), controller->languages[static_cast<size_t>(i)].name);
        EXPECT_EQ(Row(i)->icon->sprite, controller->languages[static_cast<size_t>(i)].icon);
        // The link runs both ways: the controller's entry must point at the row that shows it.
        EXPECT_EQ(controller->languages[static_cast<size_t>(i)].languageItem, Row(i));
    }
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LanguagePopupTest, ChoosingALanguageSavesItAndSwitchesEveryLabelAtOnce) {
    manager->Show("language");
    engine.Advance(0.6f);

    // Goes through the Button to show that it is connected to the row; later tests call the row's
    // handler directly.
    Row(3)->GetComponent<engine::Button>()->Click();  // Deutsch
    EXPECT_EQ(savedLanguage, 3);
    // The callback stores the index as it is at the save, so 3 shows that the choice was written
    // before saving.
    EXPECT_EQ(saves, std::vector<int>{3});
    EXPECT_EQ(packRefreshes, 1);
    // Checked before any tick: the mark moves with the click itself, unlike the labels.
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(LabelTexts(),
              (Texts{"PLAY", "SETTINGS", "CLOSE", "LANGUAGE"}));  // the labels follow 0.02 s later
    engine.Tick(0.025f);
    EXPECT_EQ(LabelTexts(), (Texts{"SPIELEN", "EINSTELLUNGEN", "SCHLIESSEN", "SPRACHE"}));
    EXPECT_EQ(note->text(), "Jede Sprache hat ihre eigenen Level und beginnt bei Level 1.");

    // Another language straight after: the mark and the labels move again.
    Row(4)->GetComponent<engine::Button>()->Click();
    engine.Tick(0.025f);
    EXPECT_EQ(LabelTexts(), (Texts{"JOUER", "PARAMÈTRES", "FERMER", "LANGUE"}));
    // One save for each choice, in the order of the clicks.
    EXPECT_EQ(saves, (std::vector<int>{3, 4}));
}

TEST_F(LanguagePopupTest, ChoosingTheCurrentLanguageChangesAndSavesNothing) {
    manager->Show("language");
    engine.Advance(0.6f);
    Row(0)->OnEventLanguageClicked();
    engine.Advance(0.1f);
    EXPECT_TRUE(saves.empty());
    // The wait above is longer than the label delay; neither a save nor a pack refresh may have
    // come from choosing the language already in use.
    EXPECT_EQ(packRefreshes, 0);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(LanguagePopupTest, ReopeningMarksTheLanguageChosenLast) {
    manager->Show("language");
    engine.Advance(0.6f);
    Row(2)->OnEventLanguageClicked();
    manager->Hide();
    engine.Advance(0.6f);
    // 0.6 s is enough for the hiding to end with the popup inactive, so the next Show is a real
    // reopening.
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    manager->Show("language");
    engine.Advance(0.6f);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(LabelTexts(), (Texts{"JOGAR", "AJUSTES", "FECHAR", "IDIOMA"}));
    // The list's expanded row has to agree with the mark: row 2 for index 2.
    EXPECT_EQ(popup->expandableListHandler->expandedItemIndex, 2);
}

TEST_F(LanguagePopupTest, AStartWithASavedLanguageShowsItEverywhere) {
    // A player who chose Español last time: the start-up applies it once.
    savedLanguage = 1;
    // The stored index is already 1, yet the labels must change. UpdateLanguage therefore may not
    // return early on an equal index; ignoring the current language belongs to the click.
    controller->UpdateLanguage(savedLanguage);
    engine.Tick(0.025f);
    EXPECT_EQ(LabelTexts(), (Texts{"JUGAR", "AJUSTES", "CERRAR", "IDIOMA"}));
    manager->Show("language");
    engine.Advance(0.6f);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, false, false}));
}

}  // namespace
