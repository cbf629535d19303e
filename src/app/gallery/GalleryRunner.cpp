/*
 * Plays the scenarios for one language, each in a fresh game session, and gathers a record for
 * each picture. Run hands the scenario a snap callback that draws the frame, inspects its labels
 * and empties the log tap into the record; failures become records too, so the loop goes on. When
 * a filter limits the scenarios, ReadManifest brings back the earlier records and Run merges them
 * with the new ones before WriteManifest saves the result. The camera and log tap last for the
 * whole run, so the tap has to be emptied at each boundary to keep lines with their own picture.
 */
#include "app/gallery/GalleryRunner.h"

#include <chrono>
#include <exception>
#include <cmath>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/gallery/GalleryCamera.h"
#include "app/gallery/GalleryScenario.h"
#include "app/gallery/GallerySession.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameManager.h"
#include "platform/TtfTextMeasurer.h"

namespace gallery {

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The local calendar moment every game of the gallery starts at (the dates it shows are local).
std::chrono::system_clock::time_point StartMoment() {
    return SceneSession::LocalTime(2025, 3, 15, 10, 30);
}

// Warnings and errors the game logs, taken picture by picture.
class LogTap {
  public:
    LogTap() {
        // The sink holds a pointer to this object, so the tap must stay where it was built; its
        // mutex member already rules out copies and moves. The destructor removes the sink before
        // the members it writes to are gone.
        id_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Info) return;
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(std::string(level == engine::LogLevel::Error ? "error: " : "warning: ") +
                             std::string(text));
        });
    }
    ~LogTap() { engine::Log::RemoveSink(id_); }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Hands over the lines and leaves an empty list under one lock, so a logged line ends up
        // in exactly one Take.
        return std::exchange(lines_, {});
    }

  private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace

const std::vector<std::string>& GalleryRunner::LanguageCodes() {
    // The position is the language number used throughout, and the list in LanguageName runs
    // parallel to it. A new language has to go into both at the same index.
    static const std::vector<std::string> codes = {"en", "es", "pt", "de", "fr"};
    return codes;
}

std::string GalleryRunner::LanguageName(int language) {
    static const std::vector<std::string> names = {"English", "Español", "Português", "Deutsch", "Français"};
    // A number outside the list is shown as itself, so language 7 is named "7".
    return language >= 0 && language < static_cast<int>(names.size()) ? names[static_cast<size_t>(language)]
                                                                      : std::to_string(language);
}

GalleryRunner::GalleryRunner(RunConfig config) : config_(std::move(config)) {
    // Made once here and shared by the sessions of every Run, so the fonts folder is not gone
    // through again for each scenario.
    measurer_ = platform::TtfTextMeasurer::Create(config_.assets / "fonts");
}

GalleryRunner::~GalleryRunner() = default;

LanguageRun GalleryRunner::Run(int language) {
    LanguageRun run;
    run.language = language;
    run.code = language < static_cast<int>(LanguageCodes().size())
                   ? LanguageCodes()[static_cast<size_t>(language)]
                   : "lang" + std::to_string(language);
    run.name = LanguageName(language);
    const auto began = std::chrono::steady_clock::now();
    const fs::path folder = config_.out / run.code;
    // With an error code the call does not throw. A folder that could not be made shows up later,
    // when files are written into it.
    std::error_code ec;
    fs::create_directories(folder, ec);

    GalleryCamera camera(config_.assets, config_.width, config_.height);
    // Declared before the loop, so it also hears what a session logs while starting; those lines
    // go to the scenario's first picture.
    LogTap tap;
    for (const GalleryScenario& scenario : GalleryScenarios()) {
        // A plain substring test: with "win" in the filter, "popup_win" is played and "settings"
        // is not.
        if (!config_.only.empty() && scenario.name.find(config_.only) == std::string::npos) continue;
        SessionConfig session;
        session.assets = config_.assets;
        session.measurer = measurer_;
        session.width = config_.width;
        session.height = config_.height;
        session.now = StartMoment();
        session.adsLoad = scenario.adsLoad;
        session.showBanner = scenario.showBanner;
        session.largeText = config_.largeText;
        session.colourSafe = config_.colourSafe;
        GallerySession game(session);
        // A start that fails is kept as a record in the group "failed", so it appears in the index
        // instead of leaving a silent gap. The camera is named first, since without it no scenario
        // can give a picture.
        if (!game.ok() || !camera.ok()) {
            PictureRecord failed;
            failed.group = "failed";
            failed.name = scenario.name;
            failed.error = !camera.ok() ? "no drawing target or fonts" : "the game could not start";
            failed.log = tap.Take();
            run.pictures.push_back(std::move(failed));
            continue;
        }
        // Past the first start's gift, in the language of the run.
        game.ClosePopups();
        if (language != 0) game.SetLanguage(language);
        // The mismatch is logged and does not stop the scenario. The tap picks the line up, so it
        // shows beside the first picture taken.
        if (GameManager* gm = game.gm(); gm && gm->dataInGame.currentLanguage != language)
            engine::Log::Error("[Gallery] The game did not change to the language " +
                               std::to_string(language));

        // Captures the session and the run by reference, so it may be called only while this pass
        // of the loop lasts. The name serves as file name and as the key for merging and for the
        // index, so it should be unique within a run.
        Snap snap = [&](const std::string& group, const std::string& name, const std::string& caption) {
            PictureRecord picture;
            picture.group = group;
            picture.name = name;
            picture.caption = caption;
            const fs::path file = folder / (name + ".png");
            std::string error;
            if (camera.Take(game.engine(), file, error))
                picture.file = run.code + "/" + name + ".png";
            else
                picture.error = error;
            // Runs after Take, so it sees the frame just drawn, and also when Take failed, so the
            // record keeps its labels and notes.
            PictureFacts facts = GalleryCamera::Inspect(game.engine());
            picture.notes = std::move(facts.notes);
            picture.labels = std::move(facts.labels);
            picture.sizes = std::move(facts.sizes);
            // Closes this picture's share of the log: it gets what was logged since the last snap,
            // including warnings from drawing it.
            picture.log = tap.Take();
            if (config_.verbose || !picture.error.empty())
                std::cout << run.code << ": " << name
                          << (picture.error.empty() ? "" : " FAILED: " + picture.error) << std::endl;
            run.pictures.push_back(std::move(picture));
        };
        try {
            scenario.run(game, snap);
        } catch (const std::exception& e) {
            std::cerr << run.code << ": the scenario " << scenario.name << " stopped: " << e.what()
                      << std::endl;
            // Pictures taken before the exception stay in the run. The suffix keeps this record's
            // name apart from that of a picture named after the scenario.
            PictureRecord failed;
            failed.group = "failed";
            failed.name = scenario.name + "_stopped";
            failed.error = std::string("the scenario stopped: ") + e.what();
            failed.log = tap.Take();
            run.pictures.push_back(std::move(failed));
        }
        tap.Take();  // what the scenario logged after its last picture belongs to none
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::string error;
    // Some scenarios only: the pictures of the others stay as an earlier run left them.
    LanguageRun earlier;
    // Without a filter the new run replaces the old manifest outright. If the old one cannot be
    // read, the merge is skipped and just the new pictures are written.
    if (!config_.only.empty() && fs::exists(folder / "pictures.json", ec) &&
        ReadManifest(folder / "pictures.json", earlier, error)) {
        std::vector<PictureRecord> merged;
        std::vector<bool> used(run.pictures.size(), false);
        // Old order is kept and new records replace old ones in place: A, B, C merged with new B
        // and D gives A, new B, C, D.
        for (PictureRecord& old : earlier.pictures) {
            size_t k = 0;
            while (k < run.pictures.size() && run.pictures[k].name != old.name) ++k;
            if (k < run.pictures.size()) {
                // Copied and not moved, because the search above still compares the names in
                // run.pictures for the old records that follow.
                merged.push_back(run.pictures[k]);
                used[k] = true;
            } else {
                merged.push_back(std::move(old));
            }
        }
        for (size_t k = 0; k < run.pictures.size(); ++k)
            if (!used[k]) merged.push_back(run.pictures[k]);
        run.pictures = std::move(merged);
    }
    // A manifest that cannot be written is reported but does not fail the run; the caller still
    // gets the records in memory.
    if (!WriteManifest(run, folder / "pictures.json", error))
        std::cerr << "wordsearch-gallery: " << error << "\n";
    return run;
}

bool GalleryRunner::WriteManifest(const LanguageRun& run, const fs::path& file, std::string& error) {
    Json j;
    j["language"] = run.language;
    j["code"] = run.code;
    j["name"] = run.name;
    j["seconds"] = run.seconds;
    Json pictures = Json::array();
    for (const PictureRecord& p : run.pictures) {
        Json pj;
        pj["group"] = p.group;
        pj["name"] = p.name;
        pj["caption"] = p.caption;
        pj["file"] = p.file;
        pj["error"] = p.error;
        pj["notes"] = p.notes;
        pj["log"] = p.log;
        Json labels = Json::object();
        for (const auto& [path, text] : p.labels) labels[path] = text;
        pj["labels"] = std::move(labels);
        Json sizes = Json::object();
        // Rounds to a tenth, so 23.4567 is stored as 23.5. The run in memory keeps the exact size,
        // and a comparison made from manifests works with the rounded one.
        for (const auto& [path, size] : p.sizes) sizes[path] = std::round(size * 10.0f) / 10.0f;
        pj["sizes"] = std::move(sizes);
        pictures.push_back(std::move(pj));
    }
    j["pictures"] = std::move(pictures);
    std::ofstream out(file, std::ios::binary);
    // Game texts and log lines may hold broken UTF-8. The replace handler writes a substitute
    // character where dump would otherwise throw.
    out << j.dump(1, ' ', false, Json::error_handler_t::replace) << "\n";
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

bool GalleryRunner::ReadManifest(const fs::path& file, LanguageRun& run, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches together with a missing or mistyped picture list.
    Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pictures") || !j["pictures"].is_array()) {
        error = file.string() + " is not a gallery manifest";
        return false;
    }
    // A missing field falls back to its default; the pictures array is the one part a manifest
    // must have. The caller's run is untouched up to this point, so the failures above leave it as
    // it was.
    run.language = j.value("language", 0);
    run.code = j.value("code", std::string());
    run.name = j.value("name", std::string());
    run.seconds = j.value("seconds", 0.0);
    run.pictures.clear();
    for (const Json& pj : j["pictures"]) {
        // Entries of the wrong type are dropped one by one here and in the lists below, so a
        // single odd value does not cost the whole manifest.
        if (!pj.is_object()) continue;
        PictureRecord p;
        p.group = pj.value("group", std::string());
        p.name = pj.value("name", std::string());
        p.caption = pj.value("caption", std::string());
        p.file = pj.value("file", std::string());
        p.error = pj.value("error", std::string());
        if (pj.contains("notes") && pj["notes"].is_array())
            for (const Json& n : pj["notes"])
                if (n.is_string()) p.notes.push_back(n.get<std::string>());
        if (pj.contains("log") && pj["log"].is_array())
            for (const Json& n : pj["log"])
                if (n.is_string()) p.log.push_back(n.get<std::string>());
        if (pj.contains("labels") && pj["labels"].is_object())
            for (const auto& [path, value] : pj["labels"].items())
                if (value.is_string()) p.labels[path] = value.get<std::string>();
        if (pj.contains("sizes") && pj["sizes"].is_object())
            for (const auto& [path, value] : pj["sizes"].items())
                if (value.is_number()) p.sizes[path] = value.get<float>();
        run.pictures.push_back(std::move(p));
    }
    return true;
}

}  // namespace gallery
