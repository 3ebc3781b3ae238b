/*
 * Turns the argument list into a ProgramOptions value in two stages. A loop first splits an
 * argument into name and value, checks the name against the known sets, refuses repeats and stores
 * the parsed value; combination checks follow once the whole list has been read. A fault in a
 * single option is therefore reported before a clash between options. The set of names seen in the
 * loop is kept for the second stage, because a field with a default cannot show whether the player
 * typed it. The helpers throw ProgramOptionError themselves, so parsing stops at the first fault.
 */
#include "scenes/ProgramOptions.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace Vantor::Quiltor {

namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The whole text must be a number: from_chars stops at the first foreign character, so for "12a"
// ptr falls short of end and the result is false. Leading spaces and a plus sign are refused too,
// and a number too large for int sets ec. After a false result value may still have changed (12 in
// that example), so callers test the result before they use it.
bool ToInt(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Accepts 1 up to the largest int. The text in what completes the message, as in: --level:
// expected a level number from 1, found "0".
int PositiveInt(const std::string& option, std::string_view text, const char* what) {
    int value = 0;
    if (!ToInt(text, value) || value < 1)
        throw ProgramOptionError(option + ": expected " + what + ", found " + Quoted(text));
    return value;
}

// Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
// is not a number as a whole.
void ParseSize(std::string_view text, ProgramOptions& options) {
    const auto x = text.find_first_of("xX");
    int w = 0;
    int h = 0;
    // The npos test has to come first: npos + 1 wraps to 0, and without the test a plain "540"
    // would be read as both width and height.
    if (x == std::string_view::npos || !ToInt(text.substr(0, x), w) ||
        !ToInt(text.substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
        throw ProgramOptionError("--size: expected WIDTHxHEIGHT in pixels such as 540x960, found " +
                                 Quoted(text));
    // Stored after both numbers have passed, so a refused size leaves the defaults untouched.
    options.width = w;
    options.height = h;
}

void ParseFrameTime(std::string_view text, ProgramOptions& options) {
    std::size_t used = 0;
    float seconds = 0.0f;
    try {
        seconds = std::stof(std::string(text), &used);
    } catch (const std::exception&) {
        // stof throws for text without a number and for one out of range; a count of 0 makes the
        // length test below fail for both.
        used = 0;
    }
    // Comparing used with the length refuses trailing text: "0.02s" uses 4 of 5 characters.
    // isfinite is needed because stof accepts "nan", which would pass both range comparisons.
    if (used != text.size() || text.empty() || !std::isfinite(seconds) || seconds <= 0.0f ||
        seconds > 1.0f)
        throw ProgramOptionError(
            "--frame-time: expected seconds per frame above 0 and at most 1, found " +
            Quoted(text));
    options.frameTime = seconds;
}

// FROM-TO, two level ids from 1 with FROM <= TO; a single id plays that level.
std::pair<int, int> ParseLevelRange(std::string_view text) {
    // Without a dash substr(0, npos) is the whole text, so "7" gives {7, 7}. "3-5" gives {3, 5};
    // "-5" and "5-" leave one side empty, which ToInt refuses, and "1-3-5" fails on "3-5".
    const auto dash = text.find('-');
    const std::string_view first = text.substr(0, dash);
    const std::string_view last = dash == std::string_view::npos ? first : text.substr(dash + 1);
    int from = 0;
    int to = 0;
    if (!ToInt(first, from) || !ToInt(last, to) || from < 1 || to < from)
        throw ProgramOptionError(
            "--autoplay: expected FROM-TO, level ids from 1 such as 1-30, found " + Quoted(text));
    return {from, to};
}

} // namespace

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args) {
    // A name listed here also needs a branch in the chain that stores values, or it would be
    // accepted and then ignored. --constructor is in neither set because its value is optional.
    static const std::set<std::string, std::less<>> WithValue{
        "--level",  "--prefs",  "--assets",     "--script",     "--size",     "--frame-time",
        "--record", "--frames", "--level-file", "--level-code", "--autoplay", "--screenshots"};
    static const std::set<std::string, std::less<>> Flags{"--headless", "--help", "--version"};

    ProgramOptions options;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // Stays empty for a flag and for a bare --constructor. The names in WithValue have it set
        // before the storing chain runs, and the dereferences there rely on that.
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            // The first '=' splits, so a value may itself contain one: "--level-code=a=b" gives
            // the value "a=b". The value is copied out before the name is cut short.
            if (const auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name.resize(eq);
            }
        }
        if (Flags.count(name)) {
            // An equals sign with nothing after it also counts as a value, so "--headless=" is
            // refused.
            if (value)
                throw ProgramOptionError(name + " takes no value");
        } else if (name == "--constructor") {
            // Its file is optional: the next argument unless that is an option.
            if (!value && i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0)
                value = args[++i];
        } else if (WithValue.count(name)) {
            if (!value) {
                if (i + 1 >= args.size())
                    throw ProgramOptionError(name + " needs a value");
                // Taken whatever it looks like, unlike the optional file of --constructor: in
                // "--level -3" the -3 becomes the value, and PositiveInt refuses it.
                value = args[++i];
            }
        } else if (name.rfind("-", 0) == 0) {
            throw ProgramOptionError("unknown option " + Quoted(name));
        } else {
            throw ProgramOptionError("unexpected argument " + Quoted(name));
        }
        // The name has lost its '=' part by now, so "--size 540x960 --size=600x800" is caught as a
        // repeat although the two are spelled differently.
        if (!seen.insert(name).second)
            throw ProgramOptionError(name + " is given twice");

        if (name == "--help") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--headless") {
            options.headless = true;
        } else if (name == "--level") {
            options.level = PositiveInt(name, *value, "a level number from 1");
        } else if (name == "--frames") {
            options.frames = PositiveInt(name, *value, "a number of frames from 1");
        } else if (name == "--size") {
            ParseSize(*value, options);
        } else if (name == "--frame-time") {
            ParseFrameTime(*value, options);
        } else if (name == "--constructor") {
            options.constructor = true;
            // Tells an empty name, as in "--constructor=", from no name at all; the latter leaves
            // constructorFile empty, which means no file was given.
            if (value && value->empty())
                throw ProgramOptionError(name + ": the level file name is empty");
            options.constructorFile = value.value_or("");
        } else if (value->empty()) {
            // Reached by the options that keep their text as it is and by --autoplay. The number
            // and size options above refuse empty text in their own parsers, and the options that
            // may lack a value were handled before this dereference.
            throw ProgramOptionError(name + " needs a value");
        } else if (name == "--prefs") {
            options.prefs = *value;
        } else if (name == "--assets") {
            options.assets = *value;
        } else if (name == "--script") {
            options.script = *value;
        } else if (name == "--record") {
            options.record = *value;
        } else if (name == "--level-file") {
            options.levelFile = *value;
        } else if (name == "--level-code") {
            options.levelCode = *value;
        } else if (name == "--autoplay") {
            options.autoplay = ParseLevelRange(*value);
        } else if (name == "--screenshots") {
            options.screenshots = *value;
        }
    }
    // Help and version skip the combination checks, so "--help --headless" is accepted without a
    // script. A bad single option has already thrown in the loop, even beside --help.
    if (options.help || options.version)
        return options;
    if (!options.levelFile.empty() && !options.levelCode.empty())
        throw ProgramOptionError("--level-file and --level-code do not go together");
    // A file and a code together were refused just above, so exactly one of them is set here and
    // the message can name it.
    if (options.level && options.SingleLevel())
        throw ProgramOptionError(std::string("--level and ") +
                                 (options.levelFile.empty() ? "--level-code" : "--level-file") +
                                 " do not go together");
    if (options.constructor && (options.level || options.SingleLevel()))
        throw ProgramOptionError(
            "--constructor does not go with --level, --level-file or --level-code");
    if (options.autoplay) {
        // The order of these tests decides which message the player gets when several apply, since
        // the first one throws.
        if (!options.headless)
            throw ProgramOptionError("--autoplay works only with --headless");
        if (!options.script.empty())
            throw ProgramOptionError("--autoplay and --script do not go together");
        if (options.level || options.SingleLevel() || options.constructor)
            throw ProgramOptionError("--autoplay starts from the map, not with --level, "
                                     "--level-file, --level-code or --constructor");
    } else if (!options.screenshots.empty()) {
        throw ProgramOptionError("--screenshots works only with --autoplay");
    }
    // A run without a window needs its input from somewhere: either the script or the autoplay
    // range.
    if (options.headless && options.script.empty() && !options.autoplay)
        throw ProgramOptionError("--headless needs --script FILE, the input to play");
    // These checks look at the names typed, not at the values: frameTime is 1/60 whether or not
    // the player gave it. --size is in neither list because it holds for both modes.
    if (!options.headless) {
        for (const char* name : {"--script", "--frame-time"})
            if (seen.count(name))
                throw ProgramOptionError(std::string(name) + " works only with --headless");
    } else {
        for (const char* name : {"--record", "--frames"})
            if (seen.count(name))
                throw ProgramOptionError(std::string(name) +
                                         " is for the window; the script is the input of "
                                         "--headless");
    }
    return options;
}

// The defaults quoted here, 540x960 and 1/60 s, repeat the initialisers in ProgramOptions by hand,
// so a change to one has to be made in the other.
std::string ProgramUsage() {
    return "usage: quiltor [OPTION...]\n"
           "Drag the figures onto the board until it is full.\n"
           "\n"
           "  --level ID         start with level ID (from 1) instead of the level map\n"
           "  --level-file FILE  play the level file FILE at once; progress is not stored\n"
           "  --level-code CODE  play the level of a level code (quiltor-levels encode)\n"
           "                     at once, as --level-file does\n"
           "  --constructor [FILE]  the level constructor, saving to and loading from\n"
           "                     FILE (default: a file named after the level)\n"
           "  --prefs PATH       the preferences file that keeps progress and the sound\n"
           "                     setting (default: in your user data folder)\n"
           "  --assets DIR       the game's assets folder (default: the installed one, else\n"
           "                     the source tree's assets/)\n"
           "  --size WxH         window or picture size in pixels (default 540x960)\n"
           "  --record PATH      write the window's input as an input script at the end\n"
           "  --frames N         close the window after N frames\n"
           "  --headless         no window: draw with the software renderer and play the\n"
           "                     input script of --script FILE; --frame-time S sets the\n"
           "                     game time of a frame (default 1/60 s)\n"
           "  --autoplay FROM-TO with --headless: play levels FROM to TO from the map as a\n"
           "                     player would, one line per level; exit status 1 when one\n"
           "                     is not solved\n"
           "  --screenshots DIR  with --autoplay: a picture of each win panel in DIR\n"
           "  --help             this text\n"
           "  --version          the version\n"
           "\n"
           "In the game, Escape (a phone's back button) goes back: from a level to the\n"
           "map, from the map out of the game.\n"
           "Exit status: 0 done, 1 the game failed, 2 it could not start, 130 and 143\n"
           "ended by SIGINT and SIGTERM.\n";
}

} // namespace Vantor::Quiltor
