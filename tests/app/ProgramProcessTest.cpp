// The built quiltor program started as a player or a script would start it:
// its exit status and the one line it writes when it cannot start.

#include "levels/LevelCode.h"
#include "levels/LevelFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The program comes from the build folder and the assets from the source tree, so no install is
// needed.
const fs::path Program = fs::path(QUILTOR_BINARY_DIR) / "app" / "quiltor";
const fs::path Assets = fs::path(QUILTOR_SOURCE_DIR) / "assets";

struct Outcome {
    // Stays outside the range of real exit statuses, 0 to 255, so a run that did not end by
    // exiting cannot be mistaken for one that did.
    int status = -1;
    std::string out;
    std::string err;
};

class ProgramProcess : public ::testing::Test {
protected:
    // Each test gets an empty folder named after process and test, so parallel runs do not meet,
    // and a check that a file exists cannot be met by an older one.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("quiltor-process-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the program with `environment` before it (VAR=value ...).
    Outcome Start(const std::string& arguments,
                  const std::string& environment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
        const fs::path out = folder_ / "out.txt";
        const fs::path err = folder_ / "err.txt";
        // The shell splits this line. The paths added here are quoted, but the arguments and
        // environment go in as they are, so that they can hold several words; callers quote their
        // own paths. Since env reads the environment part, it may also hold "-u NAME" to remove a
        // variable.
        const std::string command = "env " + environment + " '" + Program.string() + "' " +
                                    arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        Outcome outcome;
        // system returns a wait status, from which WEXITSTATUS may be taken only if WIFEXITED
        // holds.
        const int raw = std::system(command.c_str());
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // The command has ended by now, so both files are complete. They are read at once because
        // the next Start overwrites them.
        outcome.out = Read(out);
        outcome.err = Read(err);
        return outcome;
    }
    // Gives an empty string for a file that cannot be opened, so a caller for whom that matters
    // has to check.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The unnamed stream is closed at the end of its statement, so the text is written out before
    // the program is started on it.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        std::ofstream(path) << text;
        return path;
    }
    // The lines a player sees on stderr; SDL's audio libraries may add their own.
    static std::string GameLines(const std::string& err) {
        // rfind from position 0 can match only at the start, so a line that merely mentions the
        // prefix is dropped. Each kept line gets back the newline that getline took, and tests
        // count those newlines.
        std::stringstream in(err);
        std::string line;
        std::string lines;
        while (std::getline(in, line))
            if (line.rfind("quiltor:", 0) == 0)
                lines += line + "\n";
        return lines;
    }
    std::string Prefs() const { return "--prefs '" + (folder_ / "p.db").string() + "'"; }

    fs::path folder_;
};

TEST_F(ProgramProcess, HelpAndVersionSucceed) {
    const Outcome help = Start("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    const Outcome version = Start("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quiltor ", 0), 0u);
}

TEST_F(ProgramProcess, AHeadlessRunPlaysItsScriptAndQuitsByTheBackKey) {
    const fs::path shot = folder_ / "map.png";
    const fs::path after = folder_ / "after.png";
    // The script goes on after the back key and asks for a second picture. That file must not
    // appear, which shows that the key ended the run and not the end of the script.
    const fs::path script =
        Write("s.txt", "frames 2\nscreenshot " + shot.string() + "\nback\nframes 2\nscreenshot " +
                           after.string() + "\n");
    const Outcome run = Start("--headless --script '" + script.string() + "' " + Prefs() +
                              " --assets '" + Assets.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(GameLines(run.err), "");
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_FALSE(fs::exists(after)) << "the back key on the map did not end the game";
    EXPECT_TRUE(fs::exists(folder_ / "p.db"));
}

// A level code is played at once, as its level file would be: the first frame
// is the same picture, and the store is left alone.
TEST_F(ProgramProcess, ALevelCodePlaysAsItsLevelFile) {
    const fs::path file = Assets / "Levels" / "Apple.json";
    // The code is made from the very file that the second run reads, so both runs get one level in
    // two forms.
    const std::string code = Vantor::Quiltor::EncodeLevelCode(Vantor::Quiltor::ReadLevelFile(file));
    const auto picture = [&](const std::string& how, const std::string& name) {
        const fs::path shot = folder_ / (name + ".png");
        const fs::path script =
            Write(name + ".txt", "frames 2\nscreenshot " + shot.string() + "\n");
        const Outcome run = Start("--headless --script '" + script.string() + "' " + how +
                                  " --assets '" + Assets.string() + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(GameLines(run.err), "");
        return Read(shot);
    };
    const std::string fromCode = picture("--level-code " + code, "code");
    // Read gives an empty text for a missing picture, so without this check two missing pictures
    // would count as equal.
    EXPECT_FALSE(fromCode.empty());
    EXPECT_EQ(fromCode, picture("--level-file '" + file.string() + "'", "file"));
    EXPECT_FALSE(fs::exists(folder_ / "p.db"));
}

TEST_F(ProgramProcess, ALargePictureIsDrawnWhole) {
    const fs::path shot = folder_ / "map.png";
    const fs::path script = Write("s.txt", "frames 2\nscreenshot " + shot.string() + "\n");
    const Outcome run = Start("--headless --size 4500x4500 --script '" + script.string() + "' " +
                              Prefs() + " --assets '" + Assets.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(GameLines(run.err), "");
    // file_size throws when the file is missing, so a run without a picture fails here as well.
    EXPECT_GT(fs::file_size(shot), 10000u);
}

TEST_F(ProgramProcess, AVeryLongLevelNameInTheConstructorIsDrawn) {
    std::string keys = "frames 2\nkey E\n";
    // The name is typed key by key: E comes first, then 600 times A, then Return, and only after
    // that is the picture taken.
    for (int i = 0; i < 600; ++i)
        keys += "key A\n";
    const fs::path shot = folder_ / "constructor.png";
    const fs::path script =
        Write("s.txt", keys + "key Return\nframes 2\nscreenshot " + shot.string() + "\n");
    const Outcome run =
        Start("--headless --constructor '" + (folder_ / "c.json").string() + "' --script '" +
              script.string() + "' --assets '" + Assets.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(shot));
}

// The run is started through sh, which can leave SIGINT ignored as it does for
// a background job; the game takes it all the same.
TEST_F(ProgramProcess, SigintAndSigtermEndTheRunPromptlyWithTheStoreClosed) {
    // So many frames that the signal, and not the end of the script, has to end the run.
    const fs::path script = Write("s.txt", "frames 100000000\n");
    // The statuses are 128 plus the signal number: 128 + 2 = 130 and 128 + 15 = 143. An ignored
    // signal stays ignored across exec, so the trap starts the game with SIGINT ignored.
    const struct {
        int signal;
        int status;
        const char* shell;
    } cases[] = {{SIGINT, 130, "trap '' INT; exec"}, {SIGTERM, 143, "exec"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        // Each signal needs its own store: the loop below takes the file's appearance as the sign
        // of a started run, and a file left by the first case would end that wait at once.
        const fs::path prefs = folder_ / ("p" + std::to_string(c.signal) + ".db");
        // exec replaces the shell with env, and env replaces itself with the game, so the pid from
        // fork is the game's own. Otherwise the signal would reach a shell in between.
        const std::string command = std::string(c.shell) + " env SDL_AUDIODRIVER=dummy '" +
                                    Program.string() + "' --headless --script '" + script.string() +
                                    "' --prefs '" + prefs.string() + "' --assets '" +
                                    Assets.string() + "' 2>/dev/null";
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child does nothing but exec. If that fails, _exit leaves without running the test
        // program's own cleanup a second time; 127 is the shell's usual status for a command it
        // cannot find.
        if (pid == 0) {
            ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Started once the store is open.
        for (int i = 0; i < 200 && !fs::exists(prefs); ++i)
            ::usleep(50000);
        ::usleep(300000);
        // A child that has ended but has not been waited for still accepts the signal, so an early
        // exit shows up in the status below and not here.
        ASSERT_EQ(::kill(pid, c.signal), 0);
        int raw = 0;
        pid_t done = 0;
        // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended. The
        // loop therefore polls for up to 100 times 50 ms, 5 s, and leaves early when the child is
        // done.
        for (int i = 0; i < 100 && (done = ::waitpid(pid, &raw, WNOHANG)) == 0; ++i)
            ::usleep(50000);
        // FAIL returns from the test, so the child is killed and waited for first; otherwise it
        // would go on running.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            FAIL() << "still running 5 s after the signal";
        }
        // The game has to end by exiting itself. A process killed by the signal's default action
        // would fail here, even though a shell would report the same number.
        ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
        EXPECT_EQ(WEXITSTATUS(raw), c.status);
        // A closed store has folded its write-ahead log back into the file.
        EXPECT_TRUE(fs::exists(prefs));
        EXPECT_FALSE(fs::exists(prefs.string() + "-wal"));
    }
}

TEST_F(ProgramProcess, APictureThatCannotBeWrittenIsOneLineAndStatusOne) {
    // /dev/full can be opened but refuses each write for lack of space, so the fault arises only
    // in writing the picture.
    const fs::path script = Write("s.txt", "frames 2\nscreenshot /dev/full\n");
    const Outcome run = Start("--headless --script '" + script.string() + "' " + Prefs() +
                              " --assets '" + Assets.string() + "'");
    // The game had already started, hence 1 and not the 2 of a start fault.
    EXPECT_EQ(run.status, 1);
    const std::string lines = GameLines(run.err);
    EXPECT_EQ(lines.rfind("quiltor: Screenshot /dev/full: ", 0), 0u) << lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

TEST_F(ProgramProcess, EveryStartFaultIsOneLineAndStatusTwo) {
    // A copy of the assets whose second level file is broken.
    const fs::path broken = folder_ / "assets";
    fs::copy(Assets, broken, fs::copy_options::recursive);
    const fs::path flower = broken / "Levels" / "Flower.json";
    std::string text = Read(flower);
    // 10 is the length of "SizeX": 4 with its quotes, colon and space. The number becomes a
    // string, so the file is still well-formed JSON and only the field's type is wrong. Were the
    // text not found, replace would throw and the test fail.
    text.replace(text.find("\"SizeX\": 4"), 10, "\"SizeX\": \"four\"");
    std::ofstream(flower) << text;
    const fs::path script = Write("s.txt", "frames 1\n");
    const std::string headless = "--headless --script '" + script.string() + "' " + Prefs();

    struct Case {
        std::string arguments;
        std::string environment;
        std::string line; // the start of the one line
    };
    const std::string dummy = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    // Bounded reads: devices, FIFOs and folders are refused at once, and so is a
    // symlink in Levels/ that leads out of it.
    const fs::path fifo = folder_ / "fifo";
    // Opening a FIFO that has no writer blocks, and /dev/zero never ends, so a program that did
    // not look at the kind of file first would hang on these cases.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path escaping = folder_ / "escaping";
    fs::copy(Assets, escaping, fs::copy_options::recursive);
    fs::remove(escaping / "Levels" / "Flower.json");
    // The link leads to a file that exists and can be read, so the refusal must come from where it
    // leads and not from a missing target.
    fs::create_symlink(flower, escaping / "Levels" / "Flower.json");
    const std::string assets = " --assets '" + Assets.string() + "'";
    const auto levelFile = [&](const fs::path& file) {
        return "--headless --script '" + script.string() + "' --level-file '" + file.string() +
               "'" + assets;
    };
    // Each row holds only the beginning of the expected line, which leaves out parts that may
    // change, such as the number of levels after the open bracket.
    const Case cases[] = {
        {levelFile("/dev/zero"), dummy, "quiltor: /dev/zero: cannot be read: it is not a regular"},
        {levelFile(fifo), dummy, "quiltor: " + fifo.string() + ": cannot be read: it is not a"},
        {"--headless --script /dev/zero " + Prefs() + assets, dummy,
         "quiltor: Input script /dev/zero: cannot be read: it is not a regular file"},
        {"--headless --script '" + fifo.string() + "' " + Prefs() + assets, dummy,
         "quiltor: Input script " + fifo.string() + ": cannot be read"},
        {"--headless --script '" + folder_.string() + "' " + Prefs() + assets, dummy,
         "quiltor: Input script " + folder_.string() + ": cannot be read: it is a folder"},
        {headless + " --assets '" + escaping.string() + "'", dummy,
         "quiltor: " + (escaping / "Levels" / "Flower.json").string() +
             ": leads out of the Levels folder"},
        {"--speed 2", dummy, "quiltor: unknown option \"--speed\" (see --help)"},
        {"--headless --script '" + script.string() + "' --level-code QL1-AAAAAAAAAAAA" + assets,
         dummy, "quiltor: level code: its checksum does not match"},
        {"--headless", dummy, "quiltor: --headless needs --script FILE"},
        {headless + " --assets '" + (folder_ / "none").string() + "'", dummy,
         "quiltor: asset folder \"" + (folder_ / "none").string() + "\" not found"},
        {headless + " --assets '" + broken.string() + "'", dummy, "quiltor: " + flower.string()},
        {headless + " --level 99999", dummy,
         "quiltor: --level: Invalid levelId, must be >= 1 and <= Levels count ("},
        {"--headless --script '" + (folder_ / "missing.txt").string() + "' " + Prefs(), dummy,
         "quiltor: Input script"},
        {Prefs(), "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy",
         "quiltor: cannot open a window"},
        // With no driver named SDL would pick its invisible offscreen one; the
        // frame limit ends the run should that happen.
        {Prefs() + " --frames 300",
         "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
         "quiltor: cannot open a window (no display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = Start(c.arguments, c.environment);
        EXPECT_EQ(run.status, 2);
        const std::string lines = GameLines(run.err);
        // An empty output fails here; the count below then rules out a second line.
        EXPECT_EQ(lines.rfind(c.line, 0), 0u) << lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    }
    // The broken file's line names the field and the fault; no display says how to go on.
    EXPECT_NE(GameLines(Start(headless + " --assets '" + broken.string() + "'").err).find("/SizeX"),
              std::string::npos);
    EXPECT_NE(GameLines(Start(Prefs(), "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11").err)
                  .find("--headless --script FILE"),
              std::string::npos);
}

} // namespace
