// The command line, and whole headless runs of the program on a small scene: frames, screenshots,
// scripts, the clock, and the exit codes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "platform/AppOptions.h"
#include "platform/Application.h"

using namespace platform;

namespace {

// Checks the command line parser on argument lists and then runs the whole program headless
// through RunApp. Parse adds the program name in front, as a real argument list has it. For the
// runs, HeadlessRun gives each test a directory of its own, and Build makes a scene whose
// FrameCounter writes into a TinyScene. After RunApp returns, the tests compare its exit code, the
// TinyScene, the files written and the centre pixel of the screenshots.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "wordsearch");
    return ParseAppOptions(args, error);
}

TEST(AppOptionsTest, EveryOptionParses) {
    std::string error;
    auto o = Parse({"--data-dir", "/tmp/x", "--headless", "--frames", "120", "--screenshot", "out.png",
                    "--window", "720x1280", "--seed", "42", "--now", "2026-03-01T09:30", "--script",
                    "play.txt", "--trace-saves", "saves.txt"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->dataDir, "/tmp/x");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(o->windowWidth, 720);
    EXPECT_EQ(o->windowHeight, 1280);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->script, "play.txt");
    EXPECT_EQ(o->traceSaves, "saves.txt");
    ASSERT_TRUE(o->now);
    // The time is read as UTC: 1772323200 is the start of 2026-03-01, and 9 h 30 min add 34200
    // seconds.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(o->now->time_since_epoch()).count(),
              1772357400);
    // An empty command line is valid and leaves the defaults.
    auto d = Parse({}, error);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowWidth, 540);
    EXPECT_EQ(d->windowHeight, 960);
    EXPECT_FALSE(d->headless);
    EXPECT_TRUE(Parse({"--help"}, error)->help);
}

TEST(AppOptionsTest, BadOptionsSayWhatIsWrong) {
    // `says` is a part of the expected message. Some values have the right form and are still
    // refused: a 10x10 window, 30 February and the hour 24.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frames"}, "Option --frames needs a value"},
        {{"--frames", "ten"}, "needs a whole number of frames"},
        {{"--frames", "-1"}, "needs a whole number of frames"},
        {{"--window", "540"}, "needs WIDTHxHEIGHT"},
        {{"--window", "10x10"}, "needs WIDTHxHEIGHT"},
        {{"--seed", "x1"}, "--seed needs a whole number"},
        {{"--now", "2026-02-30T10:00"}, "YYYY-MM-DDTHH:MM"},
        {{"--now", "2026-02-01 10:00"}, "YYYY-MM-DDTHH:MM"},
        {{"--now", "2026-02-01T24:00"}, "YYYY-MM-DDTHH:MM"},
        {{"--fullscreen"}, "Unknown option '--fullscreen'"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(Parse(c.args, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // 2028 is a leap year and 2027 is not, so 29 February is accepted only in the first.
    EXPECT_TRUE(ParseNow("2028-02-29T23:59"));
    EXPECT_FALSE(ParseNow("2027-02-29T23:59"));
}

TEST(AppOptionsTest, UsageNamesEveryOptionAndTheHeadlessWay) {
    std::string usage = AppUsage("wordsearch");
    // Besides the options, the list holds samples of the script steps and of an object path, so
    // the help has to explain scripts too.
    for (const char* o :
         {"--data-dir", "--headless", "--frames", "--screenshot", "--window", "--seed", "--now", "--script",
          "--trace-saves", "--help", "xvfb-run -a wordsearch", "tap X Y", "dump FILE.json", "@A/B/C"})
        EXPECT_NE(usage.find(o), std::string::npos) << o;
}

class HeadlessRun : public ::testing::Test {
  protected:
    // Clears what an earlier run left, so an old screenshot or save cannot make a test pass. The
    // directory takes the name of the running test, so tests do not share files.
    HeadlessRun() {
        dir = std::filesystem::path(WS_TEST_BINARY_DIR) / "app_runs" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Half the default window in each direction, with the save data kept inside the test's
    // directory.
    AppOptions Options() {
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.windowWidth = 270;
        o.windowHeight = 480;
        return o;
    }
    std::filesystem::path dir;
};

// A scene of one red square that turns green when tapped; it counts frames and reads the clock.
struct TinyScene {
    int frames = 0;
    int taps = 0;
    std::chrono::system_clock::time_point lastNow;
    // Set when the scene is built, before the first Update needs it for the clock.
    engine::Engine* engine = nullptr;
};

class FrameCounter : public engine::Component {
  public:
    TinyScene* scene = nullptr;
    // Counts a press anywhere in the window, not only on the square; the script test taps just
    // once.
    void Update() override {
        ++scene->frames;
        scene->lastNow = scene->engine->Now();
        if (engine::Engine::Current()->input().pointerDownThisFrame()) {
            ++scene->taps;
            gameObject()->GetComponent<engine::Image>()->SetColor(engine::Color::FromBytes(0, 255, 0));
        }
    }
};

// The returned function keeps a reference to `s`, so the TinyScene has to live until RunApp
// returns.
SceneBuilder Build(TinyScene& s) {
    return [&s](engine::Engine& e) {
        s.engine = &e;
        engine::GameObject* o = engine::GameObject::Create("square");
        // Anchored at the centre, so the square covers the pixel that CentrePixel reads.
        o->rectTransform()->SetAnchoredRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        o->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(255, 0, 0));
        o->AddComponent<FrameCounter>()->scene = &s;
    };
}

// Returns 0 when the file cannot be loaded, which equals neither of the colours the tests expect.
uint32_t CentrePixel(const std::filesystem::path& png) {
    SDL_Surface* s = IMG_Load(png.string().c_str());
    if (!s) return 0;
    // After the conversion a pixel reads as 0xAARRGGBB whatever format the file had, so opaque red
    // is 0xFFFF0000.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes, so a quarter of it is the row length in pixels. In a 270x480 picture
    // this is row 240, column 135.
    uint32_t p = static_cast<uint32_t*>(c->pixels)[(c->h / 2) * (c->pitch / 4) + c->w / 2];
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return p;
}

TEST_F(HeadlessRun, FramesThenAScreenshotWithTheClockOnGameTime) {
    TinyScene scene;
    AppOptions o = Options();
    o.frames = 120;
    o.screenshot = (dir / "shot.png").string();
    o.now = ParseNow("2026-05-04T10:00");
    EXPECT_EQ(RunApp(o, Build(scene)), 0);
    EXPECT_EQ(scene.frames, 120);
    EXPECT_EQ(CentrePixel(o.screenshot), 0xFFFF0000u);
    // 120 frames of exactly 1/60 s: the clock is two seconds on.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(scene.lastNow - *o.now).count(), 2000);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save.db"));
}

TEST_F(HeadlessRun, ScreenshotsAreTheSameOnEveryRun) {
    std::string bytes[2];
    for (int i = 0; i < 2; ++i) {
        TinyScene scene;
        AppOptions o = Options();
        o.frames = 3;
        o.screenshot = (dir / ("run" + std::to_string(i) + ".png")).string();
        ASSERT_EQ(RunApp(o, Build(scene)), 0);
        std::ifstream in(o.screenshot, std::ios::binary);
        bytes[i].assign(std::istreambuf_iterator<char>(in), {});
    }
    // Two missing files would compare equal too, so the first must have content.
    EXPECT_FALSE(bytes[0].empty());
    EXPECT_EQ(bytes[0], bytes[1]);
}

TEST_F(HeadlessRun, AScriptPlaysAgainstTheSceneAndEndsTheRun) {
    // The unnamed stream closes at the end of the statement, so the script is completely written
    // before RunApp reads it.
    std::ofstream(dir / "play.txt") << "frames 2\nscreenshot " << (dir / "before.png").string()
                                    << "\ntap @square\n"
                                    << "wait 0.1\nscreenshot " << (dir / "after.png").string() << "\n";
    TinyScene scene;
    AppOptions o = Options();
    o.script = (dir / "play.txt").string();
    EXPECT_EQ(RunApp(o, Build(scene)), 0);
    EXPECT_EQ(scene.taps, 1);
    // Two frames from the first step, two for the tap, and six for 0.1 s at 60 frames a second.
    EXPECT_EQ(scene.frames, 2 + 2 + 6);
    EXPECT_EQ(CentrePixel(dir / "before.png"), 0xFFFF0000u);
    EXPECT_EQ(CentrePixel(dir / "after.png"), 0xFF00FF00u);
}

TEST_F(HeadlessRun, ABadScriptStopsBeforeRunningAndAFailingStepExitsNonZero) {
    std::ofstream(dir / "bad.txt") << "frames 1\nhop 1 2\n";
    TinyScene scene;
    AppOptions o = Options();
    o.script = (dir / "bad.txt").string();
    testing::internal::CaptureStderr();
    // Exit code 2 means the script could not be read. Its first step is valid, yet no frame runs,
    // so the whole script is checked beforehand.
    EXPECT_EQ(RunApp(o, Build(scene)), 2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.txt:2: unknown step 'hop'"), std::string::npos) << err;
    EXPECT_EQ(scene.frames, 0);

    std::ofstream(dir / "missing.txt") << "frames 1\ntap @nobody\n";
    o.script = (dir / "missing.txt").string();
    testing::internal::CaptureStderr();
    // This script reads well but a step fails while running, which gives exit code 1.
    EXPECT_EQ(RunApp(o, Build(scene)), 1);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.txt:2: no active object named @nobody"), std::string::npos) << err;
}

}  // namespace
