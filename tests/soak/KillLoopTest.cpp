// SIGKILL at random moments of `quiltor --headless --autoplay`: after every kill
// the store passes its integrity check and no stored grade or opened level has
// gone back. A short run is part of the suites; `make soak` runs it for longer
// (QUILTOR_KILLS, QUILTOR_KILL_SEED).

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path Program = fs::path(QUILTOR_BINARY_DIR) / "app" / "quiltor";
const fs::path Assets = fs::path(QUILTOR_SOURCE_DIR) / "assets";

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

struct Stored {
    std::string integrity;
    std::map<std::string, long long> values;
};

// The store as the next start of the game finds it, read without changing it.
Stored Read(const fs::path& path) {
    Stored stored;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        stored.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return stored;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        stored.integrity += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &statement, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(statement) == SQLITE_ROW)
            stored.values[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                sqlite3_column_int64(statement, 1);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return stored;
}

pid_t StartAutoplay(const fs::path& prefs, int from, int to) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string range = std::to_string(from) + "-" + std::to_string(to);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(Program.c_str(), "quiltor", "--headless", "--autoplay", range.c_str(), "--prefs",
                prefs.c_str(), "--assets", Assets.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(KillLoop, NoProgressIsLostAndTheStoreStaysSoundAcrossSigkills) {
    const long kills = EnvNumber("QUILTOR_KILLS", 20);
    const auto seed = static_cast<unsigned>(EnvNumber("QUILTOR_KILL_SEED", 14));
    std::mt19937 random(seed);
    TempFolder folder("quiltor-kill-loop");
    const fs::path prefs = folder / "preferences.sqlite";
    Stored last;
    long done = 0;
    int finished = 0;
    // A slow build (a sanitizer's) may not solve a level within the usual waits:
    // until one is stored, each kill may come later, so progress is really tested.
    useconds_t longestWait = 600000;
    for (; done < kills; ++done) {
        if (done > 0 && last.values.count("maxOpenedLevel") == 0)
            longestWait = std::min<useconds_t>(longestWait * 3 / 2, 8000000);
        // Each run goes on from the first level not solved yet, as a player would.
        const auto opened = last.values.find("maxOpenedLevel");
        const int from = opened == last.values.end() ? 1 : static_cast<int>(opened->second) + 1;
        const int start = from > 1000 ? 1 : from;
        const pid_t pid = StartAutoplay(prefs, start, std::min(start + 40, 1000));
        ASSERT_GT(pid, 0);
        ::usleep(std::uniform_int_distribution<useconds_t>(30000, longestWait)(random));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            // It ended before the kill: a start fault would show here.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "autoplay from level " << start << " ended with " << status;
            ++finished;
        }
        const Stored now = Read(prefs);
        if (!fs::exists(prefs))
            continue;
        ASSERT_EQ(now.integrity, "ok") << "after kill " << done + 1;
        for (const auto& [key, value] : last.values) {
            // Progress only: other keys (a play saved half done) may come and go.
            if (key.rfind("levelResult", 0) != 0 && key != "maxOpenedLevel")
                continue;
            const auto found = now.values.find(key);
            ASSERT_NE(found, now.values.end()) << key << " is gone after kill " << done + 1;
            ASSERT_GE(found->second, value) << key << " went back after kill " << done + 1;
        }
        last = now;
    }
    std::cout << "kill loop: " << done << " kills (" << finished << " runs ended first), "
              << last.values.size() << " values stored, seed " << seed << '\n';
    EXPECT_GT(last.values.count("maxOpenedLevel"), 0u) << "no level was ever solved";
}

} // namespace
