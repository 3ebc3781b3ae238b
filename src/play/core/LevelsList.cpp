/*
 * Maps level indexes to authored or generated levels and keeps the grades in the preferences
 * store. Nothing about progress is cached here: every question about a grade or the highest solved
 * id reads the store again. SetResult is the one writer.
 */
#include "play/core/LevelsList.h"

#include "levels/LevelsListFile.h"

#include <stdexcept>

namespace Vantor::Quiltor {

std::string LevelsList::LevelResultKey(std::int32_t levelId) {
    return "levelResult" + std::to_string(levelId);
}

LevelsList::LevelsList(std::vector<std::shared_ptr<const Level>> levels,
                       Engine::IPreferences& preferences)
    : levels_(std::move(levels)), preferences_(preferences) {
    for (const auto& level : levels_)
        if (!level)
            throw std::invalid_argument("levels must not contain an empty entry");
}

LevelsList LevelsList::Load(const std::filesystem::path& assets,
                            Engine::IPreferences& preferences) {
    return LevelsList(LoadAuthoredLevels(assets), preferences);
}

std::int32_t LevelsList::Count() const {
    return static_cast<std::int32_t>(levels_.size()) + RandomLevelsCount;
}

// With 2 authored levels, indexes 0 and 3 give authored levels 0 and 1, while 1, 2, 4 and 5 give
// generated 0, 1, 2 and 3. From index 6 on, the authored count is subtracted, so 6 gives generated
// 4 and the numbering runs on without a gap.
std::shared_ptr<const Level> LevelsList::Item(std::int32_t levelIndex) const {
    if (levelIndex < 0)
        throw std::out_of_range("levelIndex must be >= 0, was " + std::to_string(levelIndex));
    // Held in 64 bits so that the multiplication by 3 below is not done in 32.
    const auto authored = static_cast<std::int64_t>(levels_.size());
    if (levelIndex >= 3 * authored)
        return GenerateLevel(static_cast<std::int32_t>(levelIndex - authored));
    if (levelIndex % 3 != 0)
        return GenerateLevel(levelIndex - levelIndex / 3 - 1);
    return levels_[static_cast<std::size_t>(levelIndex / 3)];
}

bool LevelsList::IsLevelOpened(std::int32_t levelId) const {
    return levelId > 0 && levelId <= Count() &&
           static_cast<std::int32_t>(GetResult(levelId - 1)) > 0;
}

void LevelsList::SetResult(std::int32_t levelId, LevelResultGrade resultGrade) {
    if (levelId < 1 || levelId > Count())
        throw std::invalid_argument("Invalid levelId, must be >= 1 and <= Levels count (" +
                                    std::to_string(Count()) + ")");
    const std::string key = LevelResultKey(levelId);
    // An equal grade returns here too, so the highest solved id is looked at only when a grade
    // improves.
    if (preferences_.GetInt(key, 0) >= static_cast<std::int32_t>(resultGrade))
        return;
    preferences_.SetInt(key, static_cast<std::int32_t>(resultGrade));
    if (GetMaxOpenedLevel() < levelId)
        preferences_.SetInt(MaxOpenedLevelKey, levelId);
}

LevelResultGrade LevelsList::GetResult(std::int32_t levelId) const {
    if (levelId <= 0 || levelId > Count())
        return LevelResultGrade{0};
    return LevelResultGrade{preferences_.GetInt(LevelResultKey(levelId), 0)};
}

std::int32_t LevelsList::GetMaxOpenedLevel(const Engine::IPreferences& preferences) {
    return preferences.GetInt(MaxOpenedLevelKey, 0);
}

std::shared_ptr<const Level> LevelsList::GenerateLevel(std::int32_t generatedIndex) {
    auto level = std::make_shared<Level>();
    level->BuildRandom(generatedIndex);
    return level;
}

} // namespace Vantor::Quiltor
