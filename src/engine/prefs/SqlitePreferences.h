#pragma once

#include "engine/prefs/IPreferences.h"

#include <filesystem>
#include <iosfwd>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The preferences store in an SQLite file. Every SetInt is its own durable
// transaction (WAL journal, a rollback journal in the browser; synchronous
// FULL), so a write that has returned survives a crash or a kill. Only a file
// proven damaged (not a database, failing the integrity check, a preferences
// table of another shape) is moved aside as "<name>.damaged-<timestamp>" for a
// fresh store, with one warning line. Any other store that cannot be opened for
// writing (a read-only folder, a journal file that cannot be made) is read and
// kept in memory; one that cannot be read at all is left untouched and play runs
// on an empty memory store; one warning line each. So does a store whose write
// fails later (a full disk, another program holding the lock): the values so far
// move to memory, one warning line says so, and play goes on. Main thread only.
class SqlitePreferences final : public IPreferences {
public:
    explicit SqlitePreferences(std::filesystem::path path);
    // Warnings go to the given stream instead of stderr.
    SqlitePreferences(std::filesystem::path path, std::ostream& warnings);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::optional<std::int32_t> ReadInt(const std::string& key) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    // One transaction for all of them.
    void SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) override;

    const std::filesystem::path& Path() const { return path_; }
    // False when the file could not be used and values live only in memory.
    bool IsPersistent() const { return persistent_; }

private:
    void Open(std::ostream& warnings);
    // The step's result code, SQLITE_DONE when the write was committed.
    int Write(const std::string& key, std::int32_t value);
    void OpenInMemory();
    void Close();

    std::filesystem::path path_;
    std::ostream* warnings_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace Engine
