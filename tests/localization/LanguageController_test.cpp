// Loading the languages, switching them and the labels that follow.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "localization/LanguageController.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageText.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

// Runs a real engine with a LanguageController and labels, and checks which language the labels
// show after loads, switches and bad indexes. Each fixture test writes a JSON file into a
// temporary assets folder, or leaves it out, and has the controller load it. The controller's
// callbacks append to one list of strings, so a test can compare both what was called and in which
// order. Labels read their text when they start, on a tick, and again when the controller raises
// its change event a short time after a switch. Time passes only through Tick and Advance.
constexpr float kFrame = 1 / 60.f;

// An assets folder of the test's own, with or without a language file.
class TempAssets {
  public:
    TempAssets() {
        static int n = 0;
        // The process id separates test programs running at once, and the counter separates the
        // fixtures within one program, so no test reads a file left by another.
        root_ =
            fs::temp_directory_path() / ("ws_lang_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::create_directories(root_ / "Language");
    }
    ~TempAssets() {
        // With an error code remove_all reports failure instead of throwing, since an exception
        // leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& text) const {
        std::ofstream(root_ / "Language" / "Language.json", std::ios::binary) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

// Each entry uses its close text as its name too, and adds "!" for continue_: "FERMER" gives
// "FERMER!". The other texts keep their English defaults, so a test can tell by these two which
// entry a label read.
std::vector<LanguageInfor> Languages(std::initializer_list<const char*> closeTexts) {
    std::vector<LanguageInfor> out;
    for (const char* close : closeTexts) {
        LanguageInfor e;
        e.name = close;
        e.languageData.close = close;
        e.languageData.continue_ = std::string(close) + "!";
        out.push_back(e);
    }
    return out;
}

// The controller as the game controller wires it: the index lives in a record of the test, saving,
// the level position and the pack list are counted in the order they happen.
class LanguageControllerTest : public ::testing::Test {
  protected:
    LanguageControllerTest() {
        GameObject* o = GameObject::Create("game");
        controller = o->AddComponent<LanguageController>();
        // Returned by reference because the controller writes through it: a load or a switch
        // changes the fixture's own currentLanguage.
        controller->bindings.currentLanguage = [this]() -> int& { return currentLanguage; };
        controller->bindings.saveData = [this] { calls.push_back("save"); };
        // The index is recorded as it stands during the call, so "lastLevel 1" proves that the new
        // index was stored before this callback ran.
        controller->bindings.lastLevelLanguage = [this] {
            calls.push_back("lastLevel " + std::to_string(currentLanguage));
        };
        controller->bindings.refeshPackList = [this] { calls.push_back("packs"); };
        controller->ChangeLanguage += [this] { calls.push_back("change"); };
    }

    // A null pointer means no file is written; the root still points at the test's folder, so the
    // lookup misses there. Calling it again overwrites the file and loads anew.
    void Load(const std::string* fileText) {
        if (fileText) assets.Write(*fileText);
        engine.resources.SetRoot(assets.root());
        controller->LoadLanguage();
    }

    engine::Label* MakeLabel(LanguageType key, GameObject* parent = nullptr,
                             const std::string& text = "scene text") {
        GameObject* o = GameObject::Create("label", parent);
        auto* label = o->AddComponent<engine::Label>();
        label->SetText(text);
        o->AddComponent<LanguageText>()->languageType = key;
        return label;
    }

    // Declared before the engine, so the folder is deleted after the engine is destroyed. The
    // engine in turn exists before the constructor body creates the first object.
    TempAssets assets;
    engine::Engine engine;
    engine::LogCapture log;
    LanguageController* controller = nullptr;
    int currentLanguage = 0;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LanguageControllerTest, MissingFileGivesOneEnglishEntrySilently) {
    // A stale index on purpose: with a single entry, 3 names no language, so the load has to reset
    // it to 0 and save it.
    currentLanguage = 3;
    Load(nullptr);
    ASSERT_EQ(controller->languageDataList.size(), 1u);
    EXPECT_EQ(controller->languageDataList[0].name, "ENGLISH");
    EXPECT_EQ(controller->GetCurrentLanguage()->languageData.close, "CLOSE");
    EXPECT_EQ(currentLanguage, 0);
    EXPECT_EQ(calls, Calls{"save"});
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(LanguageControllerTest, MalformedFileLogsOnceAndFallsBackToEnglish) {
    currentLanguage = 2;
    // The text stops after a comma inside the array. Its first entry is complete, yet nothing of
    // it is kept: the name checked below is the built-in "ENGLISH", not the file's "English".
    std::string broken = R"({"private_ad":[{"name":"English","languageData":{"play":"PLAY"}},)";
    Load(&broken);
    ASSERT_EQ(controller->languageDataList.size(), 1u);
    EXPECT_EQ(controller->languageDataList[0].name, "ENGLISH");
    EXPECT_EQ(controller->CurrentTexts().continue_, "CONTINUE");
    EXPECT_EQ(currentLanguage, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Language/Language"), std::string::npos);
}

TEST_F(LanguageControllerTest, SavedIndexBeyondTheFileFallsBackToTheFirstAndIsSaved) {
    std::string three = LanguageFile::Write(Languages({"A", "B", "C"}));
    // Three entries make 0 to 2 valid: 4, 3 and -1 become 0, while 2 stays. The save is expected
    // in each case, also when the index was good.
    for (auto [saved, expected] : {std::pair{4, 0}, {3, 0}, {-1, 0}, {2, 2}}) {
        currentLanguage = saved;
        calls.clear();
        Load(&three);
        EXPECT_EQ(currentLanguage, expected) << saved;
        EXPECT_EQ(calls, Calls{"save"});
    }
    ASSERT_EQ(controller->languageDataList.size(), 3u);
    EXPECT_EQ(controller->GetCurrentLanguage()->name, "C");
}

TEST_F(LanguageControllerTest, SwitchRefreshesPacksAtOnceAndLabelsLater) {
    std::string two = LanguageFile::Write(Languages({"CLOSE", "FERMER"}));
    Load(&two);
    engine::Label* close = MakeLabel(LanguageType::close);
    engine::Label* cont = MakeLabel(LanguageType::continue_);
    engine.Tick(kFrame);  // labels start: English
    EXPECT_EQ(close->text(), "CLOSE");
    EXPECT_EQ(cont->text(), "CLOSE!");

    calls.clear();
    controller->UpdateLanguage(1);
    EXPECT_EQ(currentLanguage, 1);
    // The index is stored first, then the level position, the packs and the save follow. "change"
    // is missing here because the event comes later.
    EXPECT_EQ(calls, (Calls{"lastLevel 1", "packs", "save"}));
    EXPECT_EQ(close->text(), "CLOSE");  // not yet
    engine.Tick(0.01f);
    EXPECT_EQ(close->text(), "CLOSE");
    // The two ticks add up to 0.021 s. The event had not come after 0.01 s, so the delay lies
    // between the two.
    engine.Tick(0.011f);
    EXPECT_EQ(calls.back(), "change");
    EXPECT_EQ(close->text(), "FERMER");
    EXPECT_EQ(cont->text(), "FERMER!");
}

TEST_F(LanguageControllerTest, AnIndexNamingNoLanguageChangesNothing) {
    std::string two = LanguageFile::Write(Languages({"A", "B"}));
    Load(&two);
    calls.clear();
    log.Clear();
    // With two entries, 2 is one past the last. Each refused call logs one error, which gives the
    // count of 2 below.
    controller->UpdateLanguage(2);
    controller->UpdateLanguage(-1);
    // Waits well beyond the delay of a switch, so a change event scheduled by mistake would appear
    // in calls.
    engine.Advance(0.1f);
    EXPECT_EQ(currentLanguage, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsSubstring("UpdateLanguage: no language 2"));
}

TEST_F(LanguageControllerTest, RowsBeyondTheFileReadTheFirstLanguage) {
    // The file is missing but the scene offers five rows: picking one keeps the English texts.
    Load(nullptr);
    // Rows and loaded texts are separate lists. Index 3 is accepted because a row has it and is
    // stored as 3, but the only text entry is 0, so the texts are read from there.
    controller->languages.resize(5);
    engine::Label* close = MakeLabel(LanguageType::close);
    controller->UpdateLanguage(3);
    engine.Advance(0.05f);
    EXPECT_EQ(currentLanguage, 3);
    EXPECT_EQ(controller->GetCurrentLanguage(), &controller->languageDataList[0]);
    EXPECT_EQ(close->text(), "CLOSE");
}

TEST_F(LanguageControllerTest, LabelsOutsideTheKeysHiddenOrLateStillBehave) {
    std::string two = LanguageFile::Write(Languages({"CLOSE", "SCHLIESSEN"}));
    Load(&two);
    // The cast makes a key that names no text; such a label keeps what the scene gave it, at the
    // start and after a switch.
    engine::Label* outside = MakeLabel(static_cast<LanguageType>(LANGUAGE_TYPE_COUNT), nullptr, "kept");
    GameObject* hiddenPanel = GameObject::Create("panel");
    hiddenPanel->SetActive(false);
    engine::Label* hidden = MakeLabel(LanguageType::close, hiddenPanel);
    engine::Label* doomed = MakeLabel(LanguageType::close);
    engine.Tick(kFrame);
    EXPECT_EQ(outside->text(), "kept");
    EXPECT_EQ(hidden->text(), "scene text");  // not started while hidden
    EXPECT_EQ(doomed->text(), "CLOSE");

    GameObject::Destroy(doomed->gameObject());
    // A frame passes between the destroy and the switch, so the label is gone when the change
    // event is raised.
    engine.Tick(kFrame);
    controller->UpdateLanguage(1);
    engine.Advance(0.05f);  // the destroyed label's listener is not called
    EXPECT_EQ(outside->text(), "kept");

    // This label was not started when the event was raised, so it must read the current language
    // at its own start to show the German text.
    hiddenPanel->SetActive(true);
    engine.Tick(kFrame);
    EXPECT_EQ(hidden->text(), "SCHLIESSEN");
}

TEST(LanguageTextTest, ALabelWithoutAControllerKeepsItsTextAndSaysWhy) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* o = GameObject::Create("label");
    auto* label = o->AddComponent<engine::Label>();
    label->SetText("as built");
    o->AddComponent<LanguageText>()->languageType = LanguageType::close;
    engine.Tick(kFrame);
    EXPECT_EQ(label->text(), "as built");
    EXPECT_TRUE(log.Contains(
        "[SingletonComponent] Returning null instance for component of type LanguageController."));

    // A label without a Label component is reported, not a crash.
    GameObject::Create("bare")->AddComponent<LanguageText>();
    // The message is expected before a frame has run, so the missing Label is noticed while the
    // component is being added. The tick afterwards shows that starting without one does no harm.
    EXPECT_TRUE(log.ContainsSubstring("[LanguageText] bare has no Label"));
    engine.Tick(kFrame);
}

TEST(LanguageTextTest, ALabelCreatedBeforeTheControllerSubscribesWhenItStarts) {
    engine::Engine engine;
    engine::LogCapture log;
    GameObject* o = GameObject::Create("label");
    auto* label = o->AddComponent<engine::Label>();
    o->AddComponent<LanguageText>()->languageType = LanguageType::close;
    auto* controller = GameObject::Create("game")->AddComponent<LanguageController>();
    // The list is filled directly, with no file and no bindings, so the switch below also shows
    // that UpdateLanguage works without callbacks.
    controller->languageDataList = Languages({"CLOSE", "CERRAR"});
    engine.Tick(kFrame);
    EXPECT_EQ(label->text(), "CLOSE");
    // The label looks for the controller when it starts, not when it is added; an earlier lookup
    // would have logged the warning about a null instance.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    controller->UpdateLanguage(1);
    engine.Advance(0.05f);
    EXPECT_EQ(label->text(), "CERRAR");
}

}  // namespace
