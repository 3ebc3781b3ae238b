// The game: the level map, or with --level ID the play scene on that level;
// in a window, or headless with an input script.
#include "scenes/AssetFolders.h"
#include "scenes/Program.h"
#include "scenes/ProgramOptions.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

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
    const InstallFolders install{QUILTOR_DATA_SUBDIR, QUILTOR_INSTALLED_DATA_DIR,
                                 QUILTOR_SOURCE_ASSETS_DIR};
    return RunProgram(options, DefaultAssetFolders(argc > 0 ? argv[0] : "quiltor", install),
                      std::cerr);
}
