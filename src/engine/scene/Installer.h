#pragma once

namespace Engine {

class Container;

// A list of bindings run when a scene loads. Registered with a scene in the SceneManager
// (an asset-like installer that outlives scenes) or put on a node of the scene as a
// component that also derives from IInstaller; registered ones run first, then the
// scene's installer components in hierarchy order (inactive nodes included).
class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace Engine
