// Scripted play: parsing (with errors naming the line), running steps frame by frame on a tiny scene,
// @NAME and @A/B/C targets, and the JSON dump of the object tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PointerEvents.h"
#include "engine/RectTransform.h"
#include "platform/SceneDump.h"
#include "platform/Script.h"
#include "platform/ScriptRunner.h"

using namespace engine;
using namespace platform;

namespace {

// Script text goes through ParseScript, which gives either a list of steps or an error naming the
// file and line; the first tests check that alone. The fixture then builds a small scene in an
// Engine, and its Run hands the steps to a ScriptRunner, calling BeforeFrame and then Tick until
// BeforeFrame returns false. What the scene did shows in the click counters, the Recorder's events
// and the printed lines, and the runner is kept after Run so that tests can ask how it ended. The
// dump tests read the written JSON back and compare it with the scene they set up.
TEST(ScriptParse, EveryStepAndCommentParses) {
    std::string error;
    auto steps = ParseScript(
        "# a comment\n"
        "tap 10 -20\n"
        "  drag @tile_0_0 @board/tile_0_3 0.5   # trailing comment\n"
        "drag 0 0 100 100\n"
        "\n"
        "key back\r\n"
        "wait 1.5\n"
        "frames 12\n"
        "screenshot out/a.png\n"
        "dump tree.json\n"
        "quit\n",
        "s.txt", error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 9u);
    const auto& s = *steps;
    EXPECT_EQ(s[0].kind, StepKind::Tap);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[0].from.point, Vector2(10, -20));
    EXPECT_EQ(s[1].kind, StepKind::Drag);
    EXPECT_EQ(s[1].from.name, "tile_0_0");
    EXPECT_EQ(s[1].to.name, "board/tile_0_3");
    EXPECT_FLOAT_EQ(s[1].seconds, 0.5f);
    // The step's text has lost its indent and trailing comment; this is the text the runner prints
    // after the file name and line.
    EXPECT_EQ(s[1].text, "drag @tile_0_0 @board/tile_0_3 0.5");
    // The second drag gives no duration, so it takes the default.
    EXPECT_FLOAT_EQ(s[2].seconds, kDefaultDragSeconds);
    EXPECT_EQ(s[3].kind, StepKind::KeyBack);
    EXPECT_EQ(s[3].line, 6);
    EXPECT_FLOAT_EQ(s[4].seconds, 1.5f);
    EXPECT_EQ(s[5].frames, 12);
    EXPECT_EQ(s[6].file, "out/a.png");
    EXPECT_EQ(s[7].kind, StepKind::Dump);
    EXPECT_EQ(s[8].kind, StepKind::Quit);
}

TEST(ScriptParse, ABadStepIsAnErrorNamingItsLine) {
    // says is only a part of the expected message; the file and line in front of it are checked
    // apart.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump 1 2", "unknown step 'jump'"},
        {"tap 10", "a point needs X and Y"},
        {"tap ten 20", "is not a point"},
        {"tap @", "names no object"},
        {"drag 0 0 1", "a point needs X and Y"},
        {"drag 0 0 1 1 fast", "not a duration"},
        {"key home", "the only key is 'back'"},
        {"wait", "wait needs a number of seconds"},
        {"wait -1", "wait needs a number of seconds"},
        {"wait 1e12", "wait needs a number of seconds from 0 to 1000000"},
        {"wait 1000000.5", "wait needs a number of seconds from 0 to 1000000"},
        {"drag 0 0 1 1 1e12", "'1e12' is not a duration in seconds (0 to 1000000)"},
        {"drag 0 0 1 1 -0.1", "not a duration"},
        {"frames 2.5", "frames needs a whole number"},
        {"frames 100000001", "frames needs a whole number from 0 to 100000000"},
        {"frames 1e12", "frames needs a whole number from 0 to 100000000"},
        {"tap 1e39 0", "is not a point"},
        {"screenshot", "screenshot needs a file name"},
        {"tap 1 2 3", "unexpected '3'"},
        {"quit now", "unexpected 'now'"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto steps = ParseScript(std::string("frames 1\n# fine\n") + c.line + "\nquit\n", "play.txt", error);
        EXPECT_FALSE(steps) << c.line;
        // rfind with position 0 can match only at the very start, so this asks whether the error
        // begins with the prefix.
        EXPECT_EQ(error.rfind("play.txt:3: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The longest steps themselves are fine.
    std::string error;
    // Both limits are inclusive: 1000000 seconds and 100000000 frames parse here, while 1000000.5
    // and 100000001 are refused above.
    auto longest = ParseScript("wait 1000000\nframes 100000000\ndrag 0 0 1 1 1000000\n", "play.txt", error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ((*longest)[1].frames, 100000000);
    EXPECT_FLOAT_EQ((*longest)[2].seconds, 1e6f);
}

// Records the pointer events it receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler {
  public:
    // The two lists run in step, as Add appends to both: events[i] happened at positions[i].
    std::vector<std::string> events;
    std::vector<Vector2> positions;
    void OnPointerDown(PointerEventData& e) override { Add("down", e.position); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e.position); }
    void OnDrag(PointerEventData& e) override { Add("drag", e.position); }
    // This and OnBeginDrag record nothing, so a drag leaves just its down, its moves and its up,
    // and the tests can count and index them.
    void OnInitializePotentialDrag(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void Add(const char* what, Vector2 p) {
        events.push_back(what);
        positions.push_back(p);
    }
};

class ScriptRunTest : public ::testing::Test {
  protected:
    ScriptRunTest() {
        GameObject* panel = GameObject::Create("panel");
        panel->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 800});
        panel->AddComponent<Image>()->SetColor(Color::FromBytes(10, 20, 30));
        recorder = panel->AddComponent<Recorder>();
        GameObject* ok = GameObject::Create("ok", panel);
        // Centre (200, -100) and size 120 by 60 cover x 140 to 260 and y -130 to -70, so "tap 200
        // -100" hits the middle. A drag along y = 0 passes above this button and clear of the
        // screen and the shown twin, leaving it to the panel's Recorder.
        ok->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {200, -100}, {120, 60});
        ok->AddComponent<Image>();
        ok->AddComponent<Button>()->onClick += [this] { ++clicks; };
        GameObject* hidden = GameObject::Create("hidden", panel);
        hidden->SetActive(false);
        // A screen hidden as the game hides one (active, its group at alpha 0) holding a button of the
        // same name as one further on, which is shown, and one of its own.
        GameObject* screen = GameObject::Create("screen", panel);
        screen->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 200}, {200, 200});
        screen->AddComponent<CanvasGroup>()->alpha = 0;
        for (const char* name : {"twin", "only_hidden"}) {
            GameObject* b = GameObject::Create(name, screen);
            b->AddComponent<Image>();
            b->AddComponent<Button>()->onClick += [this] { ++hiddenClicks; };
        }
        // Created after the hidden screen, so a search that took the first object of this name
        // would press the wrong button and raise hiddenClicks.
        GameObject* twin = GameObject::Create("twin", panel);
        twin->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {-200, -200}, {100, 100});
        twin->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0));  // a clear tap area still counts
        twin->AddComponent<Button>()->onClick += [this] { ++twinClicks; };
    }

    // Runs a script to its end; returns the frames it took.
    int Run(const std::string& text, ScriptRunner::Hooks hooks = {}) {
        std::string error;
        auto steps = ParseScript(text, "t.txt", error);
        EXPECT_TRUE(steps) << error;
        // Run sets print itself, replacing one the caller passed in. The lines add up if a test
        // calls Run more than once.
        hooks.print = [this](const std::string& l) { printed.push_back(l); };
        runner = std::make_unique<ScriptRunner>(std::move(*steps), "t.txt", hooks);
        int frames = 0;
        // BeforeFrame must come before Tick, so that the frame sees the step's input. The call
        // that returns false is neither ticked nor counted, so a step that needs no frame adds
        // nothing to the result.
        while (runner->BeforeFrame(engine, 1.0f / 60.0f)) {
            engine.Tick(1.0f / 60.0f);
            ++frames;
            // Stops a script that would never end from hanging the test; 100000 frames are about
            // 28 minutes of game time.
            if (frames > 100000) break;
        }
        return frames;
    }

    // Declared first, so it exists before the constructor body creates objects and is destroyed
    // after the runner.
    Engine engine;
    Recorder* recorder = nullptr;
    int clicks = 0;
    int twinClicks = 0;
    int hiddenClicks = 0;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::string> printed;
};

TEST_F(ScriptRunTest, TapsClickObjectsByNameAndPath) {
    int frames = Run("tap @ok\ntap @panel/ok\ntap 200 -100\n");
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(frames, 6);  // down and up, a frame each
    EXPECT_TRUE(runner->done());
    EXPECT_FALSE(runner->failed());
    EXPECT_EQ(printed, (std::vector<std::string>{"t.txt:1: tap @ok", "t.txt:2: tap @panel/ok",
                                                 "t.txt:3: tap 200 -100"}));
}

TEST_F(ScriptRunTest, ADragMovesOverItsDurationAFrameAMove) {
    int frames = Run("drag -300 0 300 0 0.1\n");
    // Down, six moves (0.1 s at 60 frames a second), up.
    EXPECT_EQ(frames, 8);
    ASSERT_FALSE(recorder->events.empty());
    EXPECT_EQ(recorder->events.front(), "down");
    EXPECT_EQ(recorder->events.back(), "up");
    EXPECT_EQ(std::count(recorder->events.begin(), recorder->events.end(), "drag"), 6);
    // The 600 units are split over six moves of 100, so entry 1, the first move after the down, is
    // at -300 + 100 = -200. The last entry is the up, at 300.
    EXPECT_NEAR(recorder->positions[1].x, -200, 0.01f);
    EXPECT_NEAR(recorder->positions.back().x, 300, 0.01f);
}

TEST_F(ScriptRunTest, WaitsFramesKeysAndQuit) {
    // 0.5 s at 60 frames a second is 30 frames, plus 3, and "wait 0" adds none.
    EXPECT_EQ(Run("wait 0.5\nframes 3\nwait 0\n"), 33);
    EXPECT_EQ(Run("key back\n"), 1);
    // The key still reads as down because its frame was the last one ticked.
    EXPECT_TRUE(engine.input().GetBackKeyDown());
    // The 50 frames after quit are never played.
    EXPECT_EQ(Run("frames 2\nquit\nframes 50\n"), 2);
    EXPECT_TRUE(runner->quit());
}

TEST_F(ScriptRunTest, ANameFindsTheFirstShownObjectPastHiddenScreens) {
    Run("tap @twin\n");
    EXPECT_FALSE(runner->failed()) << runner->error();
    EXPECT_EQ(twinClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
}

TEST_F(ScriptRunTest, AMissingInactiveOrHiddenTargetFailsNamingTheLine) {
    // Here the whole message is compared. A bare name is searched for, so its error tells what the
    // search found, while a path leads to one object and its error says what is wrong with that
    // one. In the last case the drag's start exists and only its end is missing.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"frames 1\ntap @nothing\nframes 5\n", "t.txt:2: no active object named @nothing"},
        {"tap @hidden\n", "t.txt:1: no active object named @hidden"},
        {"tap @only_hidden\n",
         "t.txt:1: no shown object named @only_hidden: 1 active, hidden by a canvas group at alpha 0"},
        {"tap @panel/hidden\n", "t.txt:1: the object at @panel/hidden is not active"},
        {"tap @panel/screen/twin\n",
         "t.txt:1: the object at @panel/screen/twin is hidden (a canvas group at alpha 0 holds it)"},
        {"drag @ok @panel/nope\n", "t.txt:1: no object at the path @panel/nope"},
    };
    for (const Case& c : cases) {
        Run(c.script);
        EXPECT_TRUE(runner->failed()) << c.script;
        EXPECT_EQ(runner->error(), c.error);
    }
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_TRUE(recorder->events.empty()) << "a failing step presses nothing";
}

TEST_F(ScriptRunTest, RealInputPlaysAlongOnlyWhileTheScriptWaits) {
    std::string error;
    auto steps = ParseScript("wait 0.05\ntap 0 0\nframes 2\nkey back\ndrag 0 0 10 10 0.05\n", "t.txt", error);
    ASSERT_TRUE(steps) << error;
    std::vector<int> taken;  // frames at which the script took the pointer
    // Declared outside the loop because the hook reads it by reference when the runner calls it.
    int frame = 0;
    ScriptRunner::Hooks hooks;
    hooks.takePointer = [&] { taken.push_back(frame); };
    ScriptRunner r(std::move(*steps), "t.txt", hooks);
    std::string realInput;  // per frame, before it: 'r' real input reaches the game, 's' the script's turn
    for (; frame < 100; ++frame) {
        // Asked before BeforeFrame, so the answer is for the frame about to run. The last 'r' is
        // written just before BeforeFrame returns false, for a frame that is never ticked.
        realInput += r.TakesRealInput() ? 'r' : 's';
        if (!r.BeforeFrame(engine, 1.0f / 60.0f)) break;
        engine.Tick(1.0f / 60.0f);
    }
    // wait: 3 frames; tap: down, up; frames: 2; key back: 1; drag: down, 3 moves, up; then over.
    EXPECT_EQ(realInput, "rrrssrrssssssr");
    // The pointer is taken once per tap or drag, at its first frame: the tap after 3 frames of
    // waiting, the drag after 3 + 2 + 2 + 1 = 8. The back key does not take it.
    EXPECT_EQ(taken, (std::vector<int>{3, 8}));
    EXPECT_TRUE(r.done());
    EXPECT_TRUE(r.TakesRealInput());
}

TEST_F(ScriptRunTest, ScreenshotsGoThroughTheHookAndFailuresStopTheScript) {
    std::vector<std::string> shots;
    ScriptRunner::Hooks hooks;
    // The hook returns false and fills in error to report a failure; the runner puts the file and
    // line in front of that text.
    hooks.screenshot = [&](const std::string& f, std::string& error) {
        shots.push_back(f);
        if (f == "bad.png") {
            error = "cannot write bad.png";
            return false;
        }
        return true;
    };
    // Screenshots take no frame, so only "frames 1" counts, yet b.png is still taken although no
    // frame follows it.
    EXPECT_EQ(Run("screenshot a.png\nframes 1\nscreenshot b.png\n", hooks), 1);
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    Run("screenshot bad.png\nframes 1\n", hooks);
    EXPECT_EQ(runner->error(), "t.txt:1: cannot write bad.png");
}

TEST_F(ScriptRunTest, DumpWritesTheTreeWithTheMembersThatApply) {
    GameObject* panel = engine.scene().FindObject("panel");
    GameObject* title = GameObject::Create("title", panel);
    title->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {400, 100});
    title->rectTransform()->SetLocalScale({0.5f, 2});
    Label* label = title->AddComponent<Label>();
    label->SetText("Hello <color=#FF0000FF>world</color>");
    label->SetColor(Color::FromBytes(255, 128, 0));
    GameObject* bar = GameObject::Create("bar", panel);
    bar->rectTransform()->SetLocalRotation(45);
    Image* img = bar->AddComponent<Image>();
    img->type = ImageType::Filled;
    img->SetFillAmount(0.25f);
    img->SetColor(Color(1, 1, 1, 0.5f));
    bar->AddComponent<CanvasGroup>()->alpha = 0.5f;
    engine.scene().FindObject("ok")->GetComponent<Button>()->interactable = false;

    std::filesystem::path file = std::filesystem::path(WS_TEST_BINARY_DIR) / "dump_test.json";
    // "frames 1" lets a Tick pass over the objects just added before the tree is written.
    Run("frames 1\ndump " + file.string() + "\n");
    ASSERT_FALSE(runner->failed()) << runner->error();
    std::ifstream in(file);
    // ordered_json keeps the keys in the order of the file, where plain json would sort them, so
    // the key order can be checked below.
    auto root = nlohmann::ordered_json::parse(in);
    EXPECT_EQ(root["name"], "Scene");
    // panel is the only object created without a parent, so it is the root's first child.
    const auto& p = root["children"][0];
    std::vector<std::string> keys;
    for (auto& [k, v] : p.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "path", "active", "rect", "world", "scale", "rotation",
                                              "alpha", "color", "children"}));
    EXPECT_EQ(p["path"], "panel");
    // A rect is its lowest x and y, then its size: centre 0 less half of 800 gives -400.
    EXPECT_EQ(p["rect"], nlohmann::json::parse("[-400, -400, 800, 800]"));
    // Bytes 10, 20 and 30 are 0A, 14 and 1E in hex; the alpha, not given, is full.
    EXPECT_EQ(p["color"], "#0A141EFF");

    // A name that is not found gives a null value, whose fields then fail the comparisons.
    auto child = [&](const std::string& name) {
        for (const auto& c : p["children"])
            if (c["name"] == name) return c;
        return nlohmann::ordered_json();
    };
    auto ok = child("ok");
    EXPECT_EQ(ok["path"], "panel/ok");
    EXPECT_EQ(ok["interactable"], false);
    EXPECT_EQ(ok["rect"], nlohmann::json::parse("[140, -130, 120, 60]"));
    // World positions are the scene's units divided by 192, so x = 200 becomes about 1.042; that
    // is not exact in binary, hence the tolerance.
    EXPECT_NEAR(ok["world"][0].get<double>(), 200 / 192.0, 1e-3);
    EXPECT_FALSE(ok.contains("text"));
    EXPECT_FALSE(ok.contains("fill"));
    auto t = child("title");
    EXPECT_EQ(t["text"], "Hello <color=#FF0000FF>world</color>");
    EXPECT_EQ(t["color"], "#FF8000FF");
    EXPECT_EQ(t["scale"], nlohmann::json::parse("[0.5, 2]"));
    // The rect includes the scale: 400 by 100 at scale (0.5, 2) is 200 by 200, and around the
    // centre (0, 300) it starts at (-100, 200).
    EXPECT_EQ(t["rect"], nlohmann::json::parse("[-100, 200, 200, 200]"));
    auto b = child("bar");
    EXPECT_EQ(b["rotation"], 45);
    EXPECT_EQ(b["fill"], 0.25);
    EXPECT_EQ(b["alpha"], 0.25);  // its colour's half times its group's half
    // bar has no Button; the key comes with its CanvasGroup, and panel, which has neither, goes
    // without it.
    EXPECT_EQ(b["interactable"], true);
    auto h = child("hidden");
    // Inactive objects are dumped too, marked as such; this one has nothing that draws, so it has
    // no color.
    EXPECT_EQ(h["active"], false);
    EXPECT_FALSE(h.contains("color"));
}

TEST(SceneDumpJson, SurvivesTextThatIsNotUtf8) {
    Engine engine;
    GameObject* o = GameObject::Create("label");
    // The byte FF never occurs in valid UTF-8, and the JSON library by default throws when it
    // writes such a string. The dump must still return its text, with the object's name in it.
    o->AddComponent<Label>()->SetText("bad \xff byte");
    std::string json = DumpSceneJson(engine.scene());
    EXPECT_NE(json.find("\"name\": \"label\""), std::string::npos);
}

}  // namespace
