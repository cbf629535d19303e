#pragma once
// Scripted play: a plain-text list of steps, one a line, run against the real game.
//
//   tap X Y                      drag X1 Y1 X2 Y2 [SECONDS]      key back
//   wait SECONDS                 frames N                        screenshot FILE.png
//   dump FILE.json               quit                            # a comment
//
// A point is two numbers in canvas units (origin at the canvas centre, y up), or @NAME (the centre of
// the first object of that name that is shown: active in the hierarchy and under no canvas group
// at alpha 0, as a hidden screen is), or @A/B/C (a path of names from the root, to an object that
// is shown). SECONDS go up to kMaxScriptSeconds, N to kMaxScriptFrames.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace platform {

enum class StepKind { Tap, Drag, KeyBack, Wait, Frames, Screenshot, Dump, Quit };

struct ScriptTarget {
    std::string name;       // "@" target without the '@' (a path when it holds '/'); empty: point
    engine::Vector2 point;  // canvas units
};

struct ScriptStep {
    StepKind kind = StepKind::Quit;
    int line = 0;           // 1-based line in the script
    std::string text;       // the line as written, trimmed
    ScriptTarget from, to;  // tap: from; drag: from -> to
    float seconds = 0;      // drag duration, wait
    int frames = 0;         // frames
    std::string file;       // screenshot, dump
};

constexpr float kDefaultDragSeconds = 0.3f;
// The longest wait or drag (a little over eleven days) and the most frames one step may run: a
// larger number is a mistake in the script, refused when it is read.
constexpr double kMaxScriptSeconds = 1e6;
constexpr int kMaxScriptFrames = 100'000'000;

// Parses a whole script. On the first line that is not a valid step returns nullopt, with error
// "NAME:LINE: what is wrong".
std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, const std::string& name,
                                                   std::string& error);

}  // namespace platform
