/*
 * Turns script text into a list of steps, or into an error message for the first bad line.
 * ParseScript cuts the text into lines, strips comments, splits what remains into words and picks
 * the step kind from the first word. The helpers check the arguments, and ParseTarget also moves a
 * shared word index forward. Whatever that index has not passed at the end is refused as surplus,
 * so each branch must leave it just after the last word it used.
 */
#include "platform/Script.h"

#include <cmath>
#include <sstream>

namespace platform {

namespace {
// Cast to an integer so messages read "1000000" and not "1000000.000000".
const std::string kMaxSecondsText = std::to_string(static_cast<long long>(kMaxScriptSeconds));
const std::string kMaxFramesText = std::to_string(kMaxScriptFrames);

std::string Trim(std::string_view s) {
    // '\r' counts as blank, so scripts with CRLF line ends parse the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// A finite number, all of the word.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    // stod throws when no number starts the word or when it is out of range; both count as a plain
    // refusal.
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        // stod stops at the first character it cannot use, so "3x" gives used = 1 and is refused.
        // It also accepts "inf" and "nan", hence the finite check.
        if (used != s.size() || !std::isfinite(v)) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// A number well inside a float's range (a point).
bool ParseFloat(const std::string& s, float& out) {
    double v = 0;
    // The largest float is about 3.4e38, so the cast below cannot overflow.
    if (!ParseNumber(s, v) || std::fabs(v) > 1e30) return false;
    out = static_cast<float>(v);
    return true;
}

// A duration from 0 to kMaxScriptSeconds.
bool ParseSeconds(const std::string& s, float& out) {
    double v = 0;
    if (!ParseNumber(s, v) || v < 0 || v > kMaxScriptSeconds) return false;
    out = static_cast<float>(v);
    return true;
}

// A target at words[i] (and words[i + 1] for a point); advances i.
bool ParseTarget(const std::vector<std::string>& w, size_t& i, ScriptTarget& t, std::string& why) {
    if (i >= w.size()) {
        why = "a point is missing";
        return false;
    }
    // Words come from stream extraction and are never empty, so reading the first character is
    // fine.
    if (w[i][0] == '@') {
        t.name = w[i].substr(1);
        // A path needs a name at both ends: "@A/B" passes, "@", "@/A" and "@A/" do not.
        if (t.name.empty() || t.name.front() == '/' || t.name.back() == '/') {
            why = "'" + w[i] + "' names no object";
            return false;
        }
        ++i;
        return true;
    }
    if (i + 1 >= w.size()) {
        why = "a point needs X and Y";
        return false;
    }
    if (!ParseFloat(w[i], t.point.x) || !ParseFloat(w[i + 1], t.point.y)) {
        why = "'" + w[i] + " " + w[i + 1] + "' is not a point (X Y or @NAME)";
        return false;
    }
    i += 2;
    return true;
}
}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, const std::string& name,
                                                   std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNo = 0;
    size_t pos = 0;
    // The <= gives a last line without a newline its turn, and an empty text one blank pass that
    // yields an empty list. Setting pos to size + 1 ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        // A '#' starts a comment anywhere in the line, even inside a word, so names and file names
        // cannot contain one.
        std::string line = Trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        std::vector<std::string> w;
        std::istringstream in(line);
        for (std::string word; in >> word;) w.push_back(word);
        ScriptStep s;
        s.line = lineNo;
        s.text = line;
        std::string why;
        // Fills error and returns nullopt, so a branch can leave ParseScript with a single return
        // statement.
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(lineNo) + ": " + what + " in '" + line + "'";
            return std::nullopt;
        };
        // Index of the first word not yet used; word 0 is the command.
        size_t i = 1;
        const std::string& cmd = w[0];
        if (cmd == "tap") {
            s.kind = StepKind::Tap;
            if (!ParseTarget(w, i, s.from, why)) return fail(why);
        } else if (cmd == "drag") {
            s.kind = StepKind::Drag;
            if (!ParseTarget(w, i, s.from, why) || !ParseTarget(w, i, s.to, why)) return fail(why);
            s.seconds = kDefaultDragSeconds;
            // For "drag @A 10 20 0.5" the targets move i from 1 to 2 and then to 4, where the
            // optional duration is read. Without that word i equals the word count and the default
            // stays.
            if (i < w.size()) {
                if (!ParseSeconds(w[i], s.seconds))
                    return fail("'" + w[i] + "' is not a duration in seconds (0 to " + kMaxSecondsText + ")");
                ++i;
            }
        } else if (cmd == "key") {
            s.kind = StepKind::KeyBack;
            if (w.size() < 2 || w[1] != "back") return fail("the only key is 'back'");
            i = 2;
        } else if (cmd == "wait") {
            s.kind = StepKind::Wait;
            if (w.size() < 2 || !ParseSeconds(w[1], s.seconds))
                return fail("wait needs a number of seconds from 0 to " + kMaxSecondsText);
            i = 2;
        } else if (cmd == "frames") {
            s.kind = StepKind::Frames;
            double n = 0;
            // The range is checked before the cast to int, which would otherwise be undefined for
            // huge values. "1e3" counts as 1000, while "2.5" is refused.
            if (w.size() < 2 || !ParseNumber(w[1], n) || n < 0 || n != std::floor(n) || n > kMaxScriptFrames)
                return fail("frames needs a whole number from 0 to " + kMaxFramesText);
            s.frames = static_cast<int>(n);
            i = 2;
        } else if (cmd == "screenshot" || cmd == "dump") {
            s.kind = cmd == "dump" ? StepKind::Dump : StepKind::Screenshot;
            if (w.size() < 2) return fail(cmd + " needs a file name");
            s.file = w[1];
            i = 2;
        } else if (cmd == "quit") {
            s.kind = StepKind::Quit;
        } else {
            return fail("unknown step '" + cmd + "'");
        }
        // Catches surplus words: "tap 1 2 3" leaves i at 3 of 4 words and reports '3'. A file name
        // with a space fails here too.
        if (i < w.size()) return fail("unexpected '" + w[i] + "'");
        steps.push_back(std::move(s));
    }
    return steps;
}

}  // namespace platform
