/*
 * Runs a whole application without a window and checks what it shows by reading back the
 * screenshots it writes. A script feeds pointer and key input, PointerShow turns that into a
 * background colour or a quit, and the saved pictures prove which colour was on screen at that
 * moment. HeadlessScene supplies the application, the scene made by Build and the host, and its
 * first frame is already over when a test starts to play frames.
 */
#include "engine/render/HeadlessScene.h"

#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace Engine;
using QuiltorTest::ColorNear;
using QuiltorTest::HeadlessScene;

namespace {

const Color Sky{0.2f, 0.4f, 0.6f};

// Turns the background red while the pointer is held; the back key quits.
class PointerShow : public CloneableComponent<PointerShow> {
protected:
    void Update() override {
        auto* camera = GetComponent<Camera>();
        if (GetInput().GetMouseButtonDown(0))
            camera->SetBackgroundColor({1, 0, 0});
        if (GetInput().GetMouseButtonUp(0))
            camera->SetBackgroundColor(Sky);
        if (GetInput().GetBackKeyDown())
            GetSceneManager().Quit();
    }
};

void Build(Scene& scene) {
    Node& node = scene.CreateRoot("Main Camera");
    node.AddComponent<Camera>().SetBackgroundColor(Sky);
    node.AddComponent<PointerShow>();
}

std::filesystem::path FreshFolder(const char* name) {
    auto dir = std::filesystem::path(QUILTOR_BINARY_DIR) / "test-output" / name;
    // Old pictures have to go, or the check that a file exists could pass on one from an earlier
    // run. Nothing here makes the folder or its shots subfolder again, so saving a screenshot has
    // to create both.
    std::filesystem::remove_all(dir);
    return dir;
}

} // namespace

TEST(HeadlessHost, ScriptWritesTheScreenshotsItAsksFor) {
    HeadlessScene s(64, 48, Build);
    const auto dir = FreshFolder("headless-script");
    // The first two paths are relative and land under dir; the last already holds dir and is used
    // as given.
    const int frames = s.host->Run(InputScript::Parse("frames 2\n"
                                                      "screenshot shots/idle.png\n"
                                                      "down 10 10\n"
                                                      "screenshot held.png\n"
                                                      "up\n"
                                                      "frames 3\n"
                                                      "screenshot " +
                                                      (dir / "after.png").string() + "\n"),
                                   dir);
    // 2 idle, 1 for down, 1 for up and 3 idle make 7: a screenshot takes no frame but shows the
    // one before it.
    EXPECT_EQ(frames, 7);
    ASSERT_EQ(s.host->Screenshots().size(), 3u);
    const std::pair<std::filesystem::path, Color> expected[] = {
        {dir / "shots" / "idle.png", Sky},
        {dir / "held.png", Color{1, 0, 0}},
        {dir / "after.png", Sky},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].first.string());
        EXPECT_EQ(s.host->Screenshots()[i], expected[i].first);
        ASSERT_TRUE(std::filesystem::exists(expected[i].first));
        const auto picture = Texture2D::LoadPng(expected[i].first);
        EXPECT_EQ(picture->Width(), 64);
        EXPECT_EQ(picture->Height(), 48);
        EXPECT_TRUE(ColorNear(picture->GetPixel(32, 24), expected[i].second));
    }
}

TEST(HeadlessHost, GivenFrameTimeScreenSizeAndQuit) {
    HeadlessScene s(64, 48, Build, 0.1f);
    s.host->RunFrames(4);
    // At the given 0.1 a frame, 5 frames make 0.5.
    EXPECT_NEAR(s.app.GetTime().TotalTime(), 0.5f, 1e-5f); // the first frame and four more
    EXPECT_EQ(s.app.GetInput().ScreenWidth(), 64);
    EXPECT_EQ(s.app.GetInput().ScreenHeight(), 48);
    EXPECT_EQ(Camera::MainOf(s.Scene())->PixelHeight(), 48);

    // The back key quits; the rest of the script is not played.
    EXPECT_EQ(s.host->Run(InputScript::Parse("back\nframes 100\n")), 1);
    EXPECT_TRUE(s.host->Loop().QuitRequested());
}

TEST(HeadlessHost, RefusesBadSizesAndFrameTimes) {
    Application app;
    // Each call breaks one argument alone: zero width, negative height, negative frame time.
    EXPECT_THROW(HeadlessHost(app, 0, 10), std::invalid_argument);
    EXPECT_THROW(HeadlessHost(app, 10, -1), std::invalid_argument);
    EXPECT_THROW(HeadlessHost(app, 10, 10, -0.5f), std::invalid_argument);
}
