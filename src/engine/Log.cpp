#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <vector>

namespace engine {
namespace {

struct LogState {
    // Recursive: a sink may itself log, or add and remove sinks (a capture made or dropped in a sink).
    std::recursive_mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    int depth = 0;  // nesting of Write on the thread holding the lock
    std::atomic<bool> console{true};
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.console.load()) {
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    // A sink that logs from its own call would go round for ever: lines nested that deep reach the
    // console only.
    if (s.depth >= 4) return;
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(s.depth);
    // The sinks of this moment, each looked up again before its call (an earlier one may remove it),
    // and called through a copy (it may remove itself).
    std::vector<int> ids;
    ids.reserve(s.sinks.size());
    for (auto& [id, sink] : s.sinks) ids.push_back(id);
    for (int id : ids) {
        auto it = s.sinks.find(id);
        if (it == s.sinks.end()) continue;
        Sink sink = it->second;
        sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
bool Log::ConsoleEnabled() {
    return State().console;
}

std::string Log::Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

LogCapture::LogCapture() {
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += (l.level == level);
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
