#pragma once
// Plays every scenario of the gallery in one language and keeps what each picture shows: the PNG
// under OUT/<language code>/, the camera's label notes, the warnings and errors the game logged
// while the picture was set up, and the visible label texts (the index compares them across
// languages). A language's run is written as OUT/<code>/pictures.json, so that runs made by
// separate processes can be put together into one index.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class TextMeasurer;
}

namespace gallery {

struct PictureRecord {
    std::string group;
    std::string name;
    std::string caption;
    std::string file;   // relative to the gallery folder; empty when no picture could be written
    std::string error;  // why there is no picture
    std::vector<std::string> notes;
    std::vector<std::string> log;
    std::map<std::string, std::string> labels;  // visible label texts by object path
    std::map<std::string, float> sizes;         // the size each is drawn at
};

struct LanguageRun {
    int language = 0;
    std::string code;  // "en", "es", ...
    std::string name;  // as the language list shows it ("Deutsch")
    double seconds = 0;
    std::vector<PictureRecord> pictures;
};

struct RunConfig {
    std::filesystem::path out;
    std::filesystem::path assets;
    int width = 1080;
    int height = 1920;
    std::string only;  // scenarios whose name contains this (empty: all); the others' pictures are kept
    bool verbose = false;
    bool largeText = false;   // the settings' larger texts on in every scenario
    bool colourSafe = false;  // the settings' colour-blind-safe capsules on in every scenario
};

class GalleryRunner {
  public:
    // The languages of the game, in the order of the language file.
    static const std::vector<std::string>& LanguageCodes();
    static std::string LanguageName(int language);

    explicit GalleryRunner(RunConfig config);
    ~GalleryRunner();

    // Plays every scenario in `language` and writes its pictures and OUT/<code>/pictures.json.
    LanguageRun Run(int language);

    static bool WriteManifest(const LanguageRun& run, const std::filesystem::path& file, std::string& error);
    static bool ReadManifest(const std::filesystem::path& file, LanguageRun& run, std::string& error);

  private:
    RunConfig config_;
    std::shared_ptr<engine::TextMeasurer> measurer_;
};

}  // namespace gallery
