/*
 * Runs the level tool's commands: the arguments become a list of words, the first word picks a
 * command function, and that function prints its result and yields the exit status. Functions here
 * report bad input by throwing UsageError, which Run alone turns into status 2, while a
 * std::exception from reading, building or decoding a level becomes status 1. The solve command is
 * handed both streams instead and reports its own usage faults. Level ids count from 1 and
 * generated levels from 0, so the range checks differ.
 */
#include "LevelTool.h"

#include "SolveCommand.h"
#include "engine/prefs/MemoryPreferences.h"
#include "levels/ColorDifference.h"
#include "levels/GameFabrics.h"
#include "levels/GameMode.h"
#include "levels/LevelCode.h"
#include "levels/LevelFile.h"
#include "levels/LevelsListFile.h"
#include "play/core/LevelsList.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <optional>
#include <ostream>

namespace Vantor::Quiltor::LevelTool {

namespace {

// Does not derive from std::exception, so Run can tell a bad command line (status 2) from a failed
// level (status 1) by type alone.
struct UsageError {
    std::string message;
};

// Whole decimal numbers only: an optional minus, digits, nothing else.
int ParseNumber(const std::string& text, const char* what) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars skips no blanks and takes no plus sign, so " 7" and "+7" fail. For "7x" it reads
    // 7 and stops at the x, which the last test catches; a number too large for int sets the
    // error.
    if (text.empty() || error != std::errc() || stop != end)
        throw UsageError{std::string("bad number for ") + what + ": \"" + text + "\""};
    return value;
}

struct CommandLine {
    std::filesystem::path assets;
    bool help = false;
    // The command comes first, then its operands and its own options in the order given; --assets
    // and --help never get here.
    std::vector<std::string> words;
};

CommandLine Parse(const std::vector<std::string>& arguments,
                  const std::filesystem::path& defaultAssets) {
    CommandLine line;
    line.assets = defaultAssets;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a bad option further along is still reported
            // instead of the help text.
            line.help = true;
        } else if (a == "--assets") {
            if (i + 1 == arguments.size())
                throw UsageError{"--assets needs a folder"};
            // The increment consumes the folder, so it is not taken for a command word. A repeated
            // --assets replaces the earlier folder.
            line.assets = arguments[++i];
            // With an error code is_directory does not throw on a file system error, which then
            // counts as not found.
            if (std::error_code ec; !std::filesystem::is_directory(line.assets, ec))
                throw UsageError{"asset folder \"" + line.assets.string() + "\" not found"};
        } else if (a == "--generated" || a == "--all" || a == "--count" || a == "--out") {
            // These options stay among the words because their meaning depends on the command:
            // "solve --generated 5" gives the three words "solve", "--generated" and "5".
            line.words.push_back(a);
        } else if (a.size() > 1 && a[0] == '-' && (a[1] < '0' || a[1] > '9')) {
            // A dash followed by a digit passes as a word, so "-3" is refused later as an id or
            // level number out of range, with a fitting message.
            throw UsageError{"unknown option \"" + a + "\""};
        } else {
            line.words.push_back(a);
        }
    }
    return line;
}

void Print(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out << line << '\n';
}

int Show(const CommandLine& line, std::ostream& out) {
    const std::vector<std::string>& w = line.words;
    if (w.size() == 3 && w[1] == "--generated") {
        const int number = ParseNumber(w[2], "the generated level");
        // The count itself is already out of range, because numbering starts at 0.
        if (number < 0 || number >= LevelsList::RandomLevelsCount)
            throw UsageError{"generated level " + w[2] + " is outside 0.." +
                             std::to_string(LevelsList::RandomLevelsCount - 1)};
        Level level;
        level.BuildRandom(number);
        Print(out, ShowLevel(level, "generated level " + std::to_string(number)));
        return ExitOk;
    }
    // "show --generated" without a number also has two words; the second test keeps the option
    // from being read as a level id.
    if (w.size() != 2 || w[1] == "--generated")
        throw UsageError{"show takes one level id, or --generated and a number"};
    const int id = ParseNumber(w[1], "the level id");
    // Declared before the list that is built on it, so it is destroyed after the list.
    Engine::MemoryPreferences preferences;
    const LevelsList list(LoadAuthoredLevels(line.assets), preferences);
    if (id < 1 || id > list.Count())
        throw UsageError{"level id " + w[1] + " is outside 1.." + std::to_string(list.Count())};
    // The list is indexed from 0: level 1 is list[0].
    Print(out, ShowLevel(*list[id - 1], "level " + std::to_string(id)));
    return ExitOk;
}

// Warnings about a level file that reads without a fault; they do not fail the check.
void WarnAboutColors(const std::filesystem::path& file, std::vector<std::string>& warnings) {
    // Called just for files whose check found nothing, and reads the file again, since the check
    // hands back only fault texts.
    try {
        const auto found = FigureColorWarnings(ReadLevelFile(file), file.string());
        for (const auto& warning : found)
            warnings.push_back("warning: " + warning);
    } catch (const LevelFileError&) {
        // Reported as a fault already.
    }
}

int Check(const CommandLine& line, std::ostream& out) {
    std::vector<std::string> faults;
    std::vector<std::string> warnings;
    // A single word is the command itself, so no files were named and the level list of the assets
    // folder is checked.
    if (line.words.size() == 1) {
        faults = CheckAuthoredLevels(line.assets);
        // Colors are looked at only once the whole list is free of faults. One fault in it
        // therefore holds back the warnings for all listed levels.
        if (faults.empty())
            for (const auto& name : ReadLevelsListFile(line.assets / "LevelsList.json"))
                WarnAboutColors(line.assets / "Levels" / name, warnings);
    } else {
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const auto found = CheckLevelFile(line.words[i]);
            faults.insert(faults.end(), found.begin(), found.end());
            // Named files are judged one by one: with one faulty and one good file, the good one
            // still gets its color warnings.
            if (found.empty())
                WarnAboutColors(std::filesystem::path(line.words[i]), warnings);
        }
    }
    Print(out, faults);
    Print(out, warnings);
    // Warnings do not count here, so a run that prints only warnings returns 0.
    return faults.empty() ? ExitOk : ExitFaulty;
}

// The code of a level file, on one line.
int Encode(const CommandLine& line, std::ostream& out) {
    if (line.words.size() != 2)
        throw UsageError{"encode takes one level file"};
    // The code is complete before anything is written, so a file that cannot be read leaves the
    // output empty.
    out << EncodeLevelCode(ReadLevelFile(line.words[1])) << '\n';
    return ExitOk;
}

// The level file of a code, printed or written to --out.
int Decode(const CommandLine& line, std::ostream& out) {
    const std::vector<std::string>& w = line.words;
    std::string code;
    std::filesystem::path file;
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "--out") {
            // A file name that is already set means a second --out, which is refused like a
            // missing name.
            if (i + 1 == w.size() || !file.empty())
                throw UsageError{"--out needs one file"};
            // Taking the name here keeps it from being read as the code, so --out may stand before
            // or after the code.
            file = w[++i];
        } else if (code.empty()) {
            code = w[i];
        } else {
            throw UsageError{"decode takes one code"};
        }
    }
    if (code.empty())
        throw UsageError{"decode needs a level code"};
    // Decoding comes before both kinds of output: when it throws, nothing is printed and the --out
    // file is not touched.
    const Level level = DecodeLevelCode(code);
    if (file.empty())
        out << LevelToJson(level);
    else
        WriteLevelFile(file, level);
    return ExitOk;
}

} // namespace

// The text repeats values kept elsewhere: 800x800 is the default in RenderLine and 1000 is
// SolutionCountLimit. Change them together.
std::string Usage() {
    return "usage: quiltor-levels [--assets DIR] COMMAND\n"
           "  show ID              the board of level ID (1-based) of the level list\n"
           "  show --generated N   the board of generated level N (0-based)\n"
           "  check [FILE...]      every fault of the level files, one per line;\n"
           "                       without files, the level list of the assets folder\n"
           "  solve ID | --generated N | --all [--count]\n"
           "                       a placement for every figure: presses of the\n"
           "                       rotation control after the opening shuffle (+ counter-\n"
           "                       clockwise, - clockwise) and the anchor cell; with\n"
           "                       --count the number of solutions up to 1000\n"
           "  render ID | --generated N | --file FILE --out PNG [--size WxH]\n"
           "                       a picture of the built board, each figure on the\n"
           "                       cells it was cut from (800x800 unless --size)\n"
           "  encode FILE          the level code of a level file: one line to pass on\n"
           "  decode CODE [--out FILE]\n"
           "                       the level file of a code, printed or written to FILE\n"
           "  --assets DIR         the assets folder (LevelsList.json, Levels/)\n"
           "  --help               this text\n"
           "Boards print top row first: figure numbers, # walls, . outside the board,\n"
           "0 playable cells no figure covers.\n"
           "Exit status: 0 done, 1 faulty or unsolvable levels or a damaged code, 2 bad\n"
           "command line.\n";
}

// Builds first, so a level that cannot be built throws before there is any line. The header takes
// its numbers from the level, not from the build: SizeX 7, SizeY 5 and FigureCount 6 give "7x5, 6
// figures".
std::vector<std::string> ShowLevel(const Level& level, const std::string& label) {
    const BoardBuild build = BuildLevel(level);
    std::vector<std::string> lines;
    lines.push_back(label + ": \"" + level.Name + "\" " + GameModeName(level.GameMode) + " " +
                    std::to_string(level.SizeX) + "x" + std::to_string(level.SizeY) + ", " +
                    std::to_string(level.FigureCount) + " figures, seed " +
                    std::to_string(level.Seed));
    const auto rows = FormatBoardRows(build);
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::filesystem::path& defaultAssets) {
    try {
        const CommandLine line = Parse(arguments, defaultAssets);
        // Tested before the words, so --help works without a command.
        if (line.help) {
            out << Usage();
            return ExitOk;
        }
        // Guards the reads of words[0] below.
        if (line.words.empty())
            throw UsageError{"no command; try --help"};
        if (line.words[0] == "show")
            return Show(line, out);
        if (line.words[0] == "check")
            return Check(line, out);
        if (line.words[0] == "solve")
            return SolveCommand(line.words, line.assets, out, err);
        if (line.words[0] == "encode")
            return Encode(line, out);
        if (line.words[0] == "decode")
            return Decode(line, out);
        // "render" would end here too, although the usage text lists it: main sends it to
        // RenderCommand before Run is called.
        throw UsageError{"unknown command \"" + line.words[0] + "\"; try --help"};
    } catch (const UsageError& error) {
        err << "quiltor-levels: " << error.message << '\n';
        return ExitUsage;
    } catch (const std::exception& error) {
        err << "quiltor-levels: " << error.what() << '\n';
        return ExitFaulty;
    }
}

} // namespace Vantor::Quiltor::LevelTool
