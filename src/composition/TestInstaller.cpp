/*
 * Registers where the play scene's dependencies come from. Most are components looked up in the
 * scene hierarchy, asked for by interface or by their own type, so the scene must contain them.
 */
#include "composition/TestInstaller.h"

#include "composition/Config.h"
#include "engine/render/Camera.h"
#include "engine/scene/Container.h"
#include "frontend/AudioPlayer.h"
#include "frontend/Settings.h"
#include "play/Timer.h"
#include "play/WinPanel.h"
#include "play/core/LevelResult.h"

namespace Vantor::Quiltor {

void TestInstaller::InstallBindings(Engine::Container& container) {
    container.BindFromHierarchy<IConfig, Config>();
    container.BindFromHierarchy<ITimer, Timer>();
    container.BindFromHierarchy<IWinPanel, WinPanel>();
    container.BindFromHierarchy<IAudioPlayer, AudioPlayer>();
    // The grading object is no scene component, so it is created instead of looked up.
    container.BindNew<ILevelResult, LevelResult>();
    container.BindFromHierarchy<Settings>();
    // The controller sees the panel through its interface; the same component.
    container.BindFromHierarchy<ISettings, Settings>();
    container.BindFromHierarchy<Engine::Camera>();
}

} // namespace Vantor::Quiltor
