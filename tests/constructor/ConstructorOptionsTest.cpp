/*
 * Checks how command-line arguments become ProgramOptions and what a ProgramSession does with
 * them. Two table-driven tests cover the parser, one for accepted argument lists and one for
 * refused lists with their exact messages. The other two pass parsed options to a session, which
 * either brings up the constructor scene or throws a start error for an unreadable level file.
 */
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "scenes/ConstructorScene.h"
#include "scenes/Program.h"
#include "scenes/ProgramOptions.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace Vantor::Quiltor;

TEST(ConstructorOptions, ConstructorTakesAnOptionalFileAndLevelFileAFile) {
    struct Row {
        std::vector<std::string> args;
        bool constructor;
        std::string constructorFile;
        std::string levelFile;
    };
    // A bare --constructor takes the next argument as its file unless that is another option:
    // "a.json" is taken, while in the fourth row "--size" is not and the file name stays empty.
    const std::vector<Row> rows{
        {{"--constructor"}, true, "", ""},
        {{"--constructor", "a.json"}, true, "a.json", ""},
        {{"--constructor=a.json"}, true, "a.json", ""},
        {{"--constructor", "--size", "300x500"}, true, "", ""},
        {{"--level-file", "b.json"}, false, "", "b.json"},
        {{"--level-file=b.json", "--prefs", "p.db"}, false, "", "b.json"},
    };
    for (const Row& row : rows) {
        // Reads the first argument, so a row may not have an empty list. Three rows share the
        // label "--constructor".
        SCOPED_TRACE(row.args.front());
        const ProgramOptions options = ParseProgramOptions(row.args);
        EXPECT_EQ(options.constructor, row.constructor);
        EXPECT_EQ(options.constructorFile, row.constructorFile);
        EXPECT_EQ(options.levelFile, row.levelFile);
    }
}

TEST(ConstructorOptions, RefusesWhatDoesNotGoTogether) {
    // A bare --constructor is valid, so only its "=" form can lack a name, whereas --level-file is
    // refused both bare and with nothing after "=". With two names after --constructor, the first
    // is taken as the file and the second is the unexpected one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows{
        {{"--level", "2", "--level-file", "b.json"}, "--level and --level-file do not go together"},
        {{"--constructor", "--level", "1"},
         "--constructor does not go with --level, --level-file or --level-code"},
        {{"--constructor", "a.json", "--level-file", "b.json"},
         "--constructor does not go with --level, --level-file or --level-code"},
        {{"--level", "2", "--level-code", "QL1-x"}, "--level and --level-code do not go together"},
        {{"--level-file", "a.json", "--level-code", "QL1-x"},
         "--level-file and --level-code do not go together"},
        {{"--constructor", "--level-code", "QL1-x"},
         "--constructor does not go with --level, --level-file or --level-code"},
        {{"--level-code"}, "--level-code needs a value"},
        {{"--level-file"}, "--level-file needs a value"},
        {{"--level-file="}, "--level-file needs a value"},
        {{"--constructor="}, "--constructor: the level file name is empty"},
        {{"--constructor", "a.json", "b.json"}, "unexpected argument \"b.json\""},
        {{"--constructor", "--constructor"}, "--constructor is given twice"},
    };
    for (const auto& [args, message] : rows) {
        SCOPED_TRACE(message);
        try {
            ParseProgramOptions(args);
            // Reached only when the parser returns without throwing. The failure is not fatal, so
            // the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const ProgramOptionError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The constructor needs no level list and no store: it opens on its own scene.
TEST(ConstructorOptions, ConstructorSessionLoadsTheConstructorScene) {
    const std::filesystem::path assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";
    ProgramSession session(ParseProgramOptions({"--constructor", "unused.json"}), assets);
    // No host steps this session, so the pending scene load is applied by hand before the active
    // scene is read.
    session.App().GetSceneManager().ApplyPendingLoad();
    ASSERT_NE(session.App().GetSceneManager().ActiveScene(), nullptr);
    EXPECT_EQ(session.App().GetSceneManager().ActiveScene()->Name(), ConstructorSceneName);
}

TEST(ConstructorOptions, ABrokenLevelFileIsAStartError) {
    const std::filesystem::path assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "no-such-level.json";
    try {
        ProgramSession session(ParseProgramOptions({"--level-file", missing.string()}), assets);
        ADD_FAILURE() << "started";
    } catch (const ProgramStartError& e) {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(std::string(e.what()).rfind(missing.string() + ": cannot be read", 0), 0u)
            << e.what();
    }
}
