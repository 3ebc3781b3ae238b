/*
 * Hands the shared level list it holds to the container as a ready instance.
 */
#include "composition/SOInstaller.h"

#include "engine/scene/Container.h"
#include "play/core/LevelsList.h"

namespace Vantor::Quiltor {

void SOInstaller::InstallBindings(Engine::Container& container) {
    container.BindInstance<LevelsList>(levelsList);
}

} // namespace Vantor::Quiltor
