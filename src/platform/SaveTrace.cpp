/*
 * Logs the stages of a key-value store's sets as text lines appended to a file descriptor, and
 * reads such text back into events. Attach installs an observer that hands Write a B line when a
 * set begins and a bare D or F when it ends. D and F carry no key, so a reader has to pair them
 * with the B before them. Parse reverses that format and needs EscapeKey and UnescapeKey to stay
 * exact inverses.
 */
#include "platform/SaveTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/KeyValueStore.h"

namespace platform {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes EscapeKey: "a%20b" gives "a b". On false, out may hold the part decoded so far.
bool UnescapeKey(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%20" passes.
        if (i + 2 >= text.size()) return false;
        int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return true;
}

}  // namespace

std::unique_ptr<SaveTrace> SaveTrace::Open(const std::filesystem::path& file, std::string& error) {
    // The mode 0600 applies only when the call creates the file; an existing one keeps its
    // permissions.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write the save trace " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SaveTrace>(new SaveTrace(fd));
}

SaveTrace::~SaveTrace() {
    ::close(fd_);
}

void SaveTrace::Write(const std::string& line) {
    // O_APPEND and one call: the line lands whole or not at all.
    ssize_t n;
    // A write interrupted with EINTR has put nothing in the file, so repeating it cannot duplicate
    // the line.
    do {
        n = ::write(fd_, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
}

void SaveTrace::Attach(engine::KeyValueStore& store) {
    store.ObserveSets(
        [this](engine::KeyValueStore::SetStage stage, std::string_view key, std::string_view value) {
            switch (stage) {
                case engine::KeyValueStore::SetStage::Begin: {
                    // 16 digits and the terminator. The zero padding keeps the hash at a fixed
                    // width, which Parse relies on to find the space at index 18.
                    char hash[17];
                    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Hash(value)));
                    Write("B " + std::string(hash) + " " + std::to_string(value.size()) + " " +
                          EscapeKey(key) + "\n");
                    break;
                }
                case engine::KeyValueStore::SetStage::Done: Write("D\n"); break;
                case engine::KeyValueStore::SetStage::Failed: Write("F\n"); break;
            }
        });
}

uint64_t SaveTrace::Hash(std::string_view value) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Read as unsigned char: a sign-extended byte above 0x7f would flip the upper bits of h and
    // change the hash.
    for (unsigned char c : value) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string SaveTrace::EscapeKey(std::string_view key) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : key) {
        // Space and newline separate fields and lines, so they must not appear raw in a key, and
        // '%' must be escaped to stay reversible: "a b%" becomes "a%20b%25".
        if (c > ' ' && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::vector<SaveTrace::Event> SaveTrace::Parse(std::string_view text) {
    std::vector<Event> events;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) break;  // cut by a kill
        std::string_view line = text.substr(at, nl - at);
        at = nl + 1;
        Event e;
        if (line == "D") {
            e.kind = Event::Done;
        } else if (line == "F") {
            e.kind = Event::Failed;
        } else {
            // "B " 16 hex digits " " bytes " " key
            if (line.size() < 2 + 16 + 1 + 1 + 1 || line.substr(0, 2) != "B " || line[18] != ' ') break;
            // "B " fills indexes 0 and 1, the hash 2 to 17, a space 18, and the length starts at
            // 19.
            std::string_view hash = line.substr(2, 16);
            auto [hp, hec] = std::from_chars(hash.data(), hash.data() + hash.size(), e.hash, 16);
            if (hec != std::errc() || hp != hash.data() + hash.size()) break;
            std::string_view rest = line.substr(19);
            size_t space = rest.find(' ');
            if (space == std::string_view::npos || space == 0) break;
            // from_chars takes no sign and reports overflow, and the end pointer check refuses
            // trailing characters such as "12x".
            auto [bp, bec] = std::from_chars(rest.data(), rest.data() + space, e.bytes);
            if (bec != std::errc() || bp != rest.data() + space) break;
            if (!UnescapeKey(rest.substr(space + 1), e.key)) break;
            e.kind = Event::Begin;
        }
        events.push_back(std::move(e));
    }
    return events;
}

}  // namespace platform
