#pragma once

#include "levels/Level.h"

namespace Vantor::Quiltor::Bench {

// The id of the first generated level of that kind whose board is side x side,
// or -1 when none of the first 5000 is.
inline int GeneratedLevelId(GameMode mode, int side) {
    for (int index = 0; index < 5000; ++index) {
        Level level;
        level.BuildRandom(index);
        if (EffectiveGameMode(level.GameMode) == mode && level.SizeX == side && level.SizeY == side)
            return index + 1;
    }
    return -1;
}

} // namespace Vantor::Quiltor::Bench
