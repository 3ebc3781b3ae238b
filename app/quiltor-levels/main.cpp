#include "LevelTool.h"
#include "RenderCommand.h"
#include "scenes/AssetFolders.h"
#include "scenes/Program.h"

#include <iostream>

namespace {

// The same folders the game tries: an installed tool reads the installed levels.
std::filesystem::path DefaultAssets(const char* argv0) {
    using namespace Vantor::Quiltor;
    const std::vector<std::filesystem::path> folders = DefaultAssetFolders(
        argv0, {QUILTOR_DATA_SUBDIR, QUILTOR_INSTALLED_DATA_DIR, QUILTOR_SOURCE_ASSETS_DIR});
    try {
        return FindAssets({}, folders);
    } catch (const ProgramStartError&) {
        // Commands that need no level list still work; the others name this folder.
        return folders.back();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::filesystem::path assets = DefaultAssets(argc > 0 ? argv[0] : "quiltor-levels");
    // Drawing takes options of its own, so it is dispatched before the tool's parser.
    if (Vantor::Quiltor::LevelTool::IsRenderCommand(arguments))
        return Vantor::Quiltor::LevelTool::RenderCommand(arguments, std::cout, std::cerr, assets);
    return Vantor::Quiltor::LevelTool::Run(arguments, std::cout, std::cerr, assets);
}
