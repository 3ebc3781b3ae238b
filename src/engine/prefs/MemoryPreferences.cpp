/*
 * Keeps preferences in a map for the object's lifetime; reads use find, so asking for a missing
 * key never inserts it.
 */
#include "engine/prefs/MemoryPreferences.h"

namespace Engine {

std::optional<std::int32_t> MemoryPreferences::ReadInt(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void MemoryPreferences::SetInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
}

} // namespace Engine
