// The level list text: the check and the parse agree, and every name taken
// stays inside the Levels folder.
#include "levels/LevelFile.h"
#include "levels/LevelsListFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Vantor::Quiltor;

namespace {

// Aborting is how a broken rule reaches the fuzzer: it counts as a crash and the input is kept.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz_levels_list: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto faults = CheckLevelsList(text, "LevelsList.json");
    for (const auto& fault : faults)
        if (fault.find('\n') != std::string::npos)
            Broken("a fault takes more than one line");

    std::vector<std::string> names;
    // Only LevelFileError is an accepted refusal; another exception type escapes and ends the run
    // as a failure.
    try {
        names = ParseLevelsList(text, "LevelsList.json");
    } catch (const LevelFileError&) {
        if (faults.empty())
            Broken("the parse refuses a list the check accepts");
        return 0;
    }
    if (!faults.empty())
        Broken("the parse accepts a list the check refuses");
    for (const auto& name : names) {
        // A name such as "a/b.json" has a parent path and "/b.json" is absolute, so either fails
        // here even if IsPlainLevelFileName let it through.
        const std::filesystem::path path(name);
        if (!IsPlainLevelFileName(name) || path.has_parent_path() || path.is_absolute())
            Broken("a name leaves the Levels folder");
    }
    // Order and duplicates count too, since the vectors are compared entry by entry.
    if (ParseLevelsList(LevelsListToJson(names), "LevelsList.json") != names)
        Broken("a written list reads back changed");
    return 0;
}
