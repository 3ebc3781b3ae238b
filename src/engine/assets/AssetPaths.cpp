/*
 * Finds the asset folder on first use, keeps it in one static path, and joins relative names to
 * it. A folder set beforehand prevents the search; one set later replaces the result for the calls
 * that follow.
 */
#include "engine/assets/AssetPaths.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>

namespace Engine {

namespace {

std::optional<std::filesystem::path>& Root() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path FindRoot() {
    if (const char* env = std::getenv("QUILTOR_ASSETS"); env != nullptr && *env != '\0')
        return env;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path dir = base;
        SDL_free(base);
        for (const auto& candidate :
             {dir / "assets", dir / ".." / "assets", dir / ".." / ".." / "assets"}) {
            // With an error code, an unreadable or absent candidate counts as no match instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_directory(candidate / "Sprites", ec))
                return candidate.lexically_normal();
        }
    }
#ifdef QUILTOR_DEFAULT_ASSET_DIR
    return QUILTOR_DEFAULT_ASSET_DIR;
#else
    return "assets";
#endif
}

} // namespace

std::filesystem::path AssetRoot() {
    if (!Root())
        Root() = FindRoot();
    return *Root();
}

void SetAssetRoot(std::filesystem::path root) {
    Root() = std::move(root);
}

std::filesystem::path AssetPath(std::string_view relative) {
    // An absolute argument replaces the root, as path's operator/ defines.
    return AssetRoot() / relative;
}

} // namespace Engine
