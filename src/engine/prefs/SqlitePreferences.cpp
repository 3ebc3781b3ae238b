#include "engine/prefs/SqlitePreferences.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <ctime>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Why a file could not be taken as the store.
struct OpenFailure {
    std::string reason;
    // Locked by someone else: the file is fine and must be left where it is.
    bool busy = false;
    // Proven damaged: not a database, failing the integrity check, or a
    // preferences table of another shape. Only such a file is moved aside.
    bool damaged = false;
};

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite's texts may span lines and quote names out of the file itself; a
// warning is one line.
std::string OneLine(const std::string& text) {
    std::string line;
    for (const char c : text)
        if (c == '\n')
            line += "; ";
        else
            line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    return line;
}

std::string Describe(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return OneLine(message ? message : sqlite3_errstr(code));
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sqlite3_stricmp(a.c_str(), b.c_str()) == 0;
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path FreeDamagedName(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + Timestamp();
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
        candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Moves the file and its journal companions aside; the companions belong to the
// damaged file and would otherwise be replayed into the fresh one.
bool MoveAside(const fs::path& path, fs::path& movedTo, std::string& error) {
    std::error_code ec;
    const auto status = fs::symlink_status(path, ec);
    if (!fs::is_regular_file(status) && !fs::is_symlink(status)) {
        error = "it is not a regular file";
        return false;
    }
    movedTo = FreeDamagedName(path);
    fs::rename(path, movedTo, ec);
    if (ec) {
        error = "cannot move it aside: " + ec.message();
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = path.string() + suffix;
        if (fs::exists(fs::symlink_status(companion, ec)))
            fs::rename(companion, movedTo.string() + suffix, ec);
    }
    return true;
}

} // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path path)
    : SqlitePreferences(std::move(path), std::cerr) {}

SqlitePreferences::SqlitePreferences(std::filesystem::path path, std::ostream& warnings)
    : path_(std::move(path)), warnings_(&warnings) {
    Open(warnings);
}

SqlitePreferences::~SqlitePreferences() {
    Close();
}

void SqlitePreferences::Close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    select_ = nullptr;
    upsert_ = nullptr;
    db_ = nullptr;
}

namespace {

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs a pragma that answers with one text row and returns that row.
int PragmaText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// Opens the store at target and checks it end to end; on failure db is closed.
std::optional<OpenFailure> TryOpen(const std::string& target, sqlite3*& db, sqlite3_stmt*& select,
                                   sqlite3_stmt*& upsert) {
    const auto fail = [&](int code) {
        OpenFailure failure{Describe(db, code), IsBusy(code), IsDamage(code)};
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        select = upsert = nullptr;
        db = nullptr;
        return failure;
    };
    int code =
        sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK)
        return fail(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // Everything is checked before anything is written, so a file that is not
    // ours is moved aside exactly as it was found.
    std::string answer;
    if ((code = PragmaText(db, "PRAGMA quick_check", answer)) != SQLITE_OK)
        return fail(code);
    if (answer != "ok") {
        OpenFailure failure = fail(SQLITE_OK);
        failure.reason = "integrity check failed: " + OneLine(answer);
        failure.damaged = true;
        return failure;
    }
    // Every write would fail later, in the middle of play.
    if (sqlite3_db_readonly(db, "main") == 1) {
        OpenFailure failure = fail(SQLITE_OK);
        failure.reason = "it cannot be written";
        return failure;
    }
    const auto prepareStatements = [&] {
        // A table of that name with other columns fails here: not our store.
        int result = sqlite3_prepare_v3(db, "SELECT value FROM preferences WHERE key = ?1", -1,
                                        SQLITE_PREPARE_PERSISTENT, &select, nullptr);
        if (result == SQLITE_OK)
            result = sqlite3_prepare_v3(db,
                                        "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                        -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        return result;
    };
    if ((code = PragmaText(db, "SELECT count(*) FROM sqlite_master WHERE name = 'preferences'",
                           answer)) != SQLITE_OK)
        return fail(code);
    const bool hasTable = answer != "0";
    if (hasTable && (code = prepareStatements()) != SQLITE_OK) {
        OpenFailure failure = fail(code);
        failure.damaged = failure.damaged || (code & 0xff) == SQLITE_ERROR;
        return failure;
    }

#ifdef __EMSCRIPTEN__
    // The browser's file system has no shared memory for a WAL index; a
    // rollback journal commits as atomically there.
    const std::string journal = "DELETE";
#else
    const std::string journal = "WAL";
#endif
    if ((code = PragmaText(db, ("PRAGMA journal_mode=" + journal).c_str(), answer)) != SQLITE_OK)
        return fail(code);
    if (!EqualsIgnoringCase(answer, journal) && answer != "memory") {
        OpenFailure failure = fail(SQLITE_OK);
        failure.reason =
            "the " + journal + " journal cannot be enabled (journal mode " + answer + ")";
        return failure;
    }
    // fullfsync matters on macOS, where a plain fsync does not reach the platter.
    if ((code = Exec(db, "PRAGMA synchronous=FULL; PRAGMA fullfsync=ON")) != SQLITE_OK)
        return fail(code);
    if (!hasTable) {
        code = Exec(db, "CREATE TABLE preferences("
                        "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
        if (code != SQLITE_OK || (code = prepareStatements()) != SQLITE_OK)
            return fail(code);
    }
    return std::nullopt;
}

// SQLite's URI form of a path, for opening it with parameters.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789abcdef";
            uri += '%';
            uri += hex[static_cast<unsigned char>(c) >> 4];
            uri += hex[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Copies the integer values of the store at `path` through `upsert`: the number
// copied (0 when the file holds no store of ours), nullopt when the file cannot
// be read at all. A store whose journal files cannot be made or opened (a folder
// without write permission, a "-wal" that is a folder) is read as it lies on disk.
std::optional<int> CopyValues(const std::string& path, sqlite3_stmt* upsert) {
    for (const std::string& target : {FileUri(path), FileUri(path) + "?immutable=1"}) {
        sqlite3* source = nullptr;
        sqlite3_stmt* rows = nullptr;
        const auto done = [&] {
            sqlite3_finalize(rows);
            sqlite3_close(source);
        };
        if (sqlite3_open_v2(target.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                            nullptr) != SQLITE_OK) {
            done();
            continue;
        }
        int code =
            sqlite3_prepare_v2(source, "SELECT key, value FROM preferences", -1, &rows, nullptr);
        if (code != SQLITE_OK) {
            // Readable, but without our table: nothing to copy.
            const bool readable = (code & 0xff) == SQLITE_ERROR;
            done();
            if (readable)
                return 0;
            continue;
        }
        int copied = 0;
        while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
            const sqlite3_int64 value = sqlite3_column_int64(rows, 1);
            if (sqlite3_column_type(rows, 1) != SQLITE_INTEGER ||
                value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max())
                continue;
            const void* key = sqlite3_column_text(rows, 0);
            sqlite3_reset(upsert);
            sqlite3_bind_text(upsert, 1, static_cast<const char*>(key),
                              sqlite3_column_bytes(rows, 0), SQLITE_TRANSIENT);
            sqlite3_bind_int(upsert, 2, static_cast<int>(value));
            if (sqlite3_step(upsert) == SQLITE_DONE)
                ++copied;
        }
        sqlite3_reset(upsert);
        done();
        if (code == SQLITE_DONE)
            return copied;
    }
    return std::nullopt;
}

} // namespace

void SqlitePreferences::Open(std::ostream& warnings) {
    const std::string name = path_.string();
    const auto inMemory = [&](const std::string& why) {
        warnings << "Preferences store " << name << " cannot be used (" << why
                 << "); progress is kept in memory only for this run\n";
        OpenInMemory();
    };

    std::error_code ec;
    if (path_.has_parent_path())
        fs::create_directories(path_.parent_path(), ec);
    auto failure = TryOpen(name, db_, select_, upsert_);
    if (!failure) {
        persistent_ = true;
        return;
    }
    if (failure->busy)
        return inMemory(failure->reason);
    if (!failure->damaged) {
        // Sound as far as anyone can tell: the file stays exactly as it is, and
        // what can be read of it plays on in memory.
        OpenInMemory();
        if (const auto copied = CopyValues(name, upsert_))
            warnings << "Preferences store " << name << " cannot be written (" << failure->reason
                     << "); its " << *copied
                     << " values are read and progress is kept in memory only for this run\n";
        else
            warnings << "Preferences store " << name << " cannot be read (" << failure->reason
                     << "); it is left as it is and progress is kept in memory only for this "
                        "run\n";
        return;
    }

    fs::path movedTo;
    std::string moveError;
    if (!MoveAside(path_, movedTo, moveError))
        return inMemory(failure->reason + "; " + moveError);
    if (auto fresh = TryOpen(name, db_, select_, upsert_))
        return inMemory(failure->reason + "; moved it to " + movedTo.string() +
                        " but a fresh store fails too: " + fresh->reason);
    persistent_ = true;
    warnings << "Preferences store " << name << " is damaged (" << failure->reason
             << "); moved it to " << movedTo.string() << " and started a fresh store\n";
}

void SqlitePreferences::OpenInMemory() {
    persistent_ = false;
    if (auto failure = TryOpen(":memory:", db_, select_, upsert_))
        throw std::runtime_error("Preferences store: cannot open an in-memory store: " +
                                 failure->reason);
}

std::optional<std::int32_t> SqlitePreferences::ReadInt(const std::string& key) const {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(select_);
    std::optional<std::int32_t> result;
    if (code == SQLITE_ROW) {
        // A value someone edited into something else reads as missing.
        const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER &&
            value >= std::numeric_limits<std::int32_t>::min() &&
            value <= std::numeric_limits<std::int32_t>::max())
            result = static_cast<std::int32_t>(value);
    } else if (code != SQLITE_DONE) {
        const std::string error = Describe(db_, code);
        sqlite3_reset(select_);
        throw std::runtime_error("Preferences store " + path_.string() + ": cannot read " + key +
                                 ": " + error);
    }
    sqlite3_reset(select_);
    return result;
}

int SqlitePreferences::Write(const std::string& key, std::int32_t value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    const int code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return code;
}

void SqlitePreferences::SetInt(const std::string& key, std::int32_t value) {
    const int code = Write(key, value);
    if (code == SQLITE_DONE) {
#ifdef __EMSCRIPTEN__
        // The page keeps the file in IndexedDB: copy it there after each write.
        if (persistent_)
            EM_ASM({
                if (Module.quiltorPersist)
                    Module.quiltorPersist();
            });
#endif
        return;
    }
    const std::string error = Describe(db_, code);
    if (!persistent_)
        throw std::runtime_error("Preferences store: cannot write " + key + " in memory: " + error);
    // Nothing in play can do better than go on: keep what the file had and
    // everything from here on in memory, and say so once.
    Close();
    OpenInMemory();
    const int copied = CopyValues(path_.string(), upsert_).value_or(0);
    *warnings_ << "Preferences store " << path_.string() << " cannot be written (" << error
               << "); its " << copied
               << " values are read and progress is kept in memory only for this run\n";
    if (const int again = Write(key, value); again != SQLITE_DONE)
        throw std::runtime_error("Preferences store: cannot write " + key +
                                 " in memory: " + Describe(db_, again));
}

void SqlitePreferences::SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
    int code = Exec(db_, "BEGIN IMMEDIATE");
    for (std::size_t i = 0; code == SQLITE_OK && i < values.size(); ++i)
        if (const int written = Write(values[i].first, values[i].second); written != SQLITE_DONE)
            code = written;
    if (code == SQLITE_OK)
        code = Exec(db_, "COMMIT");
    if (code == SQLITE_OK)
        return;
    // Whatever went wrong, nothing of it was committed. The single writes know
    // how to go on when the file cannot be written.
    Exec(db_, "ROLLBACK");
    for (const auto& [key, value] : values)
        SetInt(key, value);
}

} // namespace Engine
