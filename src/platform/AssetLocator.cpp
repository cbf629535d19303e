/*
 * Tries the asset folders in order of preference and returns the first that fits, with the
 * compiled-in source folder as the unchecked last resort.
 */
#include "platform/AssetLocator.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {
bool LooksLikeAssets(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_directory(p / "fonts", ec);
}
}  // namespace

std::filesystem::path FindAssetsDir() {
    // An empty variable counts as unset; any other value is taken without a look inside.
    if (const char* env = std::getenv("WS_ASSETS_DIR"); env && *env) return std::filesystem::path(env);
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        SDL_free(base);
        for (auto candidate : {dir / "assets", dir / ".." / "share" / "wordsearch" / "assets"})
            if (LooksLikeAssets(candidate)) return candidate.lexically_normal();
    }
    return std::filesystem::path(WS_SOURCE_ASSETS_DIR);
}

}  // namespace platform
