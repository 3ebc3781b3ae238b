#pragma once

#include "engine/prefs/IPreferences.h"
#include "levels/Level.h"
#include "play/core/LevelResultGrade.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vantor::Quiltor {

// The catalogue of levels and the keeper of progress. Each authored level is
// followed by two generated ones until the authored levels run out; then only
// generated levels follow. Grades and the highest solved level id live in the
// preferences store. Level ids are 1-based, indexes 0-based.
class LevelsList {
public:
    // The level the play scene starts; lives for the whole run, starts at 1.
    static inline std::int32_t CurrentLevelId = 1;

    static constexpr std::int32_t RandomLevelsCount = 1000;
    static constexpr const char* MaxOpenedLevelKey = "maxOpenedLevel";
    // "levelResult" followed by the level id.
    static std::string LevelResultKey(std::int32_t levelId);

    // The store must outlive the list.
    LevelsList(std::vector<std::shared_ptr<const Level>> levels, Engine::IPreferences& preferences);

    // The list of an assets folder (LevelsList.json and Levels/); throws
    // LevelFileError with the first fault of the list or of a level.
    static LevelsList Load(const std::filesystem::path& assets, Engine::IPreferences& preferences);

    const std::vector<std::shared_ptr<const Level>>& Levels() const { return levels_; }
    std::int32_t randomLevelsCount() const { return RandomLevelsCount; }
    std::int32_t Count() const;

    // The level at a 0-based index, authored or generated; a generated one is made
    // afresh on every call. Indexes past Count still give generated levels; a
    // negative index throws std::out_of_range.
    std::shared_ptr<const Level> Item(std::int32_t levelIndex) const;
    std::shared_ptr<const Level> operator[](std::int32_t levelIndex) const {
        return Item(levelIndex);
    }

    bool IsLevelOpened(std::int32_t levelId) const;
    // Keeps the better grade and raises the highest solved id; throws
    // std::invalid_argument for an id outside 1..Count.
    void SetResult(std::int32_t levelId, LevelResultGrade resultGrade);
    // 0 (no member) when nothing is stored or the id is outside 1..Count.
    LevelResultGrade GetResult(std::int32_t levelId) const;
    std::int32_t GetMaxOpenedLevel() const { return GetMaxOpenedLevel(preferences_); }
    // Needs no list, only the store.
    static std::int32_t GetMaxOpenedLevel(const Engine::IPreferences& preferences);

private:
    static std::shared_ptr<const Level> GenerateLevel(std::int32_t generatedIndex);

    std::vector<std::shared_ptr<const Level>> levels_;
    Engine::IPreferences& preferences_;
};

} // namespace Vantor::Quiltor
