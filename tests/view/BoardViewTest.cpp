/*
 * Runs the board view against a small test world and checks what it leaves in the scene: camera
 * fit, cell sprites, pool slots, figure positions, previews, hit tests and pictures. The tests
 * share a shape: UseRows sets up the level and its figures, MakeView builds the view with its
 * slots, and Visualize fits the camera and draws. Tests about slots alone stop before Visualize.
 * In the rows, equal digits form one figure, '#' is a wall, '.' is no cell, and the last row is y
 * = 0.
 */
#include "ViewWorld.h"

#include "engine/host/HeadlessHost.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigureSprite.h"
#include "play/WinPanel.h"
#include "view/PieceLook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>

using namespace Vantor::Quiltor;
using Testing::ViewWorld;

namespace {

// The angle away from no turn at all, between 0 and 180. It carries no sign or axis, so half a
// turn either way reads as 180.
float TurnDegrees(const Engine::Node& node) {
    return Engine::Quaternion::Angle(node.Rotation(), Engine::Quaternion::Identity());
}

// Takes the first element's colour for the whole figure; the figure must have at least one
// element.
Engine::Color FigureColor(const FigurePtr& figure) {
    return figure->FigureElements().front()->Sprite()->Color();
}

} // namespace

// A 3 x 2 board in the full-width rectangle from y = 600 to 1800 of a
// 1080 x 1920 screen: the width decides the size, and the rectangle's centre
// shows the board's centre.
TEST(BoardView, CameraFitWorkedExample) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"111", "111"});
    auto& view = world.MakeView();
    view.Visualize();
    EXPECT_NEAR(world.camera->OrthographicSize(), 540.0f * 3.0f / 1080.0f * (1920.0f / 1080.0f),
                1e-4f);
    EXPECT_NEAR(world.camera->GetNode().Position().x, 1.0f, 1e-4f);
    // The size is 2.667, so 1920 pixels show 5.333 units, or 360 pixels a unit. The rectangle's
    // centre at y = 1200 lies 240 pixels above the screen's middle at 960, so the camera sits 240
    // / 360 = 0.667 below the board's centre, at y = -0.167.
    EXPECT_NEAR(world.camera->GetNode().Position().y, 0.5f - 240.0f / 360.0f, 1e-4f);
    EXPECT_EQ(world.camera->GetNode().Position().z, -10.0f);
    const Engine::Vector3 centre = world.camera->WorldToScreenPoint({1.0f, 0.5f, 0.0f});
    EXPECT_NEAR(centre.x, 540.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 1200.0f, 1e-2f);
    // The board spans the full width: its left edge at pixel 0.
    EXPECT_NEAR(world.camera->WorldToScreenPoint({-0.5f, 0.0f, 0.0f}).x, 0.0f, 1e-2f);
    EXPECT_EQ(world.camera->BackgroundColor(), world.level->BackgroundColor);
}

TEST(BoardView, DrawsOneSpritePerActiveCellAndRedrawsInPlace) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"1.1", "#11"});
    auto& view = world.MakeView();
    view.Visualize();
    Engine::Node* figure = view.FigureNode(0);
    const float size = world.camera->OrthographicSize();
    const Engine::Vector3 cameraAt = world.camera->GetNode().Position();
    // The second call has nothing new to show. It is here to prove that drawing again neither
    // piles up nodes nor moves anything.
    view.Visualize();

    Engine::Node& board = *world.config->BackgroundContainer();
    // Six places less the gap at (1, 1). Had the second pass added to the first, there would be
    // ten.
    ASSERT_EQ(board.ChildCount(), 5u);
    std::set<std::string> names;
    for (const Engine::Node* cell : board.Children())
        names.insert(cell->Name());
    EXPECT_EQ(names,
              (std::set<std::string>{"x:0, y:0", "x:0, y:1", "x:1, y:0", "x:2, y:0", "x:2, y:1"}));
    EXPECT_EQ(view.CellNode({1, 1}), nullptr);
    EXPECT_EQ(view.CellSprite({1, 1}), nullptr);
    EXPECT_EQ(view.CellNode({2, 1})->Name(), "x:2, y:1");
    EXPECT_EQ(view.CellNode({2, 1})->LocalScale(), (Engine::Vector3{0.9f, 0.9f, 0.9f}));
    // The camera looks from z = -10, so cells at z = 1 lie behind the figures, which rest at z =
    // 0.
    EXPECT_EQ(view.CellNode({2, 1})->Position(), (Engine::Vector3{2.0f, 1.0f, 1.0f}));

    // Walls are their own template and keep its colour; cells start grey.
    EXPECT_NE(view.CellSprite({0, 0})->GetColor(), AbstractGameView::colorDefault());
    EXPECT_EQ(view.CellNode({0, 0})->ChildCount(), 1u);
    EXPECT_EQ(view.CellSprite({0, 1})->GetColor(), AbstractGameView::colorDefault());
    // Odd columns are turned by half a turn, even ones are not.
    EXPECT_NEAR(TurnDegrees(*view.CellNode({1, 0})), 180.0f, 1e-3f);
    EXPECT_NEAR(TurnDegrees(*view.CellNode({2, 0})), 0.0f, 1e-3f);

    // The fit is worked out from the board and the rectangle, not from the camera's present state,
    // so repeating it does not drift. The figure's node also survives, unlike in VisualizeRenew,
    // which makes new ones.
    EXPECT_EQ(world.camera->OrthographicSize(), size);
    EXPECT_EQ(world.camera->GetNode().Position(), cameraAt);
    EXPECT_EQ(view.FigureNode(0), figure);
}

TEST(BoardView, CellNamesUsePlainDecimals) {
    ViewWorld world;
    // Eleven columns are the fewest that give a two-digit x, here 10.
    world.UseRows(GameMode::Hexagon, {"11111111111", "11111111111", "11111111111"});
    auto& view = world.MakeView();
    view.Visualize();
    EXPECT_NE(world.config->BackgroundContainer()->FindChild("x:10, y:2"), nullptr);
    // Hexagon odd columns are turned too.
    EXPECT_NEAR(TurnDegrees(*view.CellNode({3, 1})), 180.0f, 1e-3f);
}

TEST(BoardView, FinishedCellsComeToTheFront) {
    ViewWorld world;
    world.UseRows(GameMode::Triangle, {"1111", "1111"});
    auto& view = world.MakeView();
    view.Visualize();
    const Engine::Color fill{1.0f, 0.8f, 0.2f, 1.0f};
    const Engine::Vector3 before = view.CellNode({1, 0})->Position();
    view.ChangeColorWhenFinished({1, 0}, fill);
    // Only z changes, from 1 to -1, which brings the cell in front of its neighbours and of
    // figures at z = 0. An untouched cell such as (0, 0) stays at 1.
    EXPECT_EQ(view.CellNode({1, 0})->Position(), (Engine::Vector3{before.x, before.y, -1.0f}));
    EXPECT_EQ(view.CellSprite({1, 0})->GetColor(), fill);
    EXPECT_EQ(view.CellNode({0, 0})->Position().z, 1.0f);
    view.FillCellColor({2, 1}, fill);
    EXPECT_EQ(view.CellSprite({2, 1})->GetColor(), fill);
    view.FillCellWithDefaultColor({2, 1});
    EXPECT_EQ(view.CellSprite({2, 1})->GetColor(), AbstractGameView::colorDefault());
}

TEST(PoolView, SlotsAreEqualColumnsOfTheStrip) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"1234"});
    auto& view = world.MakeView();
    const float centres[] = {-375.0f, -125.0f, 125.0f, 375.0f};
    for (int i = 0; i < 4; ++i) {
        // The slots exist as soon as the view is made; no Visualize is needed before asking for
        // them.
        Engine::RectTransform* zone = view.FigureHandleZone(i);
        EXPECT_EQ(zone->GetNode().Name(), "Figure" + std::to_string(i) + " handle zone");
        EXPECT_EQ(zone->GetNode().Parent(), world.config->FigureHandlerContainer());
        EXPECT_FLOAT_EQ(zone->GetNode().LocalPosition().x, centres[i]);
        // Positions count from the strip's bottom middle, so a slot 300 high has its centre at
        // 150.
        EXPECT_FLOAT_EQ(zone->GetNode().LocalPosition().y, 150.0f);
        EXPECT_FLOAT_EQ(zone->rect().width, 225.0f);
        EXPECT_FLOAT_EQ(zone->rect().height, 300.0f);
        // Fully transparent until the slot is selected, when the highlight raises the alpha.
        EXPECT_EQ(zone->GetNode().GetComponent<Engine::Image>()->GetColor(),
                  (Engine::Color{1, 1, 1, 0}));
    }
    // On screen: the strip's bottom middle is at (540, 250); slot 0 spans x 52.5..277.5.
    const auto corners = view.FigureHandleZone(0)->GetWorldCorners();
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_NEAR(corners[0].x, 540.0f - 375.0f - 112.5f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 250.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 550.0f, 1e-3f);
}

TEST(PoolView, MoreThanEightFiguresAreRefused) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"12345678"});
    EXPECT_NO_THROW(world.MakeView());
    ViewWorld crowded;
    auto level = std::make_shared<Level>(*world.level);
    // Only the count is raised, in a copy. The rows still hold eight figures, so it is FigureCount
    // that is being refused.
    level->FigureCount = 9;
    crowded.UseRows(GameMode::Square, {"12345678"});
    crowded.level = level;
    try {
        crowded.MakeView();
        FAIL() << "a ninth figure was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Figure Count must be <= 8");
    }
    // The count is checked before the first slot is made, so a refused level leaves the container
    // empty.
    EXPECT_EQ(crowded.config->FigureHandlerContainer()->ChildCount(), 0u);
}

// Camera size 960 * 4 / 225 makes a slot 4 world units wide and 5.33 tall.
TEST(PoolView, FiguresShrinkIntoTheirSlot) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"11111111", "2.3.4..."});
    auto& view = world.MakeView();
    view.Visualize();
    ASSERT_FLOAT_EQ(world.pool->FigurePoolElements()[0].Figure()->Width(), 8.0f);
    // Half the screen's height is 960 pixels, so this size gives 56.25 pixels a unit and a 225
    // pixel slot is 4 units wide.
    world.camera->SetOrthographicSize(960.0f * 4.0f / 225.0f);
    // The scale is worked out when a figure is put in its slot, so both must be put there again
    // after the camera has changed.
    for (int i : {0, 1})
        view.SetFigurePositionToPool(i);
    // Eight units into four gives 0.5, times the 0.9 margin. The one-cell figure below already
    // fits, so it gets the margin alone.
    EXPECT_NEAR(view.FigureNode(0)->LocalScale().x, 0.45f, 1e-5f);
    EXPECT_NEAR(view.FigureNode(1)->LocalScale().x, 0.9f, 1e-5f);
    // In its slot the figure's centre sits on the slot's centre, at z 0.
    const Engine::Vector2 slot = view.FigureHandleZone(1)->ScreenRect().Center();
    const Engine::Vector3 at = world.camera->WorldToScreenPoint(view.FigureNode(1)->Position());
    EXPECT_NEAR(at.x, slot.x, 1e-2f);
    EXPECT_NEAR(at.y, slot.y, 1e-2f);
    EXPECT_EQ(view.FigureNode(1)->Position().z, 0.0f);
}

// The canvas scales evenly, so on a screen of another aspect than the
// reference a slot's world size comes from its size on screen: the eight-wide
// figure spans 90 % of its slot, neither more nor less, on screens of either
// orientation.
TEST(PoolView, FiguresFitTheirSlotOnScreensOfAnyAspect) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, {1280, 800}, {1080, 2400}}) {
        ViewWorld world(width, height);
        world.UseRows(GameMode::Square, {"11111111", "2.3.4..."});
        auto& view = world.MakeView();
        view.Visualize();
        // An orthographic size is half the visible height, hence half the screen's height divided
        // by it.
        const float pixelsPerUnit =
            static_cast<float>(height) * 0.5f / world.camera->OrthographicSize();
        const Engine::Rect slot = view.FigureHandleZone(0)->ScreenRect();
        // On 1080 x 1920 the board gives 135 pixels a unit and the slot is 225 pixels, or 1.667
        // units. The scale is 1.667 / 8 * 0.9 = 0.1875, and 8 * 0.1875 * 135 = 202.5 pixels, 90 %
        // of 225.
        const float shown = 8.0f * view.FigureNode(0)->LocalScale().x * pixelsPerUnit;
        EXPECT_NEAR(shown, slot.width * 0.9f, 0.01f * slot.width) << width << "x" << height;
    }
}

TEST(PoolView, FigureNodesAndElements) {
    ViewWorld world;
    world.UseRows(GameMode::Triangle, {"1122", "1112"});
    auto& view = world.MakeView();
    view.Visualize();
    const FigurePtr figure = world.pool->FigurePoolElements()[0].Figure();
    Engine::Node& node = *view.FigureNode(0);
    EXPECT_EQ(node.Name(), "Figure0");
    // Child j belongs to element j, and the loop relies on that order. ASSERT stops here on a
    // mismatch, before an index could run past the shorter list.
    ASSERT_EQ(node.ChildCount(), figure->FigureElements().size());
    for (std::size_t j = 0; j < node.ChildCount(); ++j) {
        const auto& element = figure->FigureElements()[j];
        Engine::Node& child = node.Child(j);
        EXPECT_EQ(child.Name(), "element" + std::to_string(j) +
                                    " position:" + std::to_string(element->LocalPosition().X) +
                                    ", " + std::to_string(element->LocalPosition().Y));
        EXPECT_EQ(child.GetComponent<Engine::SpriteRenderer>()->GetColor(), FigureColor(figure));
        // Triangles that point the other way reuse the same shape, given half a turn.
        EXPECT_NEAR(TurnDegrees(child), element->IsInverse() ? 180.0f : 0.0f, 1e-3f);
    }
}

TEST(PoolView, PlacingAndReturningFigures) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"122", "112"});
    auto& view = world.MakeView();
    view.Visualize();
    auto& pool = world.pool->FigurePoolElements();
    const Engine::Vector3 inSlot = view.FigureNode(0)->Position();

    // Not placed yet: the board move is ignored.
    view.SetFigurePositionToGameboard(0, {5.0f, 5.0f, 0.0f});
    EXPECT_EQ(view.FigureNode(0)->Position(), inSlot);

    // The placed flag decides which of the two moves takes effect: board moves need it set, pool
    // moves need it clear.
    world.pool->SetPlacedStatus(0, true);
    const Engine::Vector2 c = pool[0].Figure()->LocalCenter();
    view.SetFigurePositionToGameboard(0, {1.0f, 0.0f, 0.0f});
    // The node sits at the figure's centre, so LocalCenter is added to the world position of the
    // cell it was placed on. The scale returns to 1 from the smaller one used in the slot.
    EXPECT_EQ(view.FigureNode(0)->Position(), (Engine::Vector3{1.0f + c.x, c.y, 0.0f}));
    EXPECT_EQ(view.FigureNode(0)->LocalScale(), Engine::Vector3::One());
    // Placed: the pool move is ignored.
    view.SetFigurePositionToPool(0);
    EXPECT_EQ(view.FigureNode(0)->Position(), (Engine::Vector3{1.0f + c.x, c.y, 0.0f}));

    // A rebuild puts placed figures on their cells and the others in their slots.
    pool[0].SetPlacedCorePosition({0, 0});
    Engine::Node* old = view.FigureNode(1);
    // Read before the rebuild replaces the node; afterwards the old pointer is only compared, not
    // followed.
    const Engine::Vector3 slot1 = old->Position();
    view.VisualizeRenew();
    EXPECT_NE(view.FigureNode(1), old);
    EXPECT_EQ(world.config->FiguresContainer()->ChildCount(), 2u);
    EXPECT_EQ(view.FigureNode(0)->Position(), (Engine::Vector3{c.x, c.y, 0.0f}));
    EXPECT_EQ(view.FigureNode(1)->Position(), slot1);
}

TEST(PoolView, DraggingClosesAShareOfTheWayEachFrame) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"122", "112"});
    auto& view = world.MakeView();
    view.Visualize();
    const Engine::Vector2 pointer{700.0f, 1300.0f};
    const Engine::Vector3 w = world.camera->ScreenToWorldPoint({pointer.x, pointer.y, 0.0f});
    const Engine::Vector2 c = world.pool->FigurePoolElements()[0].Figure()->LocalCenter();
    // The figure's centre is offset from the pointer by LocalCenter, just as on the board, and z =
    // -1 keeps the dragged figure in front of those at rest.
    const Engine::Vector3 target{w.x + c.x, w.y + c.y, -1.0f};

    const Engine::Vector3 start = view.FigureNode(0)->Position();
    // The step depends on the frame's length, so the frame must begin before the drag call.
    world.app.GetTime().BeginFrame(1.0f / 60.0f);
    view.VisualizeDragging(0, pointer);
    const Engine::Vector3 step = view.FigureNode(0)->Position();
    EXPECT_EQ(view.FigureNode(0)->LocalScale(), Engine::Vector3::One());
    // The share is 20 times the frame time: 20 / 60 = 1/3 here, and 20 * 0.05 = 1 for the longer
    // frame below. Slerp also turns the direction as seen from the origin, so the path is not a
    // straight line.
    EXPECT_EQ(step, Engine::Vector3::Slerp(start, target, 1.0f / 3.0f));
    EXPECT_GT(Engine::Vector3::Distance(step, target), 0.1f);

    // At 20 frames a second or slower the figure is at the target at once.
    world.app.GetTime().BeginFrame(0.05f);
    view.VisualizeDragging(0, pointer);
    EXPECT_NEAR(Engine::Vector3::Distance(view.FigureNode(0)->Position(), target), 0.0f, 1e-4f);
}

TEST(PoolView, PreviewStopsAtTheBoardEdge) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"#22", "111"});
    auto& view = world.MakeView();
    view.Visualize();
    // A cell's ghost is made at its first preview.
    const auto rimShown = [&](Position p) {
        const PieceLook::Ghost ghost = view.CellGhost(p);
        return ghost.rim != nullptr && ghost.rim->GetNode().ActiveSelf();
    };
    EXPECT_EQ(view.CellGhost({1, 0}).rim, nullptr);
    const FigurePtr line = world.pool->FigurePoolElements()[0].Figure();
    // The figure is three cells in a row, so from (1, 0) it would cover x = 1, 2 and 3. The board
    // ends at 2, and the part beyond it is dropped without an error.
    view.VisualizePreview({1, 0}, line);
    // A ghost: the figure's colour thinned over the grey, ringed in its own colour.
    const Engine::Color ghost =
        PieceLook::GhostFill(AbstractGameView::colorDefault(), FigureColor(line));
    EXPECT_NE(ghost, FigureColor(line));
    EXPECT_EQ(view.CellSprite({0, 0})->GetColor(), AbstractGameView::colorDefault());
    EXPECT_FALSE(rimShown({0, 0}));
    for (Position p : {Position{1, 0}, Position{2, 0}}) {
        EXPECT_EQ(view.CellSprite(p)->GetColor(), ghost);
        EXPECT_TRUE(rimShown(p));
        EXPECT_EQ(view.CellGhost(p).rim->GetColor(), FigureColor(line));
    }

    const Engine::Color wall = view.CellSprite({0, 1})->GetColor();
    view.ClearPreview();
    // The list mixes previewed cells with (0, 0) and (1, 1), which were not, since clearing must
    // leave both kinds grey.
    for (Position p : {Position{0, 0}, Position{1, 0}, Position{2, 0}, Position{1, 1}}) {
        EXPECT_EQ(view.CellSprite(p)->GetColor(), AbstractGameView::colorDefault());
        EXPECT_FALSE(rimShown(p));
    }
    // Clearing must not paint the wall in the default grey of ordinary cells.
    EXPECT_EQ(view.CellSprite({0, 1})->GetColor(), wall);
    // A preview that reaches over the wall gives it no ghost.
    view.VisualizePreview({0, 1}, line);
    EXPECT_EQ(view.CellGhost({0, 1}).rim, nullptr);
    EXPECT_TRUE(rimShown({1, 1}));
    // Shown again, a cell keeps the ghost it has.
    const Engine::SpriteRenderer* rim = view.CellGhost({1, 0}).rim;
    view.ClearPreview();
    view.VisualizePreview({1, 0}, line);
    EXPECT_EQ(view.CellGhost({1, 0}).rim, rim);
    EXPECT_TRUE(rimShown({1, 0}));
}

TEST(PoolView, HitTestIncludesLeftAndBottomEdges) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"1234"});
    auto& view = world.MakeView();
    // Slot 1 is centred at x = 540 - 125 = 415, so it spans 302.5 to 527.5 across and 250 to 550
    // upwards.
    const auto c = view.FigureHandleZone(1)->GetWorldCorners();
    const float midY = (c[0].y + c[2].y) / 2;
    const float midX = (c[0].x + c[2].x) / 2;
    struct Case {
        Engine::Vector2 point;
        bool hit;
        int index;
    };
    // Points on the left and bottom edges and their shared corner hit; points on the right and top
    // edges miss, as does one far above the strip.
    const Case cases[] = {
        {{c[0].x, midY}, true, 1},   {{midX, c[0].y}, true, 1},   {{c[0].x, c[0].y}, true, 1},
        {{c[2].x, midY}, false, -1}, {{midX, c[2].y}, false, -1}, {{540.0f, 1000.0f}, false, -1},
    };
    for (const auto& k : cases) {
        // Starts at a value that is no answer, so the misses prove that -1 is really written.
        int index = 99;
        EXPECT_EQ(view.WasPointInPoolRect(k.point, index), k.hit) << k.point.x << ", " << k.point.y;
        EXPECT_EQ(index, k.index);
    }
}

TEST(PoolView, HighlightShowsOnlyTheSelectedSlot) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"1234"});
    auto& view = world.MakeView();
    const auto alpha = [&](int i) {
        return view.FigureHandleZone(i)->GetNode().GetComponent<Engine::Image>()->GetColor().a;
    };
    const auto ringed = [&](int i) {
        return view.FigureHandleZone(i)->GetNode().FindChild("Selection ring")->ActiveSelf();
    };
    // Selecting 2 first gives the next call something to undo: moving to 0 must clear both the
    // tint and the ring of slot 2.
    view.UpdateFigurePoolFigureSelection(2);
    view.UpdateFigurePoolFigureSelection(0);
    EXPECT_GT(alpha(0), 0.0f);
    EXPECT_TRUE(ringed(0));
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(alpha(i), 0.0f);
        EXPECT_FALSE(ringed(i));
    }
    // An index of -1 means no selection and clears the slot still lit from before.
    view.UpdateFigurePoolFigureSelection(-1);
    for (int i : {0, 1, 2, 3}) {
        EXPECT_EQ(alpha(i), 0.0f);
        EXPECT_FALSE(ringed(i));
    }
}

// Cell -> world -> screen -> cell through the fitted camera, on the board and
// far off it, negative positions included, for every grid kind.
TEST(GridViews, ScreenPointsOfCellCentresMapBack) {
    for (GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        ViewWorld world;
        world.UseRows(mode, {"1122", "1122", "3333"});
        auto& view = world.MakeView();
        view.Visualize();
        // A step of 3 alternates even and odd columns, so turned and unturned cells both take
        // part, as they do at 25 times the distance because 25 is odd.
        for (int x = -40; x <= 40; x += 3) {
            for (int y = -40; y <= 40; y += 4) {
                for (Position p : {Position{x, y}, Position{x * 25, y * 25}}) {
                    const Engine::Vector3 centre = view.GetWorldPositionByCorePosition(p).first;
                    const Engine::Vector2 screen = world.camera->WorldToScreenPoint(centre).XY();
                    // ASSERT ends the test at the first wrong cell; a broken mapping would
                    // otherwise report thousands.
                    ASSERT_EQ(view.GetCorePositionByScreenPosition(screen), p)
                        << "mode " << static_cast<int>(mode) << " at " << p.X << ", " << p.Y;
                }
            }
        }
    }
}

TEST(GridViews, TemplatesFollowTheGridKind) {
    struct Case {
        GameMode mode;
        Engine::SpriteShape shape;
    };
    // The last case casts a number to the enum to show that a mode without templates of its own
    // falls back to squares.
    for (auto k : {Case{GameMode::Square, Engine::SpriteShape::Square},
                   Case{GameMode::Hexagon, Engine::SpriteShape::Hexagon},
                   Case{GameMode::Triangle, Engine::SpriteShape::Triangle},
                   Case{static_cast<GameMode>(7), Engine::SpriteShape::Square}}) {
        ViewWorld world;
        world.UseRows(k.mode, {"1#"});
        auto& view = world.MakeView();
        view.Visualize();
        EXPECT_EQ(view.CellSprite({0, 0})->Shape(), k.shape);
        // The wall has a separate template, which must follow the grid kind as well.
        EXPECT_EQ(view.CellSprite({1, 0})->Shape(), k.shape);
        EXPECT_EQ(view.FigureNode(0)->Child(0).GetComponent<Engine::SpriteRenderer>()->Shape(),
                  k.shape);
    }
}

// The picture is rendered through the real software renderer: its size comes
// from the rectangle in canvas units, its background is the panel's, and the
// camera draws to the screen with its own background again afterwards.
TEST(BoardPicture, SizeFromCanvasUnitsOnThePanelsBackground) {
    ViewWorld world;
    Engine::HeadlessHost host(world.app, 1080, 1920);
    world.UseRows(GameMode::Square, {"11", "11"});
    auto& view = world.MakeView();
    view.Visualize();

    Engine::Node& odd =
        world.config->GameboardViewRect()->GetNode().Parent()->CreateChild("Odd rect");
    auto& rect = odd.AddComponent<Engine::RectTransform>();
    // Fractions are dropped, not rounded: 99.7 by 50.2 gives a texture of 99 by 50, where rounding
    // would give 100.
    rect.SetSizeDelta({99.7f, 50.2f});
    Config oddConfig(Config::Objects{
        world.config->BackgroundContainer(), world.config->FigureHandlerContainer(), &rect,
        world.config->FiguresContainer(), world.config->CanvasScaler(), nullptr, nullptr});
    const Engine::Color panel{0.2f, 0.6f, 0.4f, 1.0f};
    // With no image in the panel there is no size on screen to go by, so the picture is drawn at
    // one pixel a canvas unit.
    WinPanel winPanel(WinPanel::Objects{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, panel, nullptr});
    // The picture borrows the camera and changes its background and target. Both must be put back,
    // or the game itself would go on drawing in the panel's colour or into the texture.
    const Engine::Color before = world.camera->BackgroundColor();

    auto [texture, size] = view.GetFigureScreenshot(oddConfig, winPanel);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 99);
    EXPECT_EQ(texture->Height(), 50);
    EXPECT_EQ(texture->Format(), Engine::TextureFormat::RGB24);
    EXPECT_EQ(size, (Engine::Vector2{99.0f, 50.0f}));
    EXPECT_EQ(world.camera->BackgroundColor(), before);
    EXPECT_EQ(world.camera->TargetTexture(), nullptr);

    // Full size: the board's grey cells in the middle, the panel's colour in a corner.
    auto [full, fullSize] = view.GetFigureScreenshot(*world.config, winPanel);
    EXPECT_EQ(fullSize, (Engine::Vector2{1080.0f, 1200.0f}));
    // The board is 675 of the picture's 1080 pixels wide, which leaves 202.5 free on either side,
    // so (2, 2) shows background only.
    const Engine::Color corner = full->GetPixel(2, 2);
    EXPECT_NEAR(corner.g, panel.g, 0.02f);
    EXPECT_NEAR(corner.r, panel.r, 0.02f);
    // Cell (0, 0) as the camera sees it at the picture's aspect: same centre and size.
    const float perUnit = 1200.0f / (2.0f * world.camera->OrthographicSize());
    const Engine::Vector3 eye = world.camera->GetNode().Position();
    const Engine::Color cell = full->GetPixel(static_cast<int>(540.0f - eye.x * perUnit),
                                              static_cast<int>(600.0f - eye.y * perUnit));
    EXPECT_NEAR(cell.r, 0.5f, 0.03f);
    EXPECT_NEAR(cell.g, 0.5f, 0.03f);

    // Shown at 0.6 under a canvas of a quarter of a pixel a unit (0.15), it is drawn
    // at twice that, never above one pixel a unit: the same view at that size.
    struct Case {
        float canvasScale;
        int width, height;
    };
    // The first case gives 0.25 * 0.6 * 2 = 0.3 pixels a unit, so 1080 x 1200 becomes 324 x 360.
    // The second would give 4.8 and is held at 1.
    for (const Case k : {Case{0.25f, 324, 360}, Case{4.0f, 1080, 1200}}) {
        Engine::Node canvas("Canvas");
        canvas.SetLocalScale({k.canvasScale, k.canvasScale, 1.0f});
        Engine::Node& shown = canvas.CreateChild("Picture");
        shown.AddComponent<Engine::RectTransform>();
        auto& image = shown.AddComponent<Engine::Image>();
        // Keeps a pointer to the image, so it is declared after the canvas that owns it and is
        // destroyed first.
        WinPanel scaled(WinPanel::Objects{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          &image, panel, nullptr});
        auto [small, smallSize] = view.GetFigureScreenshot(*world.config, scaled);
        EXPECT_EQ(small->Width(), k.width) << k.canvasScale;
        EXPECT_EQ(small->Height(), k.height) << k.canvasScale;
        // The size handed back stays in canvas units whatever the texture's resolution, so the
        // panel's layout does not depend on it.
        EXPECT_EQ(smallSize, (Engine::Vector2{1080.0f, 1200.0f}));
        const float across = static_cast<float>(k.width) / 1080.0f;
        // The same spot scaled down: at 0.3 it is pixel (111, 174). The same colour there shows
        // that the view was shrunk and not cropped.
        const Engine::Color same =
            small->GetPixel(static_cast<int>((540.0f - eye.x * perUnit) * across),
                            static_cast<int>((600.0f - eye.y * perUnit) * across));
        EXPECT_NEAR(same.r, cell.r, 0.03f) << k.canvasScale;
        EXPECT_NEAR(same.g, cell.g, 0.03f) << k.canvasScale;
        EXPECT_NEAR(small->GetPixel(1, 1).g, panel.g, 0.02f) << k.canvasScale;
    }
}

// The square rule measures from the board container while the cells ignore
// its x and y: a container moved to x = 2 shifts the answers by -2 columns.
TEST(GridViews, SquareMeasuresFromTheBoardContainer) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"11", "11"});
    auto& view = world.MakeView();
    view.Visualize();
    // Drawn again after the move, so the next check shows that the cells stay put even when
    // redrawn under the shifted container.
    world.config->BackgroundContainer()->SetPosition({2.0f, 0.0f, 1.0f});
    view.Visualize();
    EXPECT_EQ(view.CellNode({1, 0})->Position().x, 1.0f);
    const Engine::Vector2 screen = world.camera->WorldToScreenPoint({1.0f, 1.0f, 0.0f}).XY();
    // World x = 1 is one unit left of the container at 2, hence column -1; the row is unchanged
    // because only x moved.
    EXPECT_EQ(view.GetCorePositionByScreenPosition(screen), (Position{-1, 1}));
}

// A board view rectangle of no height (a window shrunk to nothing).
TEST(BoardView, FitKeepsTheCameraForAnEmptyRectangle) {
    ViewWorld world;
    world.UseRows(GameMode::Square, {"1"});
    // Both vertical anchors meet at 0.5 and the size adds nothing, so the height is 0 while the
    // width stays full.
    world.boardRect->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    world.boardRect->SetSizeDelta({0.0f, 0.0f});
    auto& view = world.MakeView();
    // Read after MakeView, so what is compared is the effect of Visualize alone. Fitting to zero
    // height has no usable answer, so the camera keeps its old size and place.
    const float size = world.camera->OrthographicSize();
    const Engine::Vector3 at = world.camera->GetNode().Position();
    view.Visualize();
    EXPECT_EQ(world.camera->OrthographicSize(), size);
    EXPECT_EQ(world.camera->GetNode().Position(), at);
}
