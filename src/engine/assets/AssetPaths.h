#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

// The folder holding the game's assets (Sprites/, Levels/, Sounds/ ...). Looked
// up once: the folder set by SetAssetRoot, else $QUILTOR_ASSETS, else an
// "assets" folder beside the program or one or two levels above it, else the
// source tree's assets folder the engine was built from.
std::filesystem::path AssetRoot();
void SetAssetRoot(std::filesystem::path root);
// A file inside the asset folder, e.g. AssetPath("Sprites/Square.png").
std::filesystem::path AssetPath(std::string_view relative);

} // namespace Engine
