// The game: the level map, or with --level ID the play scene on that level;
// in a window, or headless with an input script.
#include "scenes/Program.h"
#include "scenes/ProgramOptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Where the assets are looked for when --assets is not given: the folder of
// QUILTOR_ASSETS, the data folder of an installed copy beside this program,
// the folder it was installed to, and the source tree it was built from.
std::vector<std::filesystem::path> AssetDefaults(const char* argv0) {
    std::vector<std::filesystem::path> folders;
    if (const char* env = std::getenv("QUILTOR_ASSETS"); env && *env)
        folders.emplace_back(env);
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        program = std::filesystem::absolute(argv0, ec);
    if (!ec)
        folders.push_back((program.parent_path() / ".." / QUILTOR_DATA_SUBDIR).lexically_normal());
    folders.emplace_back(QUILTOR_INSTALLED_DATA_DIR);
    folders.emplace_back(QUILTOR_SOURCE_ASSETS_DIR);
    return folders;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace Vantor::Quiltor;
    ProgramOptions options;
    try {
        options = ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const ProgramOptionError& e) {
        std::fprintf(stderr, "quiltor: %s (see --help)\n", e.what());
        return 2;
    }
    if (options.help) {
        std::fputs(ProgramUsage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("quiltor %s\n", QUILTOR_VERSION);
        return 0;
    }
    return RunProgram(options, AssetDefaults(argc > 0 ? argv[0] : "quiltor"), std::cerr);
}
