// `cmake --install` into a fresh prefix gives a game that runs from there on
// its own data folder, with the level tool, a desktop entry and an icon.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Install, TheInstalledGameRunsOnItsOwnDataFolder) {
    const fs::path prefix =
        fs::temp_directory_path() / ("quiltor-install-test-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    ASSERT_EQ(Shell("'" QUILTOR_CMAKE_COMMAND "' --install '" QUILTOR_BINARY_DIR "' --prefix '" +
                    prefix.string() + "' >/dev/null"),
              0);
    const fs::path data = prefix / "share" / "quiltor";
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "quiltor"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "quiltor-levels"));
    EXPECT_TRUE(fs::is_regular_file(data / "LevelsList.json"));
    EXPECT_TRUE(fs::is_regular_file(data / "Levels" / "House.json"));
    EXPECT_TRUE(fs::is_directory(data / "Sprites"));
    EXPECT_TRUE(fs::is_directory(data / "Sounds"));
    EXPECT_FALSE(fs::exists(data / "icons"));
    const std::string desktop = Read(prefix / "share" / "applications" / "quiltor.desktop");
    EXPECT_NE(desktop.find("Exec=quiltor"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=quiltor"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/256x256/apps/quiltor.png"));

    // Run from elsewhere with no hint where the data is: a start that reads
    // the installed list plays its script and quits.
    const fs::path script = prefix / "quit.txt";
    std::ofstream(script) << "frames 2\nback\n";
    const std::string run = "cd / && env -u QUILTOR_ASSETS SDL_VIDEODRIVER=dummy "
                            "SDL_AUDIODRIVER=dummy '" +
                            (prefix / "bin" / "quiltor").string() + "' --headless --script '" +
                            script.string() + "' --prefs '" + (prefix / "p.db").string() + "'";
    EXPECT_EQ(Shell(run + " 2>/dev/null"), 0);

    // Proof that it is the installed folder it reads: break a level there.
    const fs::path house = data / "Levels" / "House.json";
    std::string text = Read(house);
    text.replace(text.find("\"SizeX\": 5"), 10, "\"SizeX\": -5");
    std::ofstream(house) << text;
    const fs::path err = prefix / "err.txt";
    EXPECT_EQ(Shell(run + " 2>'" + err.string() + "'"), 2);
    EXPECT_NE(Read(err).find(house.lexically_normal().string()), std::string::npos) << Read(err);

    // The installed level tool checks that same folder, not the source tree.
    const fs::path report = prefix / "check.txt";
    EXPECT_EQ(Shell("cd / && env -u QUILTOR_ASSETS '" +
                    (prefix / "bin" / "quiltor-levels").string() + "' check >'" + report.string() +
                    "' 2>&1"),
              1);
    EXPECT_NE(Read(report).find(house.lexically_normal().string()), std::string::npos)
        << Read(report);
    fs::remove_all(prefix);
}

} // namespace
