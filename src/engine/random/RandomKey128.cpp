#include "engine/random/RandomKey128.h"

#include <random>

namespace Engine {

namespace {

// The device seeds a generator once per thread: reading the device for every key
// cost microseconds apiece (a level's win fill draws one per cell).
std::mt19937_64 SeededGenerator() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(),
                       device(), device(), device(), device()};
    return std::mt19937_64(seed);
}

} // namespace

RandomKey128 RandomKey128::New() {
    thread_local std::mt19937_64 generator = SeededGenerator();
    RandomKey128 key;
    key.High = generator();
    key.Low = generator();
    return key;
}

} // namespace Engine
