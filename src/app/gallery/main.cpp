// wordsearch-gallery: every screen and popup of the game in every language, drawn headless into a
// folder of PNGs with an index.html (see GalleryRunner and GalleryIndex).
//
//   wordsearch-gallery --out DIR [--languages en,de] [--only NAME] [--size 1080x1920] [--jobs N]
//                      [--large-text] [--colour-safe]
//
// Each language runs in a process of its own (up to --jobs at once); the parent puts their pictures
// together into DIR/index.html.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/gallery/GalleryIndex.h"
#include "app/gallery/GalleryRunner.h"
#include "app/gallery/GalleryScenario.h"
#include "engine/Log.h"
#include "platform/AssetLocator.h"

namespace fs = std::filesystem;
using gallery::GalleryRunner;

namespace {

// Filled by Parse. After a successful parse `languages` is not empty and holds indexes into
// LanguageCodes, each of them once.
struct Options {
    fs::path out;
    std::vector<int> languages;
    std::string only;
    int width = 1080;
    int height = 1920;
    int jobs = 0;  // 0: one per language, at most the cores
    bool largeText = false;
    bool colourSafe = false;
    bool verbose = false;
    bool list = false;
    bool help = false;
};

std::string Usage() {
    return "Usage: wordsearch-gallery --out DIR [options]\n"
           "Draws every screen and popup of the game in each language, headless, into DIR/<language>/*.png\n"
           "and writes DIR/index.html (grouped by screen, one column per language).\n\n"
           "  --out DIR            where the pictures and the index go (made when missing)\n"
           "  --languages LIST     language codes, comma-separated (default en,es,pt,de,fr)\n"
           "  --only NAME          only the scenarios whose name contains NAME (--list shows them); the\n"
           "                       pictures of the others stay as an earlier run left them\n"
           "  --size WxH           the screen in pixels (default 1080x1920; the canvas is 1920 units high)\n"
           "  --large-text         the settings' larger texts on (the windows and the word list at 125 %)\n"
           "  --colour-safe        the settings' colour-blind-safe capsules on\n"
           "  --jobs N             languages drawn at once, each in its own process (default: all)\n"
           "  --verbose            a line for every picture\n"
           "  --list               the scenarios, one a line\n"
           "  --help               this text\n";
}

// `width` and `height` change only on success. All three parts have to be read: "1080x1920" gives
// 1080, 'x' and 1920, while "1080x" gives two and is refused.
bool ParseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 90 || h < 160 ||
        w > 4096 || h > 4096)
        return false;
    width = w;
    height = h;
    return true;
}

// Stops at the first argument it cannot use and returns false with the reason in `error`, which
// main prints before it exits with 2.
bool Parse(int argc, char** argv, Options& o, std::string& error) {
    const std::vector<std::string>& codes = GalleryRunner::LanguageCodes();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--large-text") {
            o.largeText = true;
        } else if (a == "--colour-safe") {
            o.colourSafe = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--out") {
            if (!value(v)) return false;
            o.out = v;
        } else if (a == "--only") {
            if (!value(o.only)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, o.width, o.height)) {
                error = "--size wants WxH between 90x160 and 4096x4096, not " + v;
                return false;
            }
        } else if (a == "--jobs") {
            if (!value(v)) return false;
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            // A character left at `end` means that the text was not a plain number, so "4x" is
            // refused. An empty text reads as 0 and fails the lower bound.
            if (!end || *end || n < 1 || n > 64) {
                error = "--jobs wants a number from 1 to 64, not " + v;
                return false;
            }
            o.jobs = static_cast<int>(n);
        } else if (a == "--languages") {
            if (!value(v)) return false;
            // A second --languages replaces the first instead of adding to it.
            o.languages.clear();
            size_t start = 0;
            // `<=` lets the part after the last comma be read as well. For "en,de" `start` goes 0,
            // 3, 6 and the loop ends, as 6 is past the length of 5. An empty part, as in "en,", is
            // looked up too and refused as unknown.
            while (start <= v.size()) {
                const size_t comma = std::min(v.find(',', start), v.size());
                const std::string code = v.substr(start, comma - start);
                auto it = std::find(codes.begin(), codes.end(), code);
                if (it == codes.end()) {
                    error = "unknown language \"" + code + "\" (the languages are en, es, pt, de, fr)";
                    return false;
                }
                const int index = static_cast<int>(it - codes.begin());
                // A code given twice is kept once; otherwise two processes could write into the
                // same language folder.
                if (std::find(o.languages.begin(), o.languages.end(), index) == o.languages.end())
                    o.languages.push_back(index);
                start = comma + 1;
            }
        } else {
            error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    // Without --languages every language is drawn.
    if (o.languages.empty())
        for (int i = 0; i < static_cast<int>(codes.size()); ++i) o.languages.push_back(i);
    // --help and --list draw nothing, so they do without a folder.
    if (!o.help && !o.list && o.out.empty()) {
        error = "--out DIR is needed (see --help)";
        return false;
    }
    return true;
}

// Removes what an earlier gallery wrote for the language (its pictures and manifest, nothing else).
void ClearLanguageFolder(const fs::path& folder) {
    std::error_code ec;
    // On a first run the folder does not exist yet, and there is nothing to remove.
    if (!fs::is_directory(folder, ec)) return;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const fs::path& p = e.path();
        if (p.extension() == ".png" || p.filename() == "pictures.json") fs::remove(p, ec);
    }
}

// Draws one language, either in a child process or in this one. The result is 0 or 1, so it can
// serve directly as the exit status of a child.
int RunLanguage(const gallery::RunConfig& config, int language) {
    GalleryRunner runner(config);
    gallery::LanguageRun run = runner.Run(language);
    int failed = 0;
    // A record without a file name stands for a picture that failed. It is counted but does not
    // stop the others.
    for (const gallery::PictureRecord& p : run.pictures) failed += p.file.empty() ? 1 : 0;
    std::cout << run.code << ": " << run.pictures.size() - static_cast<size_t>(failed) << " pictures in "
              << static_cast<int>(run.seconds + 0.5) << " s"
              << (failed ? ", " + std::to_string(failed) + " failed" : "") << std::endl;
    return failed ? 1 : 0;
}

// Adds to `files` without resetting it, so the caller starts it at zero. An error during the walk
// ends it, and the sum so far is returned.
uintmax_t FolderBytes(const fs::path& folder, size_t& files) {
    uintmax_t bytes = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        ++files;
        bytes += it->file_size(ec);
    }
    return bytes;
}

}  // namespace

// Returns 2 for a command line it cannot use, 1 when something could not be drawn, read or
// written, and 0 otherwise. A failure while drawing is only remembered in `exitCode`, so the index
// is still written from what there is.
int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::cerr << "wordsearch-gallery: " << error << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (o.list) {
        for (const gallery::GalleryScenario& s : gallery::GalleryScenarios()) std::cout << s.name << "\n";
        return 0;
    }
    // Checked before any folder is made or cleared, so a mistyped name leaves an earlier gallery
    // as it was.
    if (!o.only.empty()) {
        const auto& all = gallery::GalleryScenarios();
        if (std::none_of(all.begin(), all.end(), [&](const gallery::GalleryScenario& s) {
                return s.name.find(o.only) != std::string::npos;
            })) {
            std::cerr << "wordsearch-gallery: no scenario is called anything like \"" << o.only
                      << "\" (see --list)\n";
            return 2;
        }
    }
    // SDL reads these when it starts, so they are set before any game is built. With the dummy
    // drivers it opens no window and no sound device, and the child processes inherit the setting.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetConsoleEnabled(false);

    gallery::RunConfig config;
    config.out = o.out;
    config.assets = platform::FindAssetsDir();
    config.width = o.width;
    config.height = o.height;
    config.only = o.only;
    config.largeText = o.largeText;
    config.colourSafe = o.colourSafe;
    config.verbose = o.verbose;
    std::error_code ec;
    // One font file stands for the whole assets folder, so a wrong path is reported here and not
    // by every picture.
    if (!fs::is_regular_file(config.assets / "fonts" / "DejaVuSans.ttf", ec)) {
        std::cerr << "wordsearch-gallery: cannot find the game's assets in " << config.assets.string()
                  << " (set WS_ASSETS_DIR to the assets folder)\n";
        return 1;
    }
    fs::create_directories(o.out, ec);
    // The folder itself is tested and not the error code, so one that already exists is accepted
    // too.
    if (!fs::is_directory(o.out, ec)) {
        std::cerr << "wordsearch-gallery: cannot make the folder " << o.out.string() << "\n";
        return 1;
    }
    // A whole run starts from empty language folders; a run of some scenarios keeps the other pictures.
    if (o.only.empty())
        for (int language : o.languages)
            ClearLanguageFolder(o.out / GalleryRunner::LanguageCodes()[static_cast<size_t>(language)]);

    // The languages, each in a process of its own: the game's singletons are one per process.
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // More processes than languages would have nothing to do: 8 cores and 5 languages give 5. When
    // the number of cores is unknown the library reports 0, which the line above raises to 1.
    jobs = std::min<int>(jobs, static_cast<int>(o.languages.size()));
    int exitCode = 0;
    if (jobs <= 1) {
        for (int language : o.languages) exitCode = std::max(exitCode, RunLanguage(config, language));
    } else {
        // A child inherits whatever is still in the buffer and would print it again with its own
        // output, so the buffer is emptied before the first fork.
        std::cout.flush();
        std::map<pid_t, int> running;
        size_t next = 0;
        // Each round fills the free places with new processes and then waits for one of them to
        // end, until no language is left and none is running.
        while (next < o.languages.size() || !running.empty()) {
            while (next < o.languages.size() && static_cast<int>(running.size()) < jobs) {
                const int language = o.languages[next++];
                const pid_t pid = fork();
                // The child leaves with _exit, so the static destructors and exit handlers it
                // copied from the parent do not run in it.
                if (pid == 0) _exit(RunLanguage(config, language));
                // If no process can be started, the language is drawn in the parent. It never
                // enters `running`, so the wait below does not count on it.
                if (pid < 0) {
                    std::cerr << "wordsearch-gallery: cannot start a process; drawing the language here\n";
                    exitCode = std::max(exitCode, RunLanguage(config, language));
                    continue;
                }
                running[pid] = language;
            }
            int status = 0;
            const pid_t done = waitpid(-1, &status, 0);
            // waitpid fails when there is no child to wait for, as when every fork failed; the
            // languages were then drawn above.
            if (done < 0) break;
            auto it = running.find(done);
            if (it == running.end()) continue;
            // A child ended by a signal has no exit status to read, so it counts as a failure of
            // its own.
            if (!WIFEXITED(status)) {
                std::cerr << "wordsearch-gallery: the process drawing "
                          << GalleryRunner::LanguageCodes()[static_cast<size_t>(it->second)]
                          << " stopped abnormally\n";
                exitCode = 1;
            } else {
                exitCode = std::max(exitCode, WEXITSTATUS(status));
            }
            running.erase(it);
        }
    }

    // Every language's pictures into one index, in language order.
    std::vector<gallery::LanguageRun> runs;
    // The index does not follow the order typed: `--languages de,en` still puts English first.
    std::vector<int> sorted = o.languages;
    std::sort(sorted.begin(), sorted.end());
    for (int language : sorted) {
        gallery::LanguageRun run;
        const fs::path manifest =
            o.out / GalleryRunner::LanguageCodes()[static_cast<size_t>(language)] / "pictures.json";
        // Child processes share no memory with this one, so their results come back through the
        // manifest on disk. A language whose manifest cannot be read is reported and left out, and
        // the others still get their index.
        if (!GalleryRunner::ReadManifest(manifest, run, error)) {
            std::cerr << "wordsearch-gallery: " << error << "\n";
            exitCode = 1;
            continue;
        }
        runs.push_back(std::move(run));
    }
    if (!gallery::GalleryIndex::Write(o.out, runs, error)) {
        std::cerr << "wordsearch-gallery: " << error << "\n";
        return 1;
    }
    size_t files = 0;
    // Counts everything in the folder, including pictures that a run with --only left from before.
    const uintmax_t bytes = FolderBytes(o.out, files);
    std::printf("Gallery: %zu files, %.1f MB, in %s (open %s)\n", files,
                static_cast<double>(bytes) / (1024.0 * 1024.0), o.out.string().c_str(),
                (o.out / "index.html").string().c_str());
    return exitCode;
}
