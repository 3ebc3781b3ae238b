#pragma once

#include <filesystem>
#include <vector>

namespace Vantor::Quiltor {

// Where an installed copy keeps its data, as the build configured it.
struct InstallFolders {
    std::filesystem::path dataSubdir;       // below the prefix, e.g. "share/quiltor"
    std::filesystem::path installedDataDir; // that folder under the configured prefix
    std::filesystem::path sourceAssetsDir;  // the source tree's assets/
};

// The folders a program of the game tries, in order, when --assets is not
// given: $QUILTOR_ASSETS, the data folder of a copy installed beside the
// running program (so a moved prefix still works), the configured prefix's
// data folder, and the source tree it was built from. Pass them to FindAssets.
std::vector<std::filesystem::path> DefaultAssetFolders(const char* argv0,
                                                       const InstallFolders& install);

} // namespace Vantor::Quiltor
