#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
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
    for (auto& [id, sink] : s.sinks) sink(level, text);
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

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }
bool Log::ConsoleEnabled() { return State().console; }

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
                    if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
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

LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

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
