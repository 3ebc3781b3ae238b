/*
 * Builds the ordered list of candidate asset folders without checking that they exist.
 */
#include "scenes/AssetFolders.h"

#include <cstdlib>
#include <system_error>

namespace Vantor::Quiltor {

std::vector<std::filesystem::path> DefaultAssetFolders(const char* argv0,
                                                       const InstallFolders& install) {
    std::vector<std::filesystem::path> folders;
    if (const char* env = std::getenv("QUILTOR_ASSETS"); env && *env)
        folders.emplace_back(env);
    std::error_code ec;
    // This link is Linux's path to the running program; where it cannot be read, argv0 stands in.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        program = std::filesystem::absolute(argv0, ec);
    // A program at /opt/q/bin/game with "share/quiltor" gives /opt/q/share/quiltor.
    if (!ec)
        folders.push_back((program.parent_path() / ".." / install.dataSubdir).lexically_normal());
    folders.push_back(install.installedDataDir);
    folders.push_back(install.sourceAssetsDir);
    return folders;
}

} // namespace Vantor::Quiltor
