/*
 * Drives the input handler with simulated mouse input in a headless scene and checks what it
 * announces: selections, drags, drops and rotations. HandlerRig loads the scene, and only then
 * gives the handler a board, a figure pool and a recording view; a Poller component calls the
 * handler each frame from then on. Tests subscribe to the handler's events, move the mouse over
 * the pool slots and step the host.
 */
#include "input/InputHandler.h"

#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "input/BoardFixture.h"
#include "model/FigurePool.h"
#include "support/RecordingView.h"

#include <gtest/gtest.h>

namespace Vantor::Quiltor {
namespace {

using Testing::RecordingView;
using V2 = Engine::Vector2;

// Polls the handler every frame, as the play controller does.
class Poller : public Engine::Component {
public:
    InputHandler* handler = nullptr;

protected:
    void Update() override {
        // The first frame runs before InitializeLevel has made a spawner, and Handle throws
        // std::logic_error without one, so the poll waits for it.
        if (handler != nullptr && handler->CurrentSpawner() != nullptr)
            handler->Handle();
    }
};

// A loaded scene with a camera (100 px a cell on a 1000 x 1000 screen) and the
// handler; a 4 x 1 board, three single-cell figures, pool slots at y 800..900.
struct HandlerRig {
    HandlerRig() {
        app.GetSceneManager().RegisterScene("Play", [this](Engine::Scene& scene) {
            Engine::Node& cameraNode = scene.CreateRoot("Camera");
            // An orthographic size of 5 is half the view height, so 10 units fill 1000 px. With
            // the centre at 4.5, world coordinate 0 falls on pixel (0 - 4.5) * 100 + 500 = 50.
            cameraNode.SetPosition({4.5f, 4.5f, -10.0f});
            cameraNode.AddComponent<Engine::Camera>().SetOrthographicSize(5.0f);
            Engine::Node& input = scene.CreateRoot("Input");
            handler = &input.AddComponent<InputHandler>();
            input.AddComponent<Poller>().handler = handler;
        });
        app.GetSceneManager().LoadScene("Play");
        // The scene is built in this step, so handler and the main camera exist only after it, and
        // InitializeLevel needs both.
        host.Step();
        camera = Engine::Camera::Main();
        InitializeLevel();
    }

    // Can be called again to start another level: board, pool and view are replaced, while the
    // handler and its subscribers stay.
    void InitializeLevel() {
        board = Testing::MakeBoard({"oooo"});
        pool = std::make_shared<FigurePool>(std::vector<FigurePtr>{
            Testing::MakeSquareFigure({{0, 0}}), Testing::MakeSquareFigure({{0, 0}}),
            Testing::MakeSquareFigure({{0, 0}})});
        view = std::make_shared<RecordingView>(
            *camera,
            std::vector<RecordingView::Rect>{
                {0, 800, 200, 900}, {200, 800, 400, 900}, {400, 800, 600, 900}},
            log);
        handler->InitializeSpawner(board, view, pool);
    }

    // A press and a release at one point in consecutive frames, too short and too still to become
    // a drag.
    void Tap(V2 p) {
        auto& input = app.GetInput();
        input.SetMousePosition(p);
        input.PressMouseButton(0);
        host.Step();
        input.ReleaseMouseButton(0);
        host.Step();
    }

    std::vector<std::string> log;
    Engine::Application app;
    Engine::HeadlessHost host{app, 1000, 1000};
    InputHandler* handler = nullptr;
    Engine::Camera* camera = nullptr;
    std::shared_ptr<GameBoard> board;
    std::shared_ptr<FigurePool> pool;
    std::shared_ptr<RecordingView> view;
};

struct Rotation {
    int figureIndex, direction;
    // Lets whole vectors of rotations be compared with EXPECT_EQ.
    bool operator==(const Rotation&) const = default;
};

TEST(InputHandlerRotate, RotatesOnlyTheSelectedFigure) {
    HandlerRig rig;
    std::vector<Rotation> rotations;
    rig.handler->RotateFigure().Subscribe(&rotations, [&](const void* sender, RotationArgs& e) {
        EXPECT_EQ(sender, rig.handler);
        rotations.push_back({e.FigureIndex(), e.Direction()});
    });

    rig.handler->Rotate(1);
    EXPECT_TRUE(rotations.empty()) << "nothing is selected yet";

    rig.Tap(rig.view->SlotCenter(2));
    rig.handler->Rotate(1);
    rig.handler->Rotate(-1);
    EXPECT_EQ(rotations, (std::vector<Rotation>{{2, 1}, {2, -1}}));
    EXPECT_EQ(rig.handler->SelectedFigureIndex(), 2);

    // A drag start clears the selection.
    auto& input = rig.app.GetInput();
    input.SetMousePosition(rig.view->SlotCenter(1));
    input.PressMouseButton(0);
    // The mouse does not move here: holding the button on a figure for long enough starts a drag
    // too.
    rig.host.RunFrames(40);
    rig.handler->Rotate(1);
    EXPECT_EQ(rotations.size(), 2u);
    // -1 stands for no selection, and the rotation asked for after the drag start was dropped.
    EXPECT_EQ(rig.handler->SelectedFigureIndex(), -1);
}

TEST(InputHandlerRelay, PassesTheSpawnersVeryRecordsOnUnderItsOwnName) {
    HandlerRig rig;
    // These hold the addresses of the event records, compared later but never dereferenced, as a
    // record need not outlive its event. Each slot's own address also serves as the subscriber
    // key.
    const void* raised[3] = {};
    const void* relayed[3] = {};
    ISpawner& spawner = *rig.handler->CurrentSpawner();
    spawner.SelectFigure().Subscribe(&raised[0],
                                     [&](const void*, FigureSelectArgs& e) { raised[0] = &e; });
    spawner.Drag().Subscribe(&raised[1], [&](const void*, SpawnerArgs& e) { raised[1] = &e; });
    spawner.Drop().Subscribe(&raised[2], [&](const void*, SpawnerArgs& e) { raised[2] = &e; });
    auto relay = [&](int i) {
        // The index is captured by value because the outer call's parameter is gone when the event
        // arrives. The generic record parameter lets one lambda serve both record types.
        return [&, i](const void* sender, auto& e) {
            EXPECT_EQ(sender, rig.handler);
            relayed[i] = &e;
        };
    };
    rig.handler->SelectFigure().Subscribe(
        &relayed[0], std::function<void(const void*, FigureSelectArgs&)>(relay(0)));
    rig.handler->Drag().Subscribe(&relayed[1],
                                  std::function<void(const void*, SpawnerArgs&)>(relay(1)));
    rig.handler->Drop().Subscribe(&relayed[2],
                                  std::function<void(const void*, SpawnerArgs&)>(relay(2)));

    auto& input = rig.app.GetInput();
    // Drag a pool figure past the 50 px threshold, then let it go.
    input.SetMousePosition(rig.view->SlotCenter(0));
    input.PressMouseButton(0);
    rig.host.Step();
    // 60 px is just over the threshold, so the held figure turns into a drag.
    input.SetMousePosition(rig.view->SlotCenter(0) + V2{60, 0});
    rig.host.Step();
    rig.host.Step();
    input.ReleaseMouseButton(0);
    rig.host.Step();
    for (int i = 0; i < 3; ++i) {
        // Checked first, since two events that never came would leave two equal null pointers and
        // satisfy the comparison below.
        EXPECT_NE(raised[i], nullptr) << i;
        EXPECT_EQ(relayed[i], raised[i]) << i;
    }
}

TEST(InputHandlerLevels, PollingBeforeAnyLevelIsRefused) {
    // A bare handler, outside any scene and never given a spawner.
    InputHandler handler;
    EXPECT_THROW(handler.Handle(), std::logic_error);
}

TEST(InputHandlerLevels, ANewSpawnerReplacesTheOldAndTheSelectionSurvives) {
    HandlerRig rig;
    rig.Tap(rig.view->SlotCenter(1));
    ISpawner* first = rig.handler->CurrentSpawner();
    rig.InitializeLevel();
    EXPECT_NE(rig.handler->CurrentSpawner(), first);
    // The selection made in the first level is still held by the handler after the change.
    EXPECT_EQ(rig.handler->SelectedFigureIndex(), 1);

    // Taps now go to the new level's pool only.
    std::vector<int> selected;
    rig.handler->SelectFigure().Subscribe(
        &selected, [&](const void*, FigureSelectArgs& e) { selected.push_back(e.FigureIndex()); });
    // Figure 0 now counts as placed, so the tap on its slot selects nothing and only the tap on
    // slot 2 is recorded.
    rig.pool->SetPlacedStatus(0, true); // leaves two unplaced: nothing is announced
    rig.Tap(rig.view->SlotCenter(0));
    rig.Tap(rig.view->SlotCenter(2));
    EXPECT_EQ(selected, (std::vector<int>{2}));
}

} // namespace
} // namespace Vantor::Quiltor
