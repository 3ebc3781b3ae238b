/*
 * Reads, checks and writes level files in JSON. One reading pass collects faults as it goes, each
 * tied to the place in the document where it was found; CheckLevel returns them all, while
 * ParseLevel throws the first one and otherwise hands out the level. Checks run from single fields
 * to the board as a whole, and the later ones are skipped when the values they depend on are
 * absent or out of range. Writing produces the same fields in text form and replaces the target
 * file in one step, so a failed write leaves the old file as it was.
 */
#include "levels/LevelFile.h"

#include "engine/io/BoundedFile.h"

#include "levels/LevelFileJson.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Vantor::Quiltor {

namespace {

using LevelFileJson::FieldReader;
using LevelFileJson::Step;
using nlohmann::json;

// The same limit as in Level::BuildRandom. If that one is raised alone, generated levels written
// to a file would be refused here.
constexpr std::int32_t MostFigures = 8;

// Without a precision, to_chars gives the shortest text that reads back as the same float, and it
// ignores the locale, so the decimal sign is always a point. 0.1f becomes "0.1".
std::string Number(float value) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

std::optional<Engine::Color> ReadColor(FieldReader& reader, const json& value,
                                       const std::string& pointer) {
    if (!reader.IsObject(value, pointer))
        return std::nullopt;
    // All four components are read before any of them is tested, so one pass looks at the whole
    // colour instead of stopping at the first bad part.
    const auto r = reader.Float(value, pointer, "r");
    const auto g = reader.Float(value, pointer, "g");
    const auto b = reader.Float(value, pointer, "b");
    const auto a = reader.Float(value, pointer, "a");
    if (!r || !g || !b || !a)
        return std::nullopt;
    bool inRange = true;
    // The condition is written as a negated "inside" test so that a NaN, which fails every
    // comparison, also counts as out of range. Each bad component gets its own fault.
    for (const auto& [component, key] :
         {std::pair{*r, "r"}, std::pair{*g, "g"}, std::pair{*b, "b"}, std::pair{*a, "a"}})
        if (!(component >= 0.0f && component <= 1.0f)) {
            reader.Fault(Step(pointer, key),
                         "a colour component lies in 0 to 1, found " + Number(component));
            inRange = false;
        }
    if (!inRange)
        return std::nullopt;
    return Engine::Color(*r, *g, *b, *a);
}

std::optional<Engine::Color> ColorField(FieldReader& reader, const json& object,
                                        const std::string& key) {
    // The empty pointer stands for the document root, so this serves top-level fields only.
    const json* value = reader.Field(object, "", key);
    return value ? ReadColor(reader, *value, Step("", key)) : std::nullopt;
}

std::optional<LevelCell> ReadCell(FieldReader& reader, const json& value,
                                  const std::string& pointer) {
    if (!reader.IsObject(value, pointer))
        return std::nullopt;
    const auto x = reader.Int(value, pointer, "X");
    const auto y = reader.Int(value, pointer, "Y");
    const auto mode = reader.Int(value, pointer, "Mode");
    const auto figure = reader.Int(value, pointer, "FigureIndex");
    // Has to come before the cast below, which would accept any number. It also runs when other
    // fields are missing, so a bad mode is reported in any case.
    if (mode && (*mode < 0 || *mode > 2)) {
        reader.Fault(Step(pointer, "Mode"),
                     std::to_string(*mode) + " is not a cell mode (0 normal, 1 active, 2 wall)");
        return std::nullopt;
    }
    if (!x || !y || !mode || !figure)
        return std::nullopt;
    return LevelCell{*x, *y, static_cast<ConstructorMode>(*mode), *figure};
}

struct PositionKey {
    std::int32_t x;
    std::int32_t y;
    bool operator<(const PositionKey& other) const {
        // Orders by row, then by column. The map below treats two keys as the same position when
        // neither sorts before the other, so both coordinates have to take part.
        return y != other.y ? y < other.y : x < other.x;
    }
};

// The invariants an authored board relies on when it is built.
void CheckAuthoredBoard(FieldReader& reader, const Level& level,
                        const std::vector<bool>& cellIsSound) {
    // Read calls this only with sides from 1 to 32, so the area is at most 1024 and the walks
    // below stay short.
    const std::int64_t area = static_cast<std::int64_t>(level.SizeX) * level.SizeY;
    // Later entries for a position count, as in the builder.
    std::map<PositionKey, std::size_t> lastEntry;
    for (std::size_t i = 0; i < level.LevelCells.size(); ++i) {
        // An entry that could not be read sits in the list as a default cell at (0, 0); checking
        // it would report things the file does not say.
        if (!cellIsSound[i])
            continue;
        const LevelCell& cell = level.LevelCells[i];
        const std::string at = Step("/LevelCells", i);
        // X and Y are tested separately so that both can be reported. A cell outside is kept out
        // of the map, so the map never holds more positions than the board has.
        bool inside = true;
        if (cell.X < 0 || cell.X >= level.SizeX) {
            reader.Fault(Step(at, "X"), std::to_string(cell.X) + " is outside the board (0 to " +
                                            std::to_string(level.SizeX - 1) + ")");
            inside = false;
        }
        if (cell.Y < 0 || cell.Y >= level.SizeY) {
            reader.Fault(Step(at, "Y"), std::to_string(cell.Y) + " is outside the board (0 to " +
                                            std::to_string(level.SizeY - 1) + ")");
            inside = false;
        }
        if (cell.FigureIndex < 0 || cell.FigureIndex > level.FigureCount)
            reader.Fault(Step(at, "FigureIndex"), std::to_string(cell.FigureIndex) +
                                                      " is outside 0 to FigureCount (" +
                                                      std::to_string(level.FigureCount) + ")");
        if (inside)
            lastEntry[PositionKey{cell.X, cell.Y}] = i;
    }

    const bool allCellsSound =
        std::find(cellIsSound.begin(), cellIsSound.end(), false) == cellIsSound.end();
    // The keys are distinct and all inside the board, so fewer keys than the area means that some
    // position is not named. With unreadable entries the test is skipped, because one of them may
    // be the entry that names the gap.
    if (allCellsSound && static_cast<std::int64_t>(lastEntry.size()) < area) {
        // Walk the rectangle only as far as the first gap: at most one step more
        // than there are cells, however large the stated size.
        const auto firstGap = [&]() -> PositionKey {
            for (std::int32_t y = 0; y < level.SizeY; ++y)
                for (std::int32_t x = 0; x < level.SizeX; ++x)
                    if (!lastEntry.contains(PositionKey{x, y}))
                        return {x, y};
            return {0, 0};
        };
        const PositionKey gap = firstGap();
        // Positions missing besides the one named in the message: a board of 3 x 3 with 7
        // positions given has 9 - 7 - 1 = 1 more.
        const std::int64_t others = area - static_cast<std::int64_t>(lastEntry.size()) - 1;
        reader.Fault("/LevelCells",
                     "no cell names position X " + std::to_string(gap.x) + ", Y " +
                         std::to_string(gap.y) +
                         (others > 0 ? " (and " + std::to_string(others) + " more)" : ""));
    }
    // The seeding check needs every cell, and the vector below takes its size from FigureCount, so
    // that number must be in range first.
    if (!allCellsSound || level.FigureCount < 1 || level.FigureCount > MostFigures)
        return;

    // Each figure number gets one seed from the unassigned playable cells while
    // they last; a figure without cells of its own beyond that ends up empty.
    std::int64_t unassigned = 0;
    // One slot more than there are figures, so a figure number is its own index; slot 0 stays
    // unused.
    std::vector<bool> hasOwnCell(static_cast<std::size_t>(level.FigureCount) + 1, false);
    // Goes through the map and not the list, so an entry overridden by a later one for the same
    // position does not count.
    for (const auto& [position, index] : lastEntry) {
        const LevelCell& cell = level.LevelCells[index];
        if (cell.Mode != ConstructorMode::active)
            continue;
        if (cell.FigureIndex == 0)
            ++unassigned;
        // Numbers outside 1..FigureCount were reported above.
        else if (cell.FigureIndex > 0 && cell.FigureIndex <= level.FigureCount)
            hasOwnCell[static_cast<std::size_t>(cell.FigureIndex)] = true;
    }
    // Example: four figures, two unassigned cells, and only figure 4 with cells of its own.
    // Figures 1 and 2 can take the two free cells, figure 3 cannot and is reported, figure 4 needs
    // none.
    for (std::int32_t figure = 1; figure <= level.FigureCount; ++figure)
        if (!hasOwnCell[static_cast<std::size_t>(figure)] && figure > unassigned) {
            reader.Fault("/FigureCount", "figure " + std::to_string(figure) +
                                             " can get no cell: it has none of its own and only " +
                                             std::to_string(unassigned) +
                                             " unassigned playable cells are left to seed figures");
            break;
        }
}

// Reads and checks; the level is complete only when no fault was recorded.
Level Read(FieldReader& reader, std::string_view text) {
    Level level;
    const auto document = reader.Parse(text);
    if (!document || !reader.IsObject(*document, ""))
        return level;
    const json& root = *document;

    // Every top-level field is read before the values are judged, so faults in several fields come
    // out of one pass. An absent value stays empty in its optional, which lets later checks tell
    // it from a wrong one.
    const auto isGenerated = reader.Bool(root, "", "isGenerated");
    const auto sizeX = reader.Int(root, "", "SizeX");
    const auto sizeY = reader.Int(root, "", "SizeY");
    const auto name = reader.String(root, "", "Name");
    const auto mode = reader.Int(root, "", "GameMode");
    const auto seed = reader.Int(root, "", "Seed");
    const auto figureCount = reader.Int(root, "", "FigureCount");
    const auto background = ColorField(reader, root, "BackgroundColor");
    const auto winFill = ColorField(reader, root, "WinFillColor");

    // Runs parallel to level.LevelCells: entry i tells whether cell i could be read.
    std::vector<bool> cellIsSound;
    const json* cells = reader.Array(root, "", "LevelCells");
    // One entry per position, and a position named again overrides; a list far
    // longer than that is refused before it is read, as checking it takes time
    // that grows with its square.
    if (cells && sizeX && sizeY && *sizeX > 0 && *sizeY > 0 &&
        cells->size() >
            2 * static_cast<std::uint64_t>(*sizeX) * static_cast<std::uint64_t>(*sizeY)) {
        // A board of 4 x 4 takes up to 32 entries; the 33rd leads here. Clearing the pointer skips
        // both the reading of the cells and the board check at the end.
        reader.Fault("/LevelCells", std::to_string(cells->size()) +
                                        " entries, more than twice the " + std::to_string(*sizeX) +
                                        " x " + std::to_string(*sizeY) + " positions of the board");
        cells = nullptr;
    }
    if (cells) {
        for (std::size_t i = 0; i < cells->size(); ++i) {
            const auto cell = ReadCell(reader, (*cells)[i], Step("/LevelCells", i));
            cellIsSound.push_back(cell.has_value());
            // An unreadable cell still takes a place in the list, so that indices here match those
            // in the file and later faults point at the right entry.
            level.LevelCells.push_back(cell.value_or(LevelCell{}));
        }
    }
    const json* colors = reader.Array(root, "", "FigureColors");
    if (colors)
        for (std::size_t i = 0; i < colors->size(); ++i)
            if (const auto color = ReadColor(reader, (*colors)[i], Step("/FigureColors", i)))
                level.FigureColors.push_back(*color);

    // Defaults fill in for absent fields so the level can be put together; the checks below look
    // at the optionals where an absent field must not be judged.
    level.isGenerated = isGenerated.value_or(false);
    level.SizeX = sizeX.value_or(0);
    level.SizeY = sizeY.value_or(0);
    level.Name = name.value_or("");
    // A name is printed on terminals and drawn on screen: no control characters.
    for (const char c : level.Name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            // Room for "U+", four digits and the end mark. The test above compares as unsigned, so
            // bytes of multi-byte UTF-8 characters, negative where char is signed, are not taken
            // for control characters.
            char code[8];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned char>(c));
            reader.Fault("/Name", std::string("holds the control character ") + code);
            break;
        }
    // Any number is kept: values other than the three kinds play as squares.
    level.GameMode = static_cast<GameMode>(mode.value_or(0));
    level.Seed = seed.value_or(0);
    level.FigureCount = figureCount.value_or(0);
    level.BackgroundColor = background.value_or(Level::DefaultBackgroundColor);
    level.WinFillColor = winFill.value_or(Engine::Color::White());

    for (const auto& [value, key] : {std::pair{sizeX, "SizeX"}, std::pair{sizeY, "SizeY"}})
        if (value && *value < 1)
            reader.Fault(Step("", key), "must be at least 1, found " + std::to_string(*value));
    if (figureCount && *figureCount < 1)
        reader.Fault("/FigureCount", "the level has no figure (" + std::to_string(*figureCount) +
                                         "), so it could never be solved");
    if (figureCount && *figureCount > MostFigures)
        reader.Fault("/FigureCount", std::to_string(*figureCount) + " figures, at most " +
                                         std::to_string(MostFigures) + " are supported");
    // What follows compares size, kind and figure count with one another, which means nothing if
    // one is absent or a side is below 1.
    if (!isGenerated || !sizeX || !sizeY || !figureCount || level.SizeX < 1 || level.SizeY < 1)
        return level;

    // Growth takes time that rises with the square of the cell count; no board
    // the game makes or ships comes near these sides.
    const bool generated = level.isGenerated;
    const std::int32_t largestSide =
        generated ? Level::LargestGeneratedSide : Level::LargestAuthoredSide;
    bool tooLarge = false;
    for (const auto& [side, key] :
         {std::pair{level.SizeX, "SizeX"}, std::pair{level.SizeY, "SizeY"}})
        if (side > largestSide) {
            reader.Fault(Step("", key), std::to_string(side) + " is larger than " +
                                            std::to_string(largestSide) + ", the largest side of " +
                                            (generated ? "a generated" : "an authored") + " board");
            tooLarge = true;
        }
    // Leaves before any work that grows with the area.
    if (tooLarge)
        return level;

    if (generated) {
        // The generator grows the whole rectangle; each figure needs a cell of it.
        if (level.FigureCount > static_cast<std::int64_t>(level.SizeX) * level.SizeY) {
            reader.Fault("/FigureCount", std::to_string(level.FigureCount) +
                                             " figures do not fit the " +
                                             std::to_string(level.SizeX) + " x " +
                                             std::to_string(level.SizeY) + " cells");
        } else if (EffectiveGameMode(level.GameMode) == GameMode::Triangle && level.SizeX == 1 &&
                   level.FigureCount < level.SizeY) {
            // Upright triangles in a single column share no edge, so no figure
            // could grow past its seed.
            reader.Fault("/SizeX", "a triangle board one cell wide cannot be grown: no two of its "
                                   "cells share an edge");
        }
        // The lists of a generated level were read for their form only: its cells are not compared
        // with the board, and an empty colour list is accepted.
        return level;
    }
    // A figure's colour is picked by a remainder over the size of this list, which an empty list
    // would turn into a division by zero.
    if (colors && colors->empty())
        reader.Fault("/FigureColors", "must not be empty: figures take their colours from it");
    if (cells)
        CheckAuthoredBoard(reader, level, cellIsSound);
    return level;
}

std::string ColorJson(const Engine::Color& color) {
    return "{\"r\": " + Number(color.r) + ", \"g\": " + Number(color.g) +
           ", \"b\": " + Number(color.b) + ", \"a\": " + Number(color.a) + "}";
}

// Writes one item per line, with a comma after each but the last, as JSON allows no trailing
// comma.
template <typename T, typename Format>
std::string ListJson(const std::vector<T>& items, Format format) {
    if (items.empty())
        return "[]";
    std::string text = "[\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += "    " + format(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    return text + "  ]";
}

} // namespace

std::vector<std::string> CheckLevel(std::string_view text, const std::string& source) {
    FieldReader reader(source);
    // The level is dropped; only the faults matter here. An empty result means none was found.
    Read(reader, text);
    return reader.TakeFaults();
}

Level ParseLevel(std::string_view text, const std::string& source) {
    FieldReader reader(source);
    Level level = Read(reader, text);
    // Only the first fault goes into the exception. The level may be half filled when there are
    // faults, so it is never returned then.
    if (!reader.Faults().empty())
        throw LevelFileError(reader.Faults().front());
    return level;
}

std::vector<std::string> CheckLevelFile(const std::filesystem::path& path) {
    try {
        return CheckLevel(ReadTextFile(path), path.string());
    } catch (const LevelFileError& error) {
        // A file that cannot be read becomes a list of one line, so callers that check many files
        // need no handler of their own for it.
        return {error.what()};
    }
}

Level ReadLevelFile(const std::filesystem::path& path) {
    return ParseLevel(ReadTextFile(path), path.string());
}

std::string LevelToJson(const Level& level) {
    const auto cell = [](const LevelCell& c) {
        return "{\"X\": " + std::to_string(c.X) + ", \"Y\": " + std::to_string(c.Y) +
               ", \"Mode\": " + std::to_string(static_cast<std::int32_t>(c.Mode)) +
               ", \"FigureIndex\": " + std::to_string(c.FigureIndex) + "}";
    };
    std::string text = "{\n";
    text += "  \"isGenerated\": " + std::string(level.isGenerated ? "true" : "false") + ",\n";
    text += "  \"SizeX\": " + std::to_string(level.SizeX) + ",\n";
    text += "  \"SizeY\": " + std::to_string(level.SizeY) + ",\n";
    text += "  \"Name\": " + LevelFileJson::Quote(level.Name) + ",\n";
    // The number is written as it stands, even if it is no known kind, so reading and writing a
    // level keeps it.
    text += "  \"GameMode\": " + std::to_string(static_cast<std::int32_t>(level.GameMode)) + ",\n";
    text += "  \"Seed\": " + std::to_string(level.Seed) + ",\n";
    text += "  \"FigureCount\": " + std::to_string(level.FigureCount) + ",\n";
    text += "  \"BackgroundColor\": " + ColorJson(level.BackgroundColor) + ",\n";
    text += "  \"WinFillColor\": " + ColorJson(level.WinFillColor) + ",\n";
    text += "  \"LevelCells\": " + ListJson(level.LevelCells, cell) + ",\n";
    text += "  \"FigureColors\": " + ListJson(level.FigureColors, ColorJson) + "\n";
    return text + "}\n";
}

void WriteLevelFile(const std::filesystem::path& path, const Level& level) {
    WriteFileAtomically(path, LevelToJson(level));
}

std::string ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes) {
    try {
        return Engine::ReadRegularFile(path, maxBytes);
    } catch (const std::runtime_error& e) {
        // Turns the reader's general error into the type that CheckLevelFile catches, with the
        // message unchanged.
        throw LevelFileError(e.what());
    }
}

// Writes the contents to a temporary file, flushes it and renames it over the target. The order
// matters: permissions and data have to be complete before the rename makes them visible. Up to
// that point each failure removes the temporary file and throws std::runtime_error, and the target
// is untouched.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    const auto fail = [&](const std::string& what) {
        // Reads errno, so it has to be called before anything else can change it.
        throw std::runtime_error("Cannot write " + path.string() + ": " + what + ": " +
                                 std::strerror(errno));
    };
    // The temporary file goes in the target's own folder because rename cannot cross file systems.
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::string temporary = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp replaces the X letters inside the string, so afterwards temporary holds the real
    // name used for unlink and rename.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        fail("cannot create a temporary file");
    const auto discard = [&](const std::string& what) {
        // close and unlink may set errno themselves; it is put back so the message names the
        // original cause.
        const int saved = errno;
        close(fd);
        unlink(temporary.c_str());
        errno = saved;
        fail(what);
    };
    // Keep the permissions of the file being replaced; a new one is world-readable.
    struct stat existing {};
    // The mask drops the file type and keeps the permission bits. Setting them is needed because
    // mkstemp creates a file that only its owner can read and write.
    const mode_t mode = stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644;
    if (fchmod(fd, mode) != 0)
        discard("cannot set permissions");
    for (std::size_t written = 0; written < contents.size();) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped. A
        // call interrupted by a signal is repeated; a result of 0 counts as failure, which
        // prevents an endless loop.
        const ssize_t n = write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            discard("cannot write the temporary file");
        written += static_cast<std::size_t>(n);
    }
    // Without this, a crash soon after the rename could leave the new name on data that never
    // reached the disk.
    if (fsync(fd) != 0)
        discard("cannot flush the temporary file");
    // discard is not used here, as it would close the descriptor a second time.
    if (close(fd) != 0) {
        unlink(temporary.c_str());
        fail("cannot close the temporary file");
    }
    // Replaces the target in one step: another process opening it finds the old contents or the
    // new, never a part.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const int saved = errno;
        unlink(temporary.c_str());
        errno = saved;
        fail("cannot replace the file");
    }
    // The rename itself must reach the disk too.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Failures here are not reported: the new file is already in place, and only the flush of the
    // folder entry is lost.
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}

} // namespace Vantor::Quiltor
