// wordsearch-levelgen: the authoring tool that makes the game's levels.
//   wordsearch-levelgen generate --width 8 --words CAT,HORSE,MOUSE --seed 7 --out level.json
//   wordsearch-levelgen build --content content --out assets
//   wordsearch-levelgen verify assets
// Each command is a class that registers itself on the tool and runs when it was chosen.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string_view>

#include "app/levelgen/BuildCommand.h"
#include "app/levelgen/GenerateCommand.h"
#include "app/levelgen/VerifyCommand.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    CLI::App tool{"wordsearch-levelgen: makes the levels of the word-search game"};
    tool.require_subcommand(1, 1);
    bool verbose = false;
    tool.add_flag("-v,--verbose", verbose, "Also print the generator's info log lines");

    levelgen::GenerateCommand generate(tool);
    levelgen::BuildCommand build(tool);
    levelgen::VerifyCommand verify(tool);

    CLI11_PARSE(tool, argc, argv);

    // The generator's log: warnings and errors on stderr, info lines only when asked for.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink([verbose](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Info && !verbose) return;
        const char* prefix = level == engine::LogLevel::Error     ? "error: "
                             : level == engine::LogLevel::Warning ? "warning: "
                                                                  : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    });

    if (generate.Selected()) return generate.Run();
    if (build.Selected()) return build.Run();
    if (verify.Selected()) return verify.Run();
    return 2;
}
