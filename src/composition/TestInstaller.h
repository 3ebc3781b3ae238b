#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Installer.h"

namespace Vantor::Quiltor {

// The play scene's bindings: the scene's own components by interface, shared,
// and a fresh grading object for every component that asks for one.
class TestInstaller final : public Engine::CloneableComponent<TestInstaller>,
                            public Engine::IInstaller {
public:
    TestInstaller() = default;
    TestInstaller(const TestInstaller&) = default;

    void InstallBindings(Engine::Container& container) override;
};

} // namespace Vantor::Quiltor
