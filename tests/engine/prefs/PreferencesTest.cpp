/*
 * Checks the preference stores through their interface and then the SQLite store against what can
 * happen to its file: sudden death of the process, damage, missing permissions and locks held by
 * others. A damaged file is moved aside and replaced by a fresh one, while a file that merely
 * cannot be used stays untouched and play goes on in memory. Most tests set up a file, open a
 * store on it, then look at the values, the warning text and the folder. A store is often closed
 * by an inner scope so that the next step sees the finished file.
 */
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <limits>
#include <memory>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using Engine::IPreferences;
using Engine::MemoryPreferences;
using Engine::SqlitePreferences;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Gives the whole file unchanged, or an empty string when it cannot be opened.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// store opens it.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Finds the files that were moved aside. A write-ahead log among them is left out, so that one
// damaged store counts as one copy.
std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos &&
            entry.path().extension() != ".db-wal")
            found.push_back(entry.path());
    return found;
}

// Counts line breaks, so an expected count of 1 also demands that the warning ends its line.
int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Both stores must behave alike behind the interface.
struct StoreKind {
    // Becomes the suffix of the test's name, where GoogleTest takes letters, digits and
    // underscores.
    const char* name;
    std::function<std::unique_ptr<IPreferences>(const fs::path& dir)> make;
};

class AnyStore : public testing::TestWithParam<StoreKind> {
protected:
    TempFolder dir;
};

TEST_P(AnyStore, ReadsBackWritesAndDefaultsMissingKeys) {
    auto store = GetParam().make(dir.Path());
    EXPECT_EQ(store->GetInt("levelResult1"), 0);
    EXPECT_EQ(store->GetInt("SoundIsOn", 1), 1);
    EXPECT_FALSE(store->HasKey("levelResult1"));

    // Zero is among the values because a stored 0 must differ from a missing key, which ReadInt
    // reports as no value.
    const std::int32_t extremes[] = {std::numeric_limits<std::int32_t>::min(), -1, 0,
                                     std::numeric_limits<std::int32_t>::max()};
    for (const std::int32_t value : extremes) {
        store->SetInt("value", value);
        EXPECT_EQ(store->ReadInt("value"), value);
    }
    store->SetInt("levelResult1", 2);
    store->SetInt("levelResult1", 3);
    // The second write replaced the first, and the default of 7 is ignored because the key exists.
    EXPECT_EQ(store->GetInt("levelResult1", 7), 3);
    EXPECT_TRUE(store->HasKey("levelResult1"));
    EXPECT_FALSE(store->HasKey("levelResult"));
}

TEST_P(AnyStore, KeysAreTakenLiterally) {
    auto store = GetParam().make(dir.Path());
    // Pasted into an SQL statement, this key would end the quoted text and drop the table.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    // The length is given because a plain C string would stop at the NUL and leave "a". If a store
    // cut the key there, the 7 written to "a" below would overwrite the 6.
    const std::string withNul("a\0b", 3);
    store->SetInt(hostile, 5);
    store->SetInt(withNul, 6);
    store->SetInt("a", 7);
    store->SetInt("", 8);
    EXPECT_EQ(store->GetInt(hostile), 5);
    EXPECT_EQ(store->GetInt(withNul), 6);
    EXPECT_EQ(store->GetInt("a"), 7);
    EXPECT_EQ(store->GetInt(""), 8);
    // As an SQL pattern "%" would match any of the keys above; as a literal key it is missing.
    EXPECT_EQ(store->GetInt("%"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, AnyStore,
    testing::Values(StoreKind{"Memory",
                              [](const fs::path&) -> std::unique_ptr<IPreferences> {
                                  return std::make_unique<MemoryPreferences>();
                              }},
                    StoreKind{"Sqlite",
                              [](const fs::path& dir) -> std::unique_ptr<IPreferences> {
                                  return std::make_unique<SqlitePreferences>(dir / "prefs.db");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferences, KeepsValuesAcrossReopenAndCreatesItsFolder) {
    TempFolder dir;
    // Neither "user" nor "data" exists yet, so the store has to create both folders.
    const fs::path path = dir.Path() / "user" / "data" / "prefs.db";
    {
        SqlitePreferences store(path);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("maxOpenedLevel", 12);
        store.SetInt("levelResult12", 3);
    }
    std::ostringstream warnings;
    SqlitePreferences reopened(path, warnings);
    EXPECT_EQ(reopened.GetInt("maxOpenedLevel"), 12);
    EXPECT_EQ(reopened.GetInt("levelResult12"), 3);
    EXPECT_EQ(warnings.str(), "");
}

// Reads one whole int from the pipe. A read may return fewer bytes than asked, so it goes on until
// all have arrived; it returns false at the end of the pipe or on an error.
bool ReadInt(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// A child process writes without end and reports each number through a pipe once its writes have
// returned. The parent kills it in the middle of this and then looks for every reported number in
// the file.
TEST(SqlitePreferences, EveryReturnedWriteSurvivesSigkill) {
    TempFolder dir;
    const fs::path path = dir.Path() / "prefs.db";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test runner, so each way out of this branch ends in
    // _exit, which also skips the exit handlers and buffered output inherited from the parent.
    if (child == 0) {
        close(fds[0]);
        try {
            SqlitePreferences store(path);
            for (int i = 1;; ++i) {
                store.SetInt("key" + std::to_string(i), i);
                store.SetInt("last", i);
                // Reported after both SetInt calls have returned, so a number in the pipe means
                // that its values must already survive a kill.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
                    break;
            }
        } catch (...) {
        }
        _exit(1);
    }
    // The parent gives up its own writing end; while it stayed open, the second reading loop would
    // wait forever instead of seeing the end of the pipe.
    close(fds[1]);

    std::vector<int> reported;
    int value = 0;
    while (reported.size() < 150 && ReadInt(fds[0], value))
        reported.push_back(value);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Whatever the child reported before it died has returned too.
    while (ReadInt(fds[0], value))
        reported.push_back(value);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that stopped by itself exits with 1 and fails here, since then no kill in mid-write
    // was tested.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended early";
    ASSERT_GE(reported.size(), 150u);

    std::ostringstream warnings;
    SqlitePreferences reopened(path, warnings);
    EXPECT_EQ(warnings.str(), "");
    // Keys start at 1, so the default of -1 cannot be mistaken for a written value.
    for (const int i : reported)
        ASSERT_EQ(reopened.GetInt("key" + std::to_string(i), -1), i) << "lost write " << i;
    // "last" may be ahead of the reports: the kill can land after the write returned but before
    // its number was sent.
    EXPECT_GE(reopened.GetInt("last"), reported.back());
}

// A sound SQLite file whose "preferences" table has other columns than the store uses. It counts
// as damaged too.
std::string ForeignDatabase() {
    TempFolder dir;
    const fs::path path = dir.Path() / "other.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, score REAL)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

std::string TruncatedStore() {
    TempFolder dir;
    const fs::path path = dir.Path() / "store.db";
    {
        SqlitePreferences store(path);
        for (int i = 0; i < 200; ++i)
            store.SetInt("levelResult" + std::to_string(i), i % 4);
    }
    // The file header survives the cut, but pages that it counts on are gone.
    return ReadBytes(path).substr(0, 3000);
}

// A sound file but for one page header, which only the integrity check notices;
// its report spans several lines.
std::string CorruptFreeSpace() {
    TempFolder dir;
    const fs::path path = dir.Path() / "store.db";
    {
        SqlitePreferences store(path);
        for (int i = 0; i < 3; ++i)
            store.SetInt("levelResult" + std::to_string(i), i);
    }
    std::string bytes = ReadBytes(path);
    // The header holds the page size as two bytes, high byte first: 16 and 0 give 16 * 256 = 4096.
    // Without the casts, a byte above 127 could turn negative and spoil the result.
    const std::size_t pageSize =
        static_cast<unsigned char>(bytes.at(16)) << 8 | static_cast<unsigned char>(bytes.at(17));
    // Page 2 is the table's; byte 7 of its header counts fragmented free bytes.
    bytes.at(pageSize + 7) = static_cast<char>(200);
    return bytes;
}

// SQLite's message names the broken schema entry, line break and all.
std::string BrokenSchemaEntry() {
    TempFolder dir;
    const fs::path path = dir.Path() / "schema.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // With writable_schema on, SQLite accepts a direct insert into its schema table, which gets a
    // row whose SQL text cannot be parsed.
    sqlite3_exec(db,
                 "CREATE TABLE t(x); PRAGMA writable_schema=ON; INSERT INTO sqlite_master "
                 "VALUES('table', 'bad' || char(10) || 'name', 't', 0, 'not sql')",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(path);
}

struct DamagedCase {
    const char* name;
    // A function rather than the bytes, so that the file is made when its test runs and not while
    // the tests are being registered.
    std::function<std::string()> bytes;
};

class DamagedStore : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedStore, IsMovedAsideForAFreshStoreWithOneWarningLine) {
    TempFolder dir;
    const fs::path path = dir.Path() / "prefs.db";
    const std::string bytes = GetParam().bytes();
    WriteBytes(path, bytes);

    // No stream is passed to this store, so its warning goes to stderr. The capture has to start
    // before the constructor, which opens the file and warns.
    testing::internal::CaptureStderr();
    std::string warning;
    {
        SqlitePreferences store(path);
        warning = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("levelResult1"), 0);
        store.SetInt("levelResult1", 2);
    }
    // One line even where SQLite's own report has several.
    EXPECT_EQ(CountLines(warning), 1) << warning;
    EXPECT_THAT(warning, HasSubstr(path.string()));
    EXPECT_THAT(warning, HasSubstr("damaged"));

    const auto copies = DamagedCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(ReadBytes(copies[0]) == bytes) << "the moved file differs from the damaged one";
    EXPECT_THAT(warning, HasSubstr(copies[0].string()));

    // The replacement must be an ordinary store: it opens without a warning and has the value
    // written above.
    std::ostringstream again;
    SqlitePreferences reopened(path, again);
    EXPECT_EQ(again.str(), "");
    EXPECT_EQ(reopened.GetInt("levelResult1"), 2);
}

// Fills two 4096-byte blocks from a small generator with a fixed seed, so each run tests the same
// bytes. The unsigned arithmetic wraps around by definition.
std::string Garbage() {
    std::string bytes(8192, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStore,
    testing::Values(DamagedCase{"GarbageBytes", Garbage},
                    DamagedCase{"HeaderOnly", [] { return std::string("SQLite format 3\0", 16); }},
                    DamagedCase{"TruncatedStore", TruncatedStore},
                    DamagedCase{"ForeignDatabase", ForeignDatabase},
                    DamagedCase{"CorruptFreeSpace", CorruptFreeSpace},
                    DamagedCase{"BrokenSchemaEntry", BrokenSchemaEntry}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferences, AnEmptyFileIsAFreshStoreWithoutWarning) {
    TempFolder dir;
    const fs::path path = dir.Path() / "prefs.db";
    // SQLite takes a file of zero length as a new, empty database, so nothing is damaged here and
    // nothing needs moving.
    WriteBytes(path, "");
    std::ostringstream warnings;
    SqlitePreferences store(path, warnings);
    store.SetInt("SoundIsOn", 1);
    EXPECT_EQ(store.GetInt("SoundIsOn"), 1);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
}

TEST(SqlitePreferences, AnUnusablePathFallsBackToMemory) {
    TempFolder dir;
    const fs::path path = dir.Path() / "prefs.db";
    // A folder sits where the file should be, so no database can be opened there; the last check
    // makes sure that it was not replaced.
    fs::create_directory(path);
    std::ostringstream warnings;
    SqlitePreferences store(path, warnings);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(CountLines(warnings.str()), 1);
    EXPECT_THAT(warnings.str(), HasSubstr("memory only"));
    store.SetInt("levelResult3", 1);
    EXPECT_EQ(store.GetInt("levelResult3"), 1);
    EXPECT_TRUE(fs::is_directory(path));
}

// Runs `body` in a child process for which file permissions apply: as root the
// child drops to the nobody account. The child's exit status is the result.
int RunWithoutPrivileges(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        // The order matters: once the user is changed, the process may no longer change its
        // groups. Exit codes 90 and 91 stand apart from the small numbers that the body returns.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(90);
        try {
            _exit(body());
        } catch (...) {
            _exit(91);
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A store that is not damaged but cannot be opened as usual is never replaced:
// what can be read of it is played with in memory, and the file stays as it was.
TEST(SqlitePreferences, AStoreThatCannotBeOpenedForWritingKeepsItsProgress) {
    struct Case {
        const char* what;
        // Makes the finished store unusable in one way, after its contents have been noted for
        // comparison.
        std::function<void(const fs::path& dir, const fs::path& store)> spoil;
        bool readable;
        const char* said;
    };
    const Case cases[] = {
        {"read-only file",
         [](const fs::path&, const fs::path& store) {
             fs::permissions(store, fs::perms::owner_read | fs::perms::group_read |
                                        fs::perms::others_read);
         },
         true, "cannot be written"},
        {"read-only folder",
         [](const fs::path& dir, const fs::path&) {
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
         },
         true, "cannot be written"},
        {"no read permission",
         [](const fs::path&, const fs::path& store) { fs::permissions(store, fs::perms::none); },
         false, "cannot be read"},
        {"its -wal is a folder",
         [](const fs::path&, const fs::path& store) {
             fs::create_directory(store.string() + "-wal");
         },
         true, "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        // Opened to everyone, here and for the file below, so that the child under its other
        // account is hindered by nothing but the spoiling step.
        fs::permissions(dir.Path(), fs::perms::all);
        const fs::path path = dir / "prefs.db";
        {
            SqlitePreferences store(path);
            store.SetInt("levelResult1", 3);
            store.SetInt("maxOpenedLevel", 1);
        }
        fs::permissions(path, fs::perms::all);
        const std::string before = ReadBytes(path);
        c.spoil(dir.Path(), path);
        // Failed expectations in a child would not reach the parent's test result, so each check
        // has its own exit status: 2, for example, means that levelResult1 was not 3 when
        // readable, or not 0 when unreadable.
        const int status = RunWithoutPrivileges([&] {
            std::ostringstream warnings;
            SqlitePreferences store(path, warnings);
            if (store.IsPersistent())
                return 1;
            if (store.GetInt("levelResult1") != (c.readable ? 3 : 0))
                return 2;
            store.SetInt("levelResult2", 2);
            if (store.GetInt("levelResult2") != 2)
                return 3;
            if (CountLines(warnings.str()) != 1 || warnings.str().find(c.said) == std::string::npos)
                return 4;
            return 0;
        });
        EXPECT_EQ(status, 0);
        // Access is given back first, because a parent without root rights could not read the file
        // for the comparison.
        fs::permissions(dir.Path(), fs::perms::all);
        fs::permissions(path, fs::perms::all);
        EXPECT_TRUE(ReadBytes(path) == before) << "the store was changed";
        EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    }
}

TEST(SqlitePreferences, AStoreLockedByAnotherProcessIsLeftInPlace) {
    TempFolder dir;
    const fs::path path = dir.Path() / "prefs.db";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A second connection plays the other process. The table and its row are committed before
    // BEGIN EXCLUSIVE, which then keeps other connections from reading or writing.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value INTEGER "
                           "NOT NULL) WITHOUT ROWID; INSERT INTO preferences VALUES('a', 1);"
                           "BEGIN EXCLUSIVE;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::ostringstream warnings;
    {
        SqlitePreferences store(path, warnings);
        EXPECT_FALSE(store.IsPersistent());
    }
    EXPECT_THAT(warnings.str(), HasSubstr("memory only"));
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    SqlitePreferences later(path);
    // Once the lock is gone the same file opens normally with its row, so the failed attempt
    // changed nothing in it.
    EXPECT_EQ(later.GetInt("a"), 1);
}

// A write that fails in the middle of play, here because another program holds
// the write lock past the busy timeout, must not end the game: the value is kept
// in memory with one warning, and the file keeps what it had.
TEST(SqlitePreferences, AWriteThatFailsLaterMovesTheStoreToMemory) {
    TempFolder dir;
    const fs::path path = dir.Path() / "prefs.db";
    std::ostringstream warnings;
    SqlitePreferences store(path, warnings);
    store.SetInt("levelResult1", 3);
    ASSERT_TRUE(store.IsPersistent());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Takes the write lock without changing anything, so the COMMIT below has nothing to save and
    // just releases it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NO_THROW(store.SetInt("levelResult2", 2));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(CountLines(warnings.str()), 1);
    EXPECT_THAT(warnings.str(), HasSubstr("memory only"));
    // This value was written to the file before the failure and must still be readable after the
    // move to memory.
    EXPECT_EQ(store.GetInt("levelResult1"), 3);
    EXPECT_EQ(store.GetInt("levelResult2"), 2);
    store.SetInt("levelResult3", 1);
    // Still one warning: later writes go to memory without trying the file or warning again.
    EXPECT_EQ(CountLines(warnings.str()), 1);

    SqlitePreferences reopened(path, warnings);
    EXPECT_EQ(reopened.GetInt("levelResult1"), 3);
    // ReadInt tells a missing key from a stored 0, which shows that the failed write did not reach
    // the file later.
    EXPECT_FALSE(reopened.ReadInt("levelResult2").has_value());
}

} // namespace
