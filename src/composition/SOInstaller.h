#pragma once

#include "engine/scene/Installer.h"

#include <memory>

namespace Vantor::Quiltor {

class LevelsList;

// Binds the level list, which outlives every scene.
class SOInstaller final : public Engine::IInstaller {
public:
    explicit SOInstaller(std::shared_ptr<LevelsList> levelsList)
        : levelsList(std::move(levelsList)) {}

    void InstallBindings(Engine::Container& container) override;

private:
    std::shared_ptr<LevelsList> levelsList;
};

} // namespace Vantor::Quiltor
