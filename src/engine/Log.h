#pragma once
// The game's log: info, warning and error lines. Lines go to every sink; the default sink writes
// to stderr. Tests add a capturing sink (LogCapture) and assert on the exact texts.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The stderr sink can be silenced (tests, benchmarks).
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();

    // "{0} and {1}" style formatting of the messages of the game.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
};

// Collects every line written while it lives. Thread-safe.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;  // some line equals text exactly
    bool ContainsSubstring(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

  private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
