#pragma once

#include "model/FigurePoolElement.h"
#include "model/Position.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class IPreferences;
}

namespace Vantor::Quiltor {

class IGameBoard;

// A level in play, as much of it as lays it out again: each pool slot's turns
// and place, the time, the drops and the hints.
struct SavedPlay {
    struct Slot {
        // Presses of the counter-clockwise control since the level was built,
        // the opening shuffle's included, modulo a full turn.
        int Turns = 0;
        bool Placed = false;
        // The anchor's cell when placed.
        Position Anchor;
        bool operator==(const Slot&) const = default;
    };
    // The level as built, so a play is never laid onto another board.
    std::uint32_t Fingerprint = 0;
    std::int32_t ElapsedMilliseconds = 0;
    std::int32_t Attempts = 0;
    std::int32_t HintsUsed = 0;
    std::vector<Slot> Slots;

    bool operator==(const SavedPlay&) const = default;
};

// What identifies a built level: the kind of each cell and every figure's
// element positions as built, before any turn. A level file that
// changed, or a builder that grows another board, gives another value.
std::uint32_t LevelFingerprint(const IGameBoard& board, const std::vector<FigurePoolElement>& pool);

// The saved plays, one per level, in the preferences store. A play is a run of
// numbers under "play<id>.<n>", followed by "play<id>.count" and a checksum
// "play<id>.check", all in one write of the store: a kill in the middle leaves
// the play before it or the play after it, and a store that cannot write them
// together still never hands back a mix, since the checksum no longer fits.
class PlayStore {
public:
    // Both must outlive the store; lines about damaged plays go to `warnings`.
    PlayStore(Engine::IPreferences& preferences, std::ostream& warnings);

    void Save(std::int32_t levelId, const SavedPlay& play);
    // Nothing when the level has no play kept. A play that is damaged is
    // cleared, with one line naming the level and the fault.
    std::optional<SavedPlay> Load(std::int32_t levelId);
    void Clear(std::int32_t levelId);
    bool Has(std::int32_t levelId) const;

    // One line about `levelId`'s play, for faults found by the caller.
    void Warn(std::int32_t levelId, const std::string& fault);

    static std::string Key(std::int32_t levelId, const std::string& part);
    // The checksum kept with a play's numbers.
    static std::int32_t Checksum(std::int32_t levelId, const std::vector<std::int32_t>& words);

private:
    Engine::IPreferences& preferences_;
    std::ostream& warnings_;
};

} // namespace Vantor::Quiltor
