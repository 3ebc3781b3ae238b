/*
 * Lets a test build a scene in code, run one frame without a window and look at the result. The
 * constructor registers the build function under a name, creates the host, loads the scene and
 * steps once, so the frame is done when it returns. ColorNear then compares colours read back from
 * such a frame.
 */
#pragma once

#include "engine/host/HeadlessHost.h"
#include "engine/math/Color.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace QuiltorTest {

// One scene built by a function, loaded in a headless host and drawn once.
struct HeadlessScene {
    // Declared before host, which is built on it, so that host is destroyed first.
    Engine::Application app;
    std::unique_ptr<Engine::HeadlessHost> host;

    HeadlessScene(int width, int height, std::function<void(Engine::Scene&)> build,
                  float frameTime = 1.0f / 60.0f) {
        app.GetSceneManager().RegisterScene("Test", std::move(build));
        host = std::make_unique<Engine::HeadlessHost>(app, width, height, frameTime);
        app.GetSceneManager().LoadScene("Test");
        host->Step();
    }
    Engine::Scene& Scene() { return *app.GetSceneManager().ActiveScene(); }
};

// Alpha is not compared. The default tolerance lets a channel be off by 2 steps of 255 but not by
// 3.
inline ::testing::AssertionResult ColorNear(const Engine::Color& actual,
                                            const Engine::Color& expected,
                                            float tolerance = 2.5f / 255.0f) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

} // namespace QuiltorTest
