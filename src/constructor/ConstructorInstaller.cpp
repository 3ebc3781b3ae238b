/*
 * Ties IConfig to Config through the container's hierarchy binding, ready for the constructor to
 * resolve.
 */
#include "constructor/ConstructorInstaller.h"

#include "composition/Config.h"
#include "engine/scene/Container.h"

namespace Vantor::Quiltor {

void ConstructorInstaller::InstallBindings(Engine::Container& container) {
    container.BindFromHierarchy<IConfig, Config>();
}

} // namespace Vantor::Quiltor
