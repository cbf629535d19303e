/*
 * Maps a relative resource path to an existing file under root_ and reads files whole. LoadText
 * finds its file through Resolve, and a path that finds nothing or a failed read gives nullopt.
 */
#include "engine/Resources.h"

#include <fstream>

namespace engine {

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path) const {
    namespace fs = std::filesystem;
    if (root_.empty() || path.empty()) return std::nullopt;
    fs::path rel(path);
    // Joining an absolute path would replace root_ instead of extending it.
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;  // resources stay inside the assets folder
    for (const char* ext : {"", ".json", ".txt"}) {
        fs::path candidate = root_ / (std::string(path) + ext);
        std::error_code ec;
        // A folder is no match, so "Language/Language" can still reach Language.json beside a
        // folder of that name.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    // One allocation of the file's size and one read: the dictionaries are several megabytes.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<size_t>(size), '\0');
    // An empty file yields an empty string, not nullopt.
    if (size > 0 && !in.read(text.data(), size)) return std::nullopt;
    return text;
}

}  // namespace engine
