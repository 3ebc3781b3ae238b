/*
 * Writes a play to the preferences store as a run of 32-bit numbers and reads it back only after
 * checking it. Save packs each slot into one word, puts a six-word header before them, and hands
 * numbers, count and checksum to the store in one call. Load goes the other way: it tests the
 * length, then that all the numbers are present, then the checksum, and only then gives them
 * meaning. The same hash serves the checksum and the fingerprint that ties a play to its board.
 */
#include "play/core/SavedPlay.h"

#include "engine/prefs/IPreferences.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IGameBoard.h"

#include <ostream>
#include <utility>

namespace Vantor::Quiltor {

namespace {

// FNV-1a over 32-bit words.
class Hash {
public:
    // Feeds the word in as four bytes, lowest first, taken by shifts, so the value does not depend
    // on the machine's byte order. Order matters: the same words added in another sequence are
    // meant to give another value.
    void Add(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ ^= (word >> shift) & 0xffu;
            value_ *= 16777619u;
        }
    }
    void Add(std::int32_t word) { Add(static_cast<std::uint32_t>(word)); }
    std::uint32_t Value() const { return value_; }

private:
    std::uint32_t value_ = 2166136261u;
};

constexpr std::int32_t Version = 1;
// Version, fingerprint, time, attempts, hints, slot count.
constexpr std::size_t HeaderWords = 6;
// More than any pool holds; a count beyond it is damage, not a level.
constexpr std::int32_t MaxSlots = 64;
// Anchors are packed into 8 bits per axis, so 0 to 255 fit. The 0xff masks and shifts in PackSlot
// and UnpackSlot are written for this width and must change with it.
constexpr int CoordinateBits = 8;
constexpr std::int32_t CoordinateLimit = 1 << CoordinateBits;

// Bits 0-3 hold the turns, bit 4 the placed flag, bits 8-15 the anchor's X and bits 16-23 its Y.
// Turns 3, placed at (2, 5), gives 0x50213. The masks would silently cut larger values, which is
// why Save checks the ranges first.
std::int32_t PackSlot(const SavedPlay::Slot& slot) {
    return (slot.Turns & 0xf) | (slot.Placed ? 0x10 : 0) | ((slot.Anchor.X & 0xff) << 8) |
           ((slot.Anchor.Y & 0xff) << 16);
}

// The mask covers bits 5-7 and 24-31, which PackSlot leaves at zero; a word with one of them set
// was not made by it.
std::optional<SavedPlay::Slot> UnpackSlot(std::int32_t word) {
    if ((static_cast<std::uint32_t>(word) & 0xff0000e0u) != 0)
        return std::nullopt;
    SavedPlay::Slot slot;
    slot.Turns = word & 0xf;
    slot.Placed = (word & 0x10) != 0;
    slot.Anchor = {(word >> 8) & 0xff, (word >> 16) & 0xff};
    return slot;
}

// The order here is the stored format: Load reads these words by position, 0 to 5, and slots from
// HeaderWords on. A change of order or meaning needs a new Version.
std::vector<std::int32_t> Words(const SavedPlay& play) {
    std::vector<std::int32_t> words{Version,
                                    static_cast<std::int32_t>(play.Fingerprint),
                                    play.ElapsedMilliseconds,
                                    play.Attempts,
                                    play.HintsUsed,
                                    static_cast<std::int32_t>(play.Slots.size())};
    for (const SavedPlay::Slot& slot : play.Slots)
        words.push_back(PackSlot(slot));
    return words;
}

} // namespace

std::uint32_t LevelFingerprint(const IGameBoard& board,
                               const std::vector<FigurePoolElement>& pool) {
    Hash hash;
    hash.Add(board.SizeX());
    hash.Add(board.SizeY());
    for (int x = 0; x < board.SizeX(); ++x)
        for (int y = 0; y < board.SizeY(); ++y) {
            const CellPtr cell = board.Item(x, y);
            // One number per cell from three flags: an active, inverse cell that is no wall adds 1
            // + 4 = 5.
            hash.Add((cell->IsActive() ? 1 : 0) | (cell->IsWall() ? 2 : 0) |
                     (cell->IsInverse() ? 4 : 0));
        }
    hash.Add(static_cast<std::int32_t>(pool.size()));
    for (const FigurePoolElement& element : pool) {
        const IFigure& figure = *element.Figure();
        hash.Add(static_cast<std::int32_t>(figure.RotationAngle()));
        // The element count goes in before the positions, so where one figure ends and the next
        // begins is part of the value too.
        hash.Add(static_cast<std::int32_t>(figure.FigureElements().size()));
        for (const FigureElementPtr& e : figure.FigureElements()) {
            hash.Add(e->LocalPosition().X);
            hash.Add(e->LocalPosition().Y);
        }
    }
    return hash.Value();
}

// The level id and the length are hashed ahead of the numbers, so the same numbers copied under
// another level's keys do not pass as that level's play.
std::int32_t PlayStore::Checksum(std::int32_t levelId, const std::vector<std::int32_t>& words) {
    Hash hash;
    hash.Add(levelId);
    hash.Add(static_cast<std::int32_t>(words.size()));
    for (const std::int32_t word : words)
        hash.Add(word);
    return static_cast<std::int32_t>(hash.Value());
}

PlayStore::PlayStore(Engine::IPreferences& preferences, std::ostream& warnings)
    : preferences_(preferences), warnings_(warnings) {}

std::string PlayStore::Key(std::int32_t levelId, const std::string& part) {
    return "play" + std::to_string(levelId) + "." + part;
}

void PlayStore::Save(std::int32_t levelId, const SavedPlay& play) {
    // All slots are checked before anything is written, so a play refused here leaves the one
    // already in the store as it was.
    for (const SavedPlay::Slot& slot : play.Slots)
        if (slot.Turns < 0 || slot.Turns > 0xf || slot.Anchor.X < 0 || slot.Anchor.Y < 0 ||
            slot.Anchor.X >= CoordinateLimit || slot.Anchor.Y >= CoordinateLimit)
            return Warn(levelId, "a figure's place cannot be written; it is not kept");
    const std::vector<std::int32_t> words = Words(play);
    std::vector<std::pair<std::string, std::int32_t>> values;
    values.reserve(words.size() + 2);
    for (std::size_t i = 0; i < words.size(); ++i)
        values.emplace_back(Key(levelId, std::to_string(i)), words[i]);
    // Count and checksum last: a store that writes one by one is then read back
    // as the old play or as damage, never as a new play with old parts.
    values.emplace_back(Key(levelId, "count"), static_cast<std::int32_t>(words.size()));
    values.emplace_back(Key(levelId, "check"), Checksum(levelId, words));
    preferences_.SetInts(values);
}

void PlayStore::Clear(std::int32_t levelId) {
    // Zeroing the count is enough for Has and Load to see no play; the numbered words stay behind
    // until a later Save writes over them. With no play kept, the store is not touched.
    if (Has(levelId))
        preferences_.SetInts({{Key(levelId, "count"), 0}, {Key(levelId, "check"), 0}});
}

bool PlayStore::Has(std::int32_t levelId) const {
    return preferences_.GetInt(Key(levelId, "count"), 0) != 0;
}

void PlayStore::Warn(std::int32_t levelId, const std::string& fault) {
    warnings_ << "Saved play of level " << levelId << ": " << fault
              << "; the level starts afresh\n";
}

std::optional<SavedPlay> PlayStore::Load(std::int32_t levelId) {
    const std::int32_t count = preferences_.GetInt(Key(levelId, "count"), 0);
    if (count == 0)
        return std::nullopt;
    // Clearing the play along with the warning means the same damage is reported once, not at
    // every later Load.
    const auto damaged = [&](const std::string& fault) {
        Warn(levelId, "damaged (" + fault + ")");
        Clear(levelId);
        return std::nullopt;
    };
    // Accepts 6 to 70 words. The bound is tested before the loop, so a damaged count cannot set
    // off a huge number of reads.
    if (count < static_cast<std::int32_t>(HeaderWords) ||
        count > static_cast<std::int32_t>(HeaderWords) + MaxSlots)
        return damaged("a length of " + std::to_string(count));
    std::vector<std::int32_t> words;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto word = preferences_.ReadInt(Key(levelId, std::to_string(i)));
        if (!word)
            return damaged("number " + std::to_string(i) + " is missing");
        words.push_back(*word);
    }
    // A checksum that was never stored comes back empty, which equals no number, so it is refused
    // here as well.
    if (preferences_.ReadInt(Key(levelId, "check")) != Checksum(levelId, words))
        return damaged("its checksum does not match");
    if (words[0] != Version)
        return damaged("version " + std::to_string(words[0]) + " is not known");
    SavedPlay play;
    play.Fingerprint = static_cast<std::uint32_t>(words[1]);
    play.ElapsedMilliseconds = words[2];
    play.Attempts = words[3];
    play.HintsUsed = words[4];
    if (play.ElapsedMilliseconds < 0 || play.Attempts < 0 || play.HintsUsed < 0)
        return damaged("a negative count");
    // The slot count is stored apart from the length and both must agree: 9 words leave room for
    // exactly 3 slots.
    if (words[5] != count - static_cast<std::int32_t>(HeaderWords))
        return damaged("the number of figures does not match its length");
    for (std::size_t i = HeaderWords; i < words.size(); ++i) {
        const auto slot = UnpackSlot(words[i]);
        if (!slot)
            return damaged("figure " + std::to_string(i - HeaderWords + 1) + " is unreadable");
        play.Slots.push_back(*slot);
    }
    return play;
}

} // namespace Vantor::Quiltor
