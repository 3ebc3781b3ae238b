#pragma once

#include <cstdint>

namespace Vantor::Quiltor {

// Stars of a solved level. The stored value 0 means no result; it has no member.
enum class LevelResultGrade : std::int32_t {
    Good = 1,
    Excellent = 2,
    Perfect = 3,
};

} // namespace Vantor::Quiltor
