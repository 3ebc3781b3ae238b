#pragma once

#include "engine/prefs/IPreferences.h"

#include <map>

namespace Engine {

// A store that lives as long as the object; for tests and tools.
class MemoryPreferences final : public IPreferences {
public:
    std::optional<std::int32_t> ReadInt(const std::string& key) const override;
    void SetInt(const std::string& key, std::int32_t value) override;

    // Everything written so far, by key.
    const std::map<std::string, std::int32_t>& Values() const { return values_; }

private:
    std::map<std::string, std::int32_t> values_;
};

} // namespace Engine
