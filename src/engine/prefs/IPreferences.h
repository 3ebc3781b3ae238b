#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

// The player's persistent key-value store: 32-bit integers by string key.
class IPreferences {
public:
    virtual ~IPreferences() = default;

    // The stored value, or nothing when the key was never written.
    virtual std::optional<std::int32_t> ReadInt(const std::string& key) const = 0;
    // Stores the value; when this returns the write is committed.
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;

    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const {
        return ReadInt(key).value_or(defaultValue);
    }
    bool HasKey(const std::string& key) const { return ReadInt(key).has_value(); }
};

} // namespace Engine
