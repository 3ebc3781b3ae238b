#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Installer.h"

namespace Vantor::Quiltor {

// The constructor scene's bindings: the scene's Config for the constructor.
class ConstructorInstaller final : public Engine::CloneableComponent<ConstructorInstaller>,
                                   public Engine::IInstaller {
public:
    ConstructorInstaller() = default;
    ConstructorInstaller(const ConstructorInstaller&) = default;

    void InstallBindings(Engine::Container& container) override;
};

} // namespace Vantor::Quiltor
