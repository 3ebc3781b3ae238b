// The preferences store file: whatever bytes it holds, the store opens (moving
// a damaged file aside), reads, and keeps what is written to it.
#include "engine/prefs/SqlitePreferences.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The store's own warnings are printed after the message, so a failed run shows what the store
// said.
[[noreturn]] void Broken(const char* what, const std::string& warnings = "") {
    std::fprintf(stderr, "fuzz_preferences_store: %s\n%s", what, warnings.c_str());
    std::abort();
}

const fs::path& Folder() {
    // Never destroyed, so the handler at exit can still remove it.
    static const fs::path* folder = [] {
        // mkdtemp writes the chosen letters over the X's in place, so it needs a writable string
        // rather than a literal.
        std::string name = (fs::temp_directory_path() / "quiltor-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(name.data()))
            Broken("no temporary folder");
        return new fs::path(name);
    }();
    // The static makes the handler register once per process, and the error code keeps a failed
    // removal from throwing during exit.
    static const bool cleanup = std::atexit([] {
                                    std::error_code ec;
                                    fs::remove_all(*folder, ec);
                                }) == 0;
    (void)cleanup;
    return *folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    // Whatever an earlier input left beside the store goes too, so each run depends on its own
    // bytes alone.
    for (const auto& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
    const fs::path path = folder / "prefs.db";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the store opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::ostringstream warnings;
    bool persistent = false;
    {
        Engine::SqlitePreferences store(path, warnings);
        persistent = store.IsPersistent();
        for (const char* key : {"maxOpenedLevel", "sound", "Level1", ""})
            store.ReadInt(key);
        store.SetInt("maxOpenedLevel", 7);
        if (store.ReadInt("maxOpenedLevel") != 7)
            Broken("a value written reads back otherwise");
    }
    // Passes for no text or for one line ending in its newline: "abc\n" finds 3, and 3 + 1 is the
    // size 4. Text without a newline gives 0 and fails.
    if (warnings.str().find('\n') + 1 != warnings.str().size() && !warnings.str().empty())
        Broken("more than one warning line", warnings.str());
    // The store above is closed by the end of its block, so this one must read the value from the
    // file.
    if (persistent) {
        std::ostringstream again;
        Engine::SqlitePreferences store(path, again);
        if (store.ReadInt("maxOpenedLevel") != 7)
            Broken("a value written is lost after reopening");
    }
    return 0;
}
