#include "play/core/SavedPlay.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Vantor::Quiltor {
namespace {

SavedPlay Sample() {
    SavedPlay play;
    play.Fingerprint = 0xdeadbeefu;
    play.ElapsedMilliseconds = 83'400;
    play.Attempts = 7;
    play.HintsUsed = 2;
    play.Slots = {{3, true, {14, 2}}, {0, false, {}}, {5, true, {0, 31}}};
    return play;
}

// A store file keeps the play of each level apart, and a cleared play is gone.
TEST(PlayStore, KeepsOnePlayPerLevelInAStoreFile) {
    TempFolder folder;
    SavedPlay other = Sample();
    other.Slots.pop_back();
    {
        Engine::SqlitePreferences store(folder / "prefs.sqlite");
        std::ostringstream said;
        PlayStore plays(store, said);
        plays.Save(4, Sample());
        plays.Save(12, other);
        plays.Save(12, other);
    }
    Engine::SqlitePreferences store(folder / "prefs.sqlite");
    std::ostringstream said;
    PlayStore plays(store, said);
    EXPECT_EQ(plays.Load(4), Sample());
    EXPECT_EQ(plays.Load(12), other);
    EXPECT_EQ(plays.Load(5), std::nullopt);
    plays.Clear(4);
    EXPECT_FALSE(plays.Has(4));
    EXPECT_EQ(plays.Load(4), std::nullopt);
    EXPECT_EQ(plays.Load(12), other);
    EXPECT_EQ(said.str(), "");
}

// A store that writes one value at a time and is cut short half way through a
// save leaves new numbers under an old checksum: that is read as damage, never
// as a play made of both.
TEST(PlayStore, AWriteCutShortIsNeverTakenForAPlay) {
    Engine::MemoryPreferences store;
    std::ostringstream said;
    PlayStore plays(store, said);
    plays.Save(1, Sample());
    SavedPlay next = Sample();
    next.Slots[1] = {1, true, {3, 3}};
    Engine::MemoryPreferences written;
    PlayStore(written, said).Save(1, next);
    // Everything but the count and checksum of the new play.
    for (const auto& [key, value] : written.Values())
        if (key != PlayStore::Key(1, "count") && key != PlayStore::Key(1, "check"))
            store.SetInt(key, value);
    EXPECT_EQ(plays.Load(1), std::nullopt);
    EXPECT_EQ(said.str(),
              "Saved play of level 1: damaged (its checksum does not match); the level starts "
              "afresh\n");
    EXPECT_FALSE(plays.Has(1));
}

// Numbers edited by hand or left by another version are refused by name.
TEST(PlayStore, DamagedNumbersAreNamed) {
    struct Case {
        const char* key;
        std::int32_t value;
        const char* fault;
        bool keepChecksum;
    };
    const Case cases[] = {
        {"count", 3, "a length of 3", false},
        {"count", 1000, "a length of 1000", false},
        {"0", 2, "version 2 is not known", true},
        {"2", -5, "a negative count", true},
        {"5", 9, "the number of figures does not match its length", true},
        {"7", 0x40, "figure 2 is unreadable", true},
        {"7", -1, "figure 2 is unreadable", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        Engine::MemoryPreferences store;
        std::ostringstream said;
        PlayStore plays(store, said);
        plays.Save(1, Sample());
        store.SetInt(PlayStore::Key(1, c.key), c.value);
        if (c.keepChecksum) {
            // Damage a checksum would not catch: one that fits the edited numbers.
            std::vector<std::int32_t> words;
            for (std::int32_t i = 0; i < store.GetInt(PlayStore::Key(1, "count")); ++i)
                words.push_back(store.GetInt(PlayStore::Key(1, std::to_string(i))));
            store.SetInt(PlayStore::Key(1, "check"), PlayStore::Checksum(1, words));
        }
        EXPECT_EQ(plays.Load(1), std::nullopt);
        EXPECT_NE(said.str().find(c.fault), std::string::npos) << said.str();
        EXPECT_FALSE(plays.Has(1));
    }
}

} // namespace
} // namespace Vantor::Quiltor
