/*
 * Reads, checks and writes the ordered list of authored level files and loads the levels it names.
 * Read does the parsing for both styles of caller: the checking functions take all faults from its
 * FieldReader, the loading ones throw the first. A listed name passes two gates before its file is
 * read, IsPlainLevelFileName on the text alone and then LevelPath on the resolved location.
 */
#include "levels/LevelsListFile.h"

#include "levels/LevelFile.h"
#include "levels/LevelFileJson.h"

#include <stdexcept>

namespace Vantor::Quiltor {

namespace {

using LevelFileJson::FieldReader;

std::filesystem::path ListPath(const std::filesystem::path& assets) {
    return assets / "LevelsList.json";
}

// The file of a listed level. A symlink in the folder that leads out of it is
// refused like a "../" name.
std::filesystem::path LevelPath(const std::filesystem::path& assets, const std::string& name) {
    const std::filesystem::path folder = assets / "Levels";
    const std::filesystem::path path = folder / name;
    std::error_code ec;
    const auto realFolder = std::filesystem::weakly_canonical(folder, ec);
    // weakly_canonical accepts a path whose end does not exist, so a missing level file is left
    // for the reading step to report. After an error in the first call the second is skipped, as
    // it would overwrite ec.
    const auto realFile = ec ? path : std::filesystem::weakly_canonical(path, ec);
    // For a folder /g/Levels and a link to /g/x.json this gives ../x.json, whose first part shows
    // the way out; an empty result means no relative path exists.
    const auto inside = realFile.lexically_relative(realFolder);
    if (!ec && (inside.empty() || *inside.begin() == ".."))
        throw LevelFileError(path.string() + ": leads out of the Levels folder (to " +
                             realFile.string() + ")");
    return path;
}

// Returns the sound names even when others are faulty, so a caller that needs the whole list must
// look at the reader's faults before using it.
std::vector<std::string> Read(FieldReader& reader, std::string_view text) {
    std::vector<std::string> names;
    const auto document = reader.Parse(text);
    if (!document || !reader.IsObject(*document, ""))
        return names;
    const auto* levels = reader.Array(*document, "", "Levels");
    if (!levels)
        return names;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const auto& entry = (*levels)[i];
        const std::string at = LevelFileJson::Step("/Levels", i);
        if (!entry.is_string()) {
            reader.Fault(at, "expected a file name, found " + LevelFileJson::Describe(entry));
            continue;
        }
        const auto name = entry.get<std::string>();
        if (!IsPlainLevelFileName(name)) {
            reader.Fault(at, LevelFileJson::Quote(name) +
                                 " is not a plain file name inside Levels/ (no folders, \"..\", "
                                 "separators or drive letters)");
            continue;
        }
        names.push_back(name);
    }
    return names;
}

} // namespace

bool IsPlainLevelFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    // The length 4 is given because the literal holds a NUL, at which a string_view built without
    // it would stop.
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::vector<std::string> CheckLevelsList(std::string_view text, const std::string& source) {
    FieldReader reader(source);
    Read(reader, text);
    return reader.TakeFaults();
}

std::vector<std::string> ParseLevelsList(std::string_view text, const std::string& source) {
    FieldReader reader(source);
    auto names = Read(reader, text);
    if (!reader.Faults().empty())
        throw LevelFileError(reader.Faults().front());
    return names;
}

std::vector<std::string> ReadLevelsListFile(const std::filesystem::path& path) {
    return ParseLevelsList(ReadTextFile(path), path.string());
}

std::string LevelsListToJson(const std::vector<std::string>& names) {
    std::string text = "{\n  \"Levels\": [";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i ? ",\n    " : "\n    ") + LevelFileJson::Quote(names[i]);
    return text + (names.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

void WriteLevelsListFile(const std::filesystem::path& path, const std::vector<std::string>& names) {
    // All names are checked before anything is written, so a refused one leaves the old file as it
    // was.
    for (const auto& name : names)
        if (!IsPlainLevelFileName(name))
            throw std::invalid_argument("level file name " + LevelFileJson::Quote(name) +
                                        " would leave the Levels folder");
    WriteFileAtomically(path, LevelsListToJson(names));
}

std::vector<std::shared_ptr<const Level>> LoadAuthoredLevels(const std::filesystem::path& assets) {
    std::vector<std::shared_ptr<const Level>> levels;
    // One bad level throws out of the loop and the levels already read are dropped. A name listed
    // twice is read twice, into two separate objects.
    for (const auto& name : ReadLevelsListFile(ListPath(assets)))
        levels.push_back(std::make_shared<const Level>(ReadLevelFile(LevelPath(assets, name))));
    return levels;
}

std::vector<std::string> CheckAuthoredLevels(const std::filesystem::path& assets) {
    const auto path = ListPath(assets);
    std::string text;
    try {
        text = ReadTextFile(path);
    } catch (const LevelFileError& error) {
        return {error.what()};
    }
    FieldReader reader(path.string());
    // The sound entries are checked even when others are not.
    const auto names = Read(reader, text);
    auto faults = reader.TakeFaults();
    for (const auto& name : names) {
        // Caught per name: LevelPath reports by throwing, and the levels after a refused path
        // still have to be checked.
        try {
            auto more = CheckLevelFile(LevelPath(assets, name));
            faults.insert(faults.end(), more.begin(), more.end());
        } catch (const LevelFileError& error) {
            faults.push_back(error.what());
        }
    }
    return faults;
}

} // namespace Vantor::Quiltor
