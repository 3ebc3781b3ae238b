#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// The player's persistent key-value store: 32-bit integers by string key.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    // The stored value, or nothing when the key was never written.
    virtual std::optional<std::int32_t> ReadInt(const std::string& key) const = 0;
    // Stores the value; when this returns the write is committed.
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    // Stores all the values as one write: after a crash or a kill either all of
    // them are there or none. This default writes them one by one, for stores
    // that cannot be cut short half way (one in memory).
    virtual void SetInts(const std::vector<std::pair<std::string, std::int32_t>>& values) {
        for (const auto& [key, value] : values)
            SetInt(key, value);
    }

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const {
        return ReadInt(key).value_or(defaultValue);
    }
    bool HasKey(const std::string& key) const { return ReadInt(key).has_value(); }
};

} // namespace Engine
