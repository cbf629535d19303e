/*
 * Checks a built catalogue against the files it refers to. Run hands the two folders to Verify,
 * which parses the catalogue and walks its languages, taking the normal levels and then the daily
 * ones. Each level's file and info text are loaded, and the level goes through LevelCheck::Check
 * with what its language and list demand. Faults collect in one list and the walk goes on, so a
 * single run shows them together; only an unusable catalogue stops it, with -1 in place of the
 * level count. Run turns the count and the list into the exit status.
 */
#include "app/levelgen/VerifyCommand.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/levelgen/BuildCommand.h"
#include "app/levelgen/ContentSource.h"
#include "app/levelgen/LanguageTable.h"
#include "app/levelgen/LevelCheck.h"
#include "app/levelgen/WordListCheck.h"
#include "data/Catalogue.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

namespace levelgen {

namespace {

// A resource path as the game finds it: as written, or with ".json" or ".txt" added.
bool LoadResource(const std::string& dir, const std::string& path, std::string& text, std::string& file) {
    // The path as written comes first, so an exact match wins over one with an added ending. On
    // success file names the one that was read.
    for (const char* ext : {"", ".json", ".txt"}) {
        file = dir + "/" + path + ext;
        if (ContentSource::ReadFile(file, text)) return true;
    }
    // With nothing found, the fault message should show the path as the catalogue has it, not the
    // last ending tried.
    file = dir + "/" + path;
    return false;
}

// A final newline adds no empty line, but empty lines in between are kept, so line numbers in an
// info text stay right: "A\n\nB" gives three lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

VerifyCommand::VerifyCommand(CLI::App& tool) {
    command_ = tool.add_subcommand("verify", "Check a built catalogue and all its levels");
    command_->footer("Exit status: 0 sound, 1 faults found, 2 the catalogue could not be read.\n");
    // A name without dashes makes this a positional argument.
    command_->add_option("dir", dir, "The folder holding DataFile/Catalogue.json (e.g. assets)")->required();
    command_->add_option("--blocklist", blocklistDir, "Folder of the blocklists <lang>.txt")
        ->capture_default_str();
}

bool VerifyCommand::Selected() const {
    return command_->parsed();
}

// Returns the number of levels visited, faulty ones included, or -1 when the catalogue cannot be
// used. Faults are appended; the list is not cleared first.
int VerifyCommand::Verify(const std::string& dir, const std::string& blocklistDir,
                          std::vector<std::string>& faults) {
    const std::string path = dir + "/DataFile/Catalogue.json";
    std::string text;
    if (!ContentSource::ReadFile(path, text)) {
        faults.push_back(path + ": cannot be read");
        return -1;
    }
    Catalogue catalogue;
    int parseErrors = 0;
    // The parser explains its errors through the log, so a temporary sink copies them into the
    // faults. Errors logged during a parse that still succeeds are kept as faults too.
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) {
            ++parseErrors;
            faults.push_back(path + ": " + std::string(line));
        }
    });
    const bool parsed = Catalogue::Parse(text, path, catalogue);
    // The sink refers to local variables, so it is removed straight after the parse, before any
    // return.
    engine::Log::RemoveSink(sink);
    if (!parsed) {
        // The general message is only for a parse that failed without logging a reason.
        if (!parseErrors) faults.push_back(path + ": is not a catalogue");
        return -1;
    }
    int checked = 0;
    for (int li = 0; li < catalogue.LanguageCount(); ++li) {
        // A language slot with no name, no normal levels and no daily levels is unused and not a
        // fault.
        const bool listed = !catalogue.languageNames[li].empty() || catalogue.levelsNormal[li].has_value() ||
                            !catalogue.levelsDaily[li].levels.empty();
        if (!listed) continue;
        const LanguageInfo* language = LanguageTable::ByIndex(li);
        if (!language) {
            faults.push_back(path + ": language " + std::to_string(li) + " is not one the game has");
            continue;
        }
        LevelCheck::Expect expect;
        std::string error;
        WordListCheck::Alphabet(language->alphabet, expect.alphabet, error);
        std::string block;
        // A language without a blocklist file is accepted; its levels are then checked against an
        // empty list.
        if (ContentSource::ReadFile(blocklistDir + "/" + language->code + ".txt", block))
            expect.blocklist = ContentSource::ReadWordList(block);
        const size_t normalCount = catalogue.levelsNormal[li] ? catalogue.levelsNormal[li]->levels.size() : 0;
        // The pack list may be shorter than the language list; a language beyond its end counts as
        // having no packs.
        const size_t packs = li < static_cast<int>(catalogue.packsDataGroup.size())
                                 ? catalogue.packsDataGroup[li].packsData.size()
                                 : 0;
        if (normalCount != packs * ContentSource::LevelsPerPack)
            faults.push_back(path + ": " + language->name + " has " + std::to_string(normalCount) +
                             " normal levels for " + std::to_string(packs) + " packs of " +
                             std::to_string(ContentSource::LevelsPerPack));
        // List 0 is the normal levels and list 1 the daily ones; the same number is the level type
        // expected further down.
        for (int list = 0; list < 2; ++list) {
            const std::vector<std::shared_ptr<LevelData>>* levels = nullptr;
            if (list == 0 && catalogue.levelsNormal[li]) levels = &catalogue.levelsNormal[li]->levels;
            if (list == 1) levels = &catalogue.levelsDaily[li].levels;
            if (!levels) continue;
            for (const auto& level : *levels) {
                // Counted before loading, so a level whose files are missing is still part of the
                // total.
                ++checked;
                std::string levelText, levelFile, info, infoFile;
                if (!LoadResource(dir, level->levelDataJson, levelText, levelFile)) {
                    faults.push_back(levelFile + ": is missing");
                    continue;
                }
                if (!LoadResource(dir, level->asset, info, infoFile)) {
                    faults.push_back(infoFile + ": is missing");
                    continue;
                }
                std::vector<std::string> lines;
                // Invalid text leaves lines empty, so the quotation is not used either, and the
                // level is checked without a word list.
                if (!engine::Utf8::IsValid(info)) {
                    faults.push_back(infoFile + ": is not valid UTF-8");
                } else {
                    lines = Lines(info);
                    if (lines.empty() || lines[0].empty())
                        faults.push_back(infoFile + ": has no name on line 0");
                    if (list == 1 && (lines.size() < 3 || lines[1].empty() || lines[2].empty()))
                        faults.push_back(infoFile +
                                         ": needs the quotation on line 1 and its author on line 2");
                }
                LevelCheck::Expect e = expect;
                e.gameMode = list;
                std::vector<std::string> placed;
                if (list == 1 && lines.size() > 1)
                    ContentSource::QuoteWords(lines[1], e.words, placed, language->elisions);
                for (const std::string& f : LevelCheck::Check(levelText, e))
                    faults.push_back(levelFile + ": " + f);
                // The normal level with ID 0 in each language is the tutorial and has an extra
                // rule for its first two words.
                if (list == 0 && level->ID == 0 && !BuildCommand::TutorialHolds(levelText))
                    faults.push_back(levelFile +
                                     ": the tutorial's first two words are not left to right and diagonal");
            }
        }
    }
    return checked;
}

int VerifyCommand::Run() {
    std::vector<std::string> faults;
    const int checked = Verify(dir, blocklistDir, faults);
    for (const std::string& f : faults) std::cerr << "verify: " << f << "\n";
    // Tested before the fault list, because an unusable catalogue also leaves a fault there and
    // would otherwise end with 1.
    if (checked < 0) return 2;
    if (!faults.empty()) {
        std::cerr << "verify: " << faults.size() << " fault(s) in " << checked << " levels\n";
        return 1;
    }
    std::cout << "verify: " << checked << " levels sound\n";
    return 0;
}

}  // namespace levelgen
