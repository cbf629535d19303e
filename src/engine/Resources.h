#pragma once
// Packaged resources by path relative to the assets folder ("Language/Language", "DataFile/...").
// A path without an extension also finds the file with ".json" or ".txt" added.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
  public:
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }

    // The file for a resource path, or nullopt when there is none (or the path leaves the assets folder).
    std::optional<std::filesystem::path> Resolve(std::string_view path) const;
    std::optional<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const { return Resolve(path).has_value(); }

  private:
    std::filesystem::path root_;
};

}  // namespace engine
