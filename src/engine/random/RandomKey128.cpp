#include "engine/random/RandomKey128.h"

#include <random>

namespace Engine {

RandomKey128 RandomKey128::New() {
    // One device per process; keys are drawn rarely (a few dozen per level).
    static std::random_device device;
    const auto word = [] {
        return (static_cast<std::uint64_t>(device()) << 32) | static_cast<std::uint32_t>(device());
    };
    RandomKey128 key;
    key.High = word();
    key.Low = word();
    return key;
}

} // namespace Engine
