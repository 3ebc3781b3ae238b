#include "input/Spawner.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "input/BoardFixture.h"
#include "model/FigurePool.h"
#include "support/RecordingView.h"

#include <gtest/gtest.h>

#include <optional>

namespace Vantor::Quiltor {
namespace {

using Testing::RecordingView;
using V2 = Engine::Vector2;

// A 5 x 5 board seen at 100 pixels a cell on a 1000 x 1000 screen: cell (X, Y)
// covers x from 100X to 100X + 100. Three pool slots, 200 px wide, at y 800..900.
// Figure 1 (a domino) lies on the board at (0, 0)-(1, 0); figure 0 is a domino of
// the same shape, figure 2 a single cell.
struct SpawnerRig {
    explicit SpawnerRig(bool listenToDrop = true) {
        input.SetScreenSize(1000, 1000);
        camera.SetScreenSize(1000, 1000);
        camera.SetOrthographicSize(5.0f);
        cameraNode.SetPosition({4.5f, 4.5f, -10.0f});
        board = Testing::MakeBoard({"o.#oo", "ooooo", "ooooo", "ooooo", "ooooo"});
        figures = {Testing::MakeSquareFigure({{0, 0}, {1, 0}}),
                   Testing::MakeSquareFigure({{0, 0}, {1, 0}}),
                   Testing::MakeSquareFigure({{0, 0}})};
        pool = std::make_shared<FigurePool>(figures);
        EXPECT_TRUE(board->TrySpawn(figures[1], {0, 0}));
        pool->SetPlacedStatus(1, true);
        view = std::make_shared<RecordingView>(
            camera,
            std::vector<RecordingView::Rect>{
                {0, 800, 200, 900}, {200, 800, 400, 900}, {400, 800, 600, 900}},
            log);
        spawner = std::make_unique<Spawner>(board, view, pool, input, time, camera);
        spawner->SelectFigure().Subscribe(&events, [this](const void* sender, FigureSelectArgs& e) {
            EXPECT_EQ(sender, spawner.get());
            events.push_back("select " + std::to_string(e.FigureIndex()));
        });
        spawner->Drag().Subscribe(&anchors, [this](const void*, SpawnerArgs& e) {
            events.push_back("drag " + std::to_string(e.FigureIndex()));
            anchors.push_back(e.MousePosition());
        });
        if (listenToDrop)
            spawner->Drop().Subscribe(&stateSeenByDrop, [this](const void*, SpawnerArgs& e) {
                events.push_back("drop " + std::to_string(e.FigureIndex()));
                stateSeenByDrop = spawner->Statement();
                dropsToPool.push_back(e.ToPool());
                if (onDrop)
                    onDrop(e);
            });
    }

    void Frame(float dt = 1.0f / 64) {
        time.BeginFrame(dt);
        spawner->Handle();
        input.EndFrame();
    }
    void Down(V2 p) {
        input.SetMousePosition(p);
        input.PressMouseButton(0);
    }
    void Up() { input.ReleaseMouseButton(0); }
    void MoveTo(V2 p) { input.SetMousePosition(p); }
    V2 Cell(Position p) const { return view->ScreenOf(p); }
    V2 Slot(int i) const { return view->SlotCenter(i); }

    std::vector<std::string> log;
    Engine::Node cameraNode{"Camera"};
    Engine::Camera& camera = cameraNode.AddComponent<Engine::Camera>();
    Engine::Input input;
    Engine::Time time;
    std::shared_ptr<GameBoard> board;
    std::vector<FigurePtr> figures;
    std::shared_ptr<FigurePool> pool;
    std::shared_ptr<RecordingView> view;
    std::unique_ptr<Spawner> spawner;
    std::vector<std::string> events;
    std::vector<V2> anchors;
    std::optional<SpawnerStatements> stateSeenByDrop;
    std::vector<bool> dropsToPool;
    std::function<void(SpawnerArgs&)> onDrop;
};

using Events = std::vector<std::string>;

TEST(SpawnerTap, AQuickTapSelectsOnlyAnUnplacedFigureInItsSlot) {
    const struct {
        V2 point;
        Events expected;
    } cases[] = {
        {{100, 850}, {"select 0"}},
        {{300, 850}, {}}, // figure 1 is on the board
        {{700, 850}, {}}, // outside every slot
    };
    for (const auto& c : cases) {
        SpawnerRig rig;
        rig.Down(c.point);
        rig.Frame();
        rig.Up();
        rig.Frame();
        EXPECT_EQ(rig.events, c.expected) << c.point.x;
        EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::idle);
    }
}

TEST(SpawnerTap, AReleaseAndAPressInOneFrameEndTheTapAndStartANewPress) {
    SpawnerRig rig;
    rig.Down(rig.Slot(0));
    rig.Frame();
    rig.Up();
    rig.Down(rig.Slot(2));
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"select 2"})) << "the release taps where the pointer is";
    // The new press is pending, not used up by the release: held, it starts a drag.
    rig.Frame(0.6f);
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::dragging);
    EXPECT_EQ(rig.events, (Events{"select 2", "select -1"}));
}

TEST(SpawnerHold, HoldingStillDragsOnlyAfterMoreThanHalfASecond) {
    SpawnerRig rig;
    rig.Down(rig.Slot(0));
    rig.Frame(0.25f); // pressed at 0.25 s
    rig.Frame(0.25f);
    rig.Frame(0.25f); // exactly 0.5 s held: still waiting
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::idle);
    EXPECT_TRUE(rig.events.empty());
    rig.Frame(0.25f);
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::dragging);
    EXPECT_EQ(rig.spawner->SelectedFigureIndex(), 0);
    // The drag begins without a Drag event; the first one comes a frame later.
    EXPECT_EQ(rig.events, (Events{"select -1"}));
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"select -1", "drag 0"}));
}

TEST(SpawnerHold, MovingMoreThanFiftyPixelsStartsTheDrag) {
    const struct {
        V2 offset;
        bool drags;
    } cases[] = {
        {{30, 40}, false},                                                       // exactly 50 px
        {{50, 0}, false},  {{0, -50}, false}, {{51, 0}, true}, {{36, 36}, true}, // 50.9 px
    };
    for (const auto& c : cases) {
        SpawnerRig rig;
        rig.Down(rig.Slot(0));
        rig.Frame();
        rig.MoveTo(rig.Slot(0) + c.offset);
        rig.Frame();
        EXPECT_EQ(rig.spawner->Statement() == SpawnerStatements::dragging, c.drags)
            << c.offset.x << "," << c.offset.y;
    }
}

// Past the move threshold the figure pressed on is carried, wherever the pointer
// has got to by then: a quick flick leaves the strip within a frame or two. A
// press on the slot of a placed figure has none to carry and takes what lies
// under the pointer; so does a hold.
TEST(SpawnerHold, PastTheMoveThresholdThePressedFigureIsCarried) {
    const struct {
        const char* what;
        int pressed;
        V2 to;
        int carried; // -1: nothing
    } cases[] = {
        {"onto another slot", 0, {500, 850}, 0},
        {"off every slot and off the board", 0, {700, 850}, 0},
        {"onto a placed figure on the board", 0, {150, 50}, 0},
        {"from a placed figure's slot onto a free one", 1, {500, 850}, 2},
        {"from a placed figure's slot onto nothing", 1, {700, 850}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnerRig rig;
        rig.Down(rig.Slot(c.pressed));
        rig.Frame();
        rig.MoveTo(c.to);
        rig.Frame();
        EXPECT_EQ(rig.spawner->Statement() == SpawnerStatements::dragging, c.carried >= 0);
        if (c.carried >= 0) {
            EXPECT_EQ(rig.spawner->SelectedFigureIndex(), c.carried);
            EXPECT_EQ(rig.events, (Events{"select -1"}));
        }
    }
    // Held past half a second, then moved: the hold picks up at the pointer.
    SpawnerRig rig;
    rig.Down(rig.Slot(0));
    rig.Frame();
    rig.MoveTo(rig.Slot(0) + V2{20, 0});
    rig.Frame(0.6f);
    EXPECT_EQ(rig.spawner->SelectedFigureIndex(), 0);
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::dragging);
}

TEST(SpawnerBoard, APressOnAPlacedFigureLiftsItInTheSameFrame) {
    SpawnerRig rig;
    rig.Down(rig.Cell({1, 0})); // the domino's second cell
    rig.Frame();
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::dragging);
    // By identity: figure 0 has the same shape but is another object.
    EXPECT_EQ(rig.spawner->SelectedFigureIndex(), 1);
    EXPECT_EQ(rig.events, (Events{"select -1"}));
    // Lifting it changes neither the board nor the pool.
    EXPECT_EQ(rig.board->Item(1, 0)->PlacedFigure(), rig.figures[1]);
    EXPECT_TRUE(rig.pool->FigurePoolElements()[1].Placed());
}

// Let go within 50 px and half a second of the press, a figure lifted off the
// board is asked back into its pool slot: dropped by the anchor, a tenth of
// the screen above, it would land elsewhere or not at all.
TEST(SpawnerBoard, ATapOnAPlacedFigureAsksForItBackInThePool) {
    const struct {
        const char* what;
        std::vector<float> frames; // after the press frame; the release comes in the last
        V2 moved;
        bool toPool;
    } cases[] = {
        {"released in place", {1.0f / 64, 1.0f / 64}, {0, 0}, true},
        {"released 50 px away", {1.0f / 64}, {30, 40}, true},
        {"released 51 px away", {1.0f / 64}, {51, 0}, false},
        {"released at exactly half a second", {0.25f, 0.25f}, {0, 0}, true},
        {"released after 0.6 s", {0.3f, 0.3f}, {0, 0}, false},
        {"released in the frame of the press", {}, {0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpawnerRig rig;
        const V2 at = rig.Cell({1, 0});
        rig.Down(at);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            rig.Frame(i == 0 ? 1.0f / 64 : c.frames[i - 1]);
            rig.MoveTo(at + c.moved);
        }
        rig.Up();
        rig.Frame(c.frames.empty() ? 1.0f / 64 : c.frames.back());
        EXPECT_EQ(rig.dropsToPool, std::vector<bool>{c.toPool});
        EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::idle);
        EXPECT_EQ(rig.events.front(), "select -1");
        EXPECT_EQ(rig.events.back(), "drop 1");
    }
    // A figure carried from the pool and let go without moving is dropped, not sent back.
    SpawnerRig rig;
    rig.Down(rig.Slot(0));
    rig.Frame();
    rig.MoveTo(rig.Cell({3, 3}));
    rig.Frame();
    rig.Up();
    rig.Frame();
    EXPECT_EQ(rig.dropsToPool, std::vector<bool>{false});
}

TEST(SpawnerBoard, APressOnNothingLiftsNothingAndItsReleaseSelectsNothing) {
    const Position points[] = {
        {2, 0}, {2, 4} /* wall */, {1, 4} /* not on the board */, {7, 3} /* off the board */};
    for (Position p : points) {
        SpawnerRig rig;
        rig.Down(rig.Cell(p));
        rig.Frame();
        rig.Up();
        rig.Frame();
        EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::idle) << p;
        EXPECT_TRUE(rig.events.empty()) << p;
    }
}

TEST(SpawnerBoard, EveryPoolEntryHoldingTheFigureIsWalkedOver) {
    SpawnerRig rig;
    const FigurePtr shared = Testing::MakeSquareFigure({{0, 0}});
    auto pool = std::make_shared<FigurePool>(std::vector<FigurePtr>{shared, shared});
    ASSERT_TRUE(rig.board->TrySpawn(shared, {3, 3}));
    Spawner spawner(rig.board, rig.view, pool, rig.input, rig.time, rig.camera);
    int selections = 0;
    spawner.SelectFigure().Subscribe(&selections, [&](const void*, FigureSelectArgs& e) {
        EXPECT_EQ(e.FigureIndex(), -1);
        ++selections;
    });
    rig.Down(rig.Cell({3, 3}));
    rig.time.BeginFrame(0.01f);
    spawner.Handle();
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(spawner.SelectedFigureIndex(), 1);
}

TEST(SpawnerDrag, EveryDragCarriesTheAnchorAboveThePointer) {
    SpawnerRig rig;
    const V2 pointer{150, 50};
    rig.Down(pointer);
    rig.Frame();
    rig.Frame();
    rig.Frame();
    ASSERT_EQ(rig.anchors.size(), 2u);
    // 100 px a unit: the centre displacement is the figure's local centre in pixels,
    // and the figure floats a tenth of the 1000 px screen above the pointer.
    const V2 center = rig.figures[1]->LocalCenter();
    const V2 expected{pointer.x - center.x * 100, pointer.y + 100 - center.y * 100};
    EXPECT_FLOAT_EQ(rig.anchors[0].x, expected.x);
    EXPECT_FLOAT_EQ(rig.anchors[0].y, expected.y);
    EXPECT_EQ(rig.anchors[1], rig.anchors[0]);
}

TEST(SpawnerDrag, AReleaseDropsOnceAndTheDropSeesTheSpawnerIdle) {
    SpawnerRig rig;
    rig.Down(rig.Cell({0, 0}));
    rig.Frame();
    rig.Frame();
    rig.Up();
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"select -1", "drag 1", "drop 1"}));
    EXPECT_EQ(rig.stateSeenByDrop, SpawnerStatements::idle);
    rig.Frame();
    EXPECT_EQ(rig.events.size(), 3u);
}

TEST(SpawnerDrag, AReleaseWithoutDropListenersStillEndsTheDrag) {
    SpawnerRig rig(false);
    rig.Down(rig.Cell({0, 0}));
    rig.Frame();
    rig.Up();
    rig.Frame();
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::idle);
}

TEST(SpawnerReturn, AFigureSentBackDuringTheDropBecomesSelected) {
    SpawnerRig rig;
    rig.onDrop = [&](SpawnerArgs& e) { rig.pool->SetPlacedStatus(e.FigureIndex(), false); };
    rig.Down(rig.Cell({0, 0}));
    rig.Frame();
    rig.Up();
    rig.Frame();
    EXPECT_EQ(rig.events, (Events{"select -1", "drop 1", "select 1"}));
    EXPECT_EQ(rig.spawner->SelectedFigureIndex(), 1);
    EXPECT_EQ(rig.spawner->Statement(), SpawnerStatements::idle);
}

} // namespace
} // namespace Vantor::Quiltor
