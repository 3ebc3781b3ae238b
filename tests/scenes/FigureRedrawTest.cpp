#include "support/PlaySceneRig.h"

#include "engine/render/GraphicsDevice.h"
#include "input/InputHandler.h"
#include "input/RotationArgs.h"
#include "model/FigurePool.h"
#include "model/FigurePoolElement.h"
#include "model/ICell.h"
#include "model/IFigureElement.h"
#include "play/core/FigureRotation.h"
#include "play/core/LevelSetup.h"
#include "view/PieceLook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

// The first generated level of a grid kind with at least a few figures.
int LevelOfKind(GameMode mode) {
    for (int index = 0; index < 1000; ++index) {
        Level level;
        level.BuildRandom(index);
        if (EffectiveGameMode(level.GameMode) == mode && level.FigureCount >= 4)
            return index + 1;
    }
    return 1;
}

std::vector<std::uint8_t> Screen(Testing::PlaySceneRig& rig) {
    return rig.host.Device().ReadPixelsRgb24(0, 0, rig.host.Width(), rig.host.Height());
}

// The picture with every cell and figure built again from the model, as a turn used
// to leave it.
std::vector<std::uint8_t> RebuiltScreen(Testing::PlaySceneRig& rig) {
    rig.View().VisualizeRenew();
    rig.host.Step();
    return Screen(rig);
}

// Each pool figure's cells, in element order.
std::vector<std::vector<Position>> PoolCells(const IFigurePool& pool) {
    std::vector<std::vector<Position>> cells;
    for (const FigurePoolElement& slot : pool.FigurePoolElements()) {
        cells.emplace_back();
        for (const auto& element : slot.Figure()->FigureElements())
            cells.back().push_back(element->LocalPosition());
    }
    return cells;
}

// Gives every piece all its extras at once, as pieces had them from the start:
// marks first, then shadows, then every cell's ghost, each left hidden.
void MakeEveryExtra(Testing::PlaySceneRig& rig) {
    AbstractGameView& view = rig.View();
    view.SetFigureMarks(true);
    view.SetFigureMarks(false);
    const int count = static_cast<int>(rig.Pool().FigurePoolElements().size());
    for (int i = 0; i < count; ++i) {
        PieceLook::SetCarried(*view.FigureNode(i), true);
        PieceLook::SetCarried(*view.FigureNode(i), false);
    }
    // One element alone, previewed on every playable cell.
    const FigurePtr figure = rig.Pool().FigurePoolElements()[0].Figure();
    const FigurePtr single = figure->GetNewFigure({figure->FigureElements().front()});
    for (int x = 0; x < rig.Board().SizeX(); ++x)
        for (int y = 0; y < rig.Board().SizeY(); ++y)
            if (const CellPtr cell = rig.Board().Item(x, y); cell->IsActive() && !cell->IsWall())
                view.VisualizePreview({x, y}, single);
    view.ClearPreview();
}

// Carries pool figure i over the first cell it fits on and holds it there.
std::string CarryScript(const Testing::PlaySceneRig& rig, int figureIndex) {
    const FigurePtr figure = rig.Pool().FigurePoolElements()[figureIndex].Figure();
    Position anchor{-1, -1};
    for (int x = 0; x < rig.Board().SizeX() && anchor.X < 0; ++x)
        for (int y = 0; y < rig.Board().SizeY() && anchor.X < 0; ++y)
            if (rig.Board().CanSpawn(figure, {x, y}))
                anchor = {x, y};
    const Engine::Vector2 from = rig.SlotCentre(figureIndex);
    return "down " + rig.Point(from) + "\nmove " + rig.Point(from + Engine::Vector2{0.0f, 70.0f}) +
           " 1\nmove " + rig.Point(rig.ReleasePointFor(figureIndex, anchor)) + " 10\nframes 4\n";
}

int ShadowsShown(const Engine::Node& figure) {
    int shown = 0;
    for (const Engine::Node* element : figure.Children())
        if (const Engine::Node* shadow = element->FindChild("Shadow");
            shadow && shadow->ActiveSelf())
            ++shown;
    return shown;
}

// The frames of one play: a carry, the drop, marks switched on, another carry.
// Checks on the way that the carried figure shows its shadows.
std::vector<std::vector<std::uint8_t>> PlayWithExtras(GameMode mode, bool madeUpFront) {
    Testing::PlaySceneRig rig(LevelOfKind(mode), 270, 480);
    if (madeUpFront)
        MakeEveryExtra(rig);
    std::vector<std::vector<std::uint8_t>> frames;
    rig.host.Step();
    frames.push_back(Screen(rig));

    rig.Run(CarryScript(rig, 0));
    const Engine::Node& carried = *rig.View().FigureNode(0);
    EXPECT_TRUE(PieceLook::IsCarried(carried));
    EXPECT_EQ(ShadowsShown(carried), static_cast<int>(carried.ChildCount()));
    frames.push_back(Screen(rig));

    rig.Run("up\nframes 60\n");
    EXPECT_EQ(ShadowsShown(carried), 0);
    rig.View().SetFigureMarks(true);
    rig.Run("frames 1\n");
    frames.push_back(Screen(rig));

    rig.Run(CarryScript(rig, 1));
    frames.push_back(Screen(rig));
    return frames;
}

} // namespace

// Marks, shadows and ghosts are made when first shown. The pictures must be those
// of pieces that had them all from the start, whatever order they come in: here a
// figure gets its shadow before its marks.
TEST(FigureRedraw, ExtrasMadeWhenFirstShownDrawWhatExtrasMadeUpFrontDraw) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto late = PlayWithExtras(mode, false);
        const auto early = PlayWithExtras(mode, true);
        ASSERT_EQ(late.size(), early.size());
        for (std::size_t i = 0; i < late.size(); ++i)
            EXPECT_TRUE(late[i] == early[i]) << "frame " << i;
        // Carried, marked: each frame shows something new.
        for (std::size_t i = 1; i < late.size(); ++i)
            EXPECT_FALSE(late[i] == late[i - 1]) << "frame " << i;
    }
}

// The level opens with its figures turned before the first drawing. The picture must
// be the one of drawing the figures as cut and redrawing each at every turn of the
// shuffle, and the turns the same.
TEST(FigureRedraw, ShufflingBeforeTheFirstDrawingDrawsWhatTurningDrawnFiguresDrew) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Testing::PlaySceneRig rig(LevelOfKind(mode), 270, 480);
        rig.host.Step();
        const auto opened = Screen(rig);
        const auto shuffledCells = PoolCells(rig.Pool());

        const OpenedLevel cut = OpenLevel(rig.CurrentLevel(), PoolStart::AsCut);
        const auto& cutSlots = cut.Pool->FigurePoolElements();
        ASSERT_EQ(cutSlots.size(), rig.Pool().FigurePoolElements().size());
        for (std::size_t i = 0; i < cutSlots.size(); ++i)
            rig.Pool().ReplaceFigure(cutSlots[i].Figure(), static_cast<int>(i));
        rig.View().VisualizeRenew();
        rig.host.Step();
        const auto asCut = Screen(rig);

        int turns = 0;
        ShufflePool(rig.Pool(), mode, PoolShuffleSeed, [&](int figureIndex) {
            ++turns;
            rig.View().VisualizeFigureRenew(figureIndex);
        });
        rig.host.Step();
        EXPECT_GT(turns, 0);
        EXPECT_FALSE(asCut == opened) << "the shuffle does not show";
        EXPECT_EQ(PoolCells(rig.Pool()), shuffledCells);
        EXPECT_TRUE(Screen(rig) == opened);
    }
}

// The opening shuffle and each turn rebuild only the turned figure: the picture must
// be the very one a rebuild of everything gives.
TEST(FigureRedraw, ShuffleAndTurnsDrawWhatARebuildOfEverythingDraws) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Testing::PlaySceneRig rig(LevelOfKind(mode), 270, 480);
        rig.host.Step();
        const auto shuffled = Screen(rig);
        EXPECT_TRUE(shuffled == RebuiltScreen(rig)) << "after the shuffle";
        const int count = static_cast<int>(rig.Pool().FigurePoolElements().size());
        int changed = 0;
        for (int i = 0; i < count; ++i)
            for (const int direction : {1, -1, 1}) {
                SCOPED_TRACE(i);
                const auto before = Screen(rig);
                RotationArgs turn(i, direction);
                rig.parts->inputHandler->RotateFigure().Raise(rig.parts->inputHandler, turn);
                rig.host.Step();
                const auto turned = Screen(rig);
                changed += turned == before ? 0 : 1;
                EXPECT_TRUE(turned == RebuiltScreen(rig)) << "direction " << direction;
            }
        EXPECT_GT(changed, count) << "the turns do not show";
    }
}

// A level left in play opens again with its figures turned as saved before the first
// drawing, and the figure placed back: the picture is the one the play was left with.
TEST(FigureRedraw, ALevelLeftInPlayOpensAgainAsItWasLeft) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Testing::PlaySceneRig rig(LevelOfKind(mode), 270, 480);
        rig.host.Step();
        const auto opened = Screen(rig);
        const int count = static_cast<int>(rig.Pool().FigurePoolElements().size());
        for (int i = 0; i < count; ++i) {
            RotationArgs turn(i, i % 2 == 0 ? 1 : -1);
            rig.parts->inputHandler->RotateFigure().Raise(rig.parts->inputHandler, turn);
        }
        rig.Run(CarryScript(rig, 0) + "up\nframes 12\n");
        ASSERT_TRUE(rig.Pool().FigurePoolElements()[0].Placed());
        // The steps taken are not kept, so the undo control below is left out.
        const Engine::Rect undo =
            rig.parts->undoButton->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect();
        const auto above = [&] {
            const int y = static_cast<int>(std::ceil(undo.y + undo.height));
            return rig.host.Device().ReadPixelsRgb24(0, y, rig.host.Width(), rig.host.Height() - y);
        };
        const auto left = above();
        EXPECT_FALSE(Screen(rig) == opened);

        rig.app.GetSceneManager().LoadScene(GameSceneName);
        rig.host.Step();
        rig.host.Step();
        rig.parts = rig.app.GetSceneManager().FindComponent<GameSceneParts>();
        ASSERT_TRUE(rig.Pool().FigurePoolElements()[0].Placed());
        EXPECT_TRUE(above() == left);
    }
}
