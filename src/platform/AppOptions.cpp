/*
 * Turns the command line into an AppOptions value and supplies the help text. ParseAppOptions goes
 * through the arguments once from left to right, so a repeated option keeps its last value, and
 * the first bad one ends the parse with no result and a message in `error`. Numbers must fill
 * their whole text and lie in a given range; the --now time goes through ParseNow, which turns a
 * calendar date into a time point without any time zone.
 */
#include "platform/AppOptions.h"

#include <charconv>
#include <cstdio>

namespace platform {

namespace {
// from_chars skips no spaces and accepts no plus sign, and p == e refuses trailing characters such
// as "12a". `out` may already be written when the range test fails, so it counts only after true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && out >= lo && out <= hi;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the year. 1970-01-01 is thus handled as a day of 1969.
    y -= m <= 2;
    // Whole blocks of 400 years; subtracting 399 makes the division round down for negative years
    // as well.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from March 1. The month becomes 0 for March to 11 for February, and
    // the 153/5 formula yields the days before it: 0 for March, 31 for April, 61 for May.
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves the zero to 1970-01-01. For that date era is 4
    // and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
}  // namespace

// The length is tested first, so the fixed positions can be read. Each part needs its full width:
// 2024-3-5T9:00 is refused.
std::optional<std::chrono::system_clock::time_point> ParseNow(const std::string& t) {
    // YYYY-MM-DDTHH:MM
    if (t.size() != 16 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':') return std::nullopt;
    long long y, mo, d, h, mi;
    if (!ParseInt(t.substr(0, 4), 1970, 9999, y) || !ParseInt(t.substr(5, 2), 1, 12, mo) ||
        !ParseInt(t.substr(8, 2), 1, 31, d) || !ParseInt(t.substr(11, 2), 0, 23, h) ||
        !ParseInt(t.substr(14, 2), 0, 59, mi))
        return std::nullopt;
    // The table gives February 29 days, and the leap test then takes the 29th away in ordinary
    // years: 2023-02-29 fails, 2000-02-29 passes. The month is known to be 1 to 12 here, so the
    // index fits.
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap)) return std::nullopt;
    // The fields are taken as UTC; no local offset is applied.
    long long seconds =
        DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60;
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
}

std::string AppUsage(const std::string& program) {
    return "Usage: " + program + R"( [options]

A word-search puzzle game.

Options:
  --data-dir DIR       where the save store lives (default: the per-user preference folder)
  --headless           no window: dummy video driver and software renderer; every frame advances
                       the game clock by exactly 1/60 s, so a run is reproducible
  --frames N           run N frames, then exit (after writing --screenshot, if given)
  --screenshot FILE    write the screen as a PNG after the frames
  --window WxH         window (or headless screen) size in points, default 540x960
  --seed N             seed of every random choice of the game
  --now YYYY-MM-DDTHH:MM
                       the game's clock starts at that time and runs on
  --script FILE        play the steps of a script (see below); headless the run ends with the
                       script, in a window play goes on unless the script ends with quit
  --trace-saves FILE   append a line to FILE for every save as it happens (for the kill tests)
  --help               this text

Script steps, one a line ('#' starts a comment):
  tap X Y                       pointer down and up at a point
  drag X1 Y1 X2 Y2 [SECONDS]    pointer down, moves over the time given (default 0.3), up
  key back                      the back key
  wait SECONDS                  run the game that long
  frames N                      run N frames
  screenshot FILE.png           save the screen
  dump FILE.json                write the object tree as JSON
  quit                          stop here
Points are canvas units (origin at the centre, y up, 1920 high), or @NAME for the centre of the
first shown object of that name (active, not under a hidden screen), or @A/B/C for a path of names
from the root. SECONDS go up to 1000000, N up to 100000000.

Without a display, run with --headless, or under a virtual display: xvfb-run -a )" +
           program + "\n";
}

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    // Starts at 1 because args[0] is the program's name.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves `i` past it. Whatever follows is taken,
        // even if it looks like an option: "--script --headless" names a script called --headless.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "Option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option later on still gives an error.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "Option --data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            long long n;
            if (!value(v)) return std::nullopt;
            // The upper limit also keeps the cast to int below from overflowing.
            if (!ParseInt(v, 0, 100000000, n)) {
                error = "Option --frames needs a whole number of frames, not '" + v + "'";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "Option --screenshot needs a file name";
                return std::nullopt;
            }
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Splits at the first 'x': "540x960" gives 540 and 960, while "540x960x2" fails
            // because "960x2" is not a number.
            size_t x = v.find('x');
            long long w, h;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 16384, w) ||
                !ParseInt(v.substr(x + 1), 64, 16384, h)) {
                error = "Option --window needs WIDTHxHEIGHT (64 to 16384 each), not '" + v + "'";
                return std::nullopt;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Parsed apart from ParseInt so that the full unsigned 64-bit range can be used; a
            // minus sign is refused.
            unsigned long long n;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (v.empty() || ec != std::errc() || p != v.data() + v.size()) {
                error = "Option --seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            o.now = ParseNow(v);
            if (!o.now) {
                error = "Option --now needs a time as YYYY-MM-DDTHH:MM, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
            if (o.script.empty()) {
                error = "Option --script needs a file name";
                return std::nullopt;
            }
        } else if (a == "--trace-saves") {
            if (!value(o.traceSaves)) return std::nullopt;
            if (o.traceSaves.empty()) {
                error = "Option --trace-saves needs a file name";
                return std::nullopt;
            }
        } else {
            // A bare word that belongs to no option ends here too.
            error = "Unknown option '" + a + "' (try --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace platform
