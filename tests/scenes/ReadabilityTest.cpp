// What the player reads, measured on the pixels of headless frames: WCAG 2
// contrast of the shapes that carry meaning, and the size of every control.

#include "PlayWorld.h"

#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Map.h"
#include "frontend/MapLevel.h"
#include "frontend/MapPageSlide.h"
#include "frontend/Settings.h"
#include "input/InputHandler.h"
#include "levels/ColorDifference.h"
#include "model/FigurePoolElement.h"
#include "play/FinishColors.h"
#include "play/WinPanel.h"
#include "scenes/MapScene.h"
#include "scenes/PictureTiles.h"
#include "scenes/UiKit.h"
#include "solver/BoardSolver.h"
#include "view/FigureMotion.h"
#include "view/PieceLook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

using namespace Vantor::Quiltor;
using Testing::PlayWorld;

namespace {

Engine::Color Pixel(const Engine::HeadlessHost& host, Engine::Vector2 p) {
    return host.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
}

Engine::Rect ScreenRectOf(const Engine::Node& node) {
    return node.GetComponent<Engine::RectTransform>()->ScreenRect();
}

// The contrast figures go to the log, for the record of what was measured.
float Report(const char* what, float ratio) {
    std::cout << "contrast " << what << ": " << ratio << " : 1\n";
    return ratio;
}

// The level map over its own store, with levels solved as given.
struct MapWorld {
    Engine::MemoryPreferences prefs;
    LevelsList list{std::vector<std::shared_ptr<const Level>>{}, prefs};
    Engine::Application app;
    Engine::HeadlessHost host;
    Map* map = nullptr;

    MapWorld(int width, int height, const std::vector<std::pair<int, int>>& results)
        : host(app, width, height) {
        for (auto [id, stars] : results)
            list.SetResult(id, static_cast<LevelResultGrade>(stars));
        app.GetSceneManager().RegisterScene(
            MapSceneName, [this](Engine::Scene& s) { BuildMapScene(s, list, &prefs); });
        app.GetSceneManager().RegisterScene("Game", [](Engine::Scene&) {});
        app.GetSceneManager().LoadScene(MapSceneName);
        host.Step();
        map = app.GetSceneManager().FindComponent<Map>();
    }
    Settings& TheSettings() { return *app.GetSceneManager().FindComponent<Settings>(); }
    int Run(const std::string& script) { return host.Run(Engine::InputScript::Parse(script)); }
};

std::vector<Engine::Button*> ButtonsOf(Engine::Application& app) {
    std::vector<Engine::Button*> buttons;
    app.GetSceneManager().ActiveScene()->VisitComponents(true, [&](Engine::Component& c) {
        if (auto* b = dynamic_cast<Engine::Button*>(&c))
            buttons.push_back(b);
        return false;
    });
    return buttons;
}

void ExpectTouchSized(Engine::Application& app, const char* scene) {
    for (Engine::Button* button : ButtonsOf(app)) {
        const Engine::Rect r = ScreenRectOf(button->GetNode());
        EXPECT_GE(std::min(r.width, r.height), 40.0f - 0.01f)
            << scene << ": " << button->GetNode().Name();
    }
}

auto SolveHere(PlayWorld& world) {
    return BoardSolver(world.Board(), world.Pool().FigurePoolElements(),
                       EffectiveGameMode(world.CurrentLevel().GameMode))
        .Solve();
}

// Tap the step's figure, turn it, and carry it over its cell, still held
// there; the point it is held at.
Engine::Vector2 TurnAndCarry(PlayWorld& world, const FigurePlacement& step) {
    std::string turns = PlayWorld::Tap(world.SlotCentre(step.FigureIndex));
    const Engine::Button& rotate =
        step.Rotations > 0 ? *world.parts->rotateLeftButton : *world.parts->rotateRightButton;
    for (int r = 0; r < std::abs(step.Rotations); ++r)
        turns += PlayWorld::Tap(PlayWorld::Centre(rotate));
    world.Run(turns);
    const Engine::Vector2 release = world.ReleasePointFor(step.FigureIndex, step.Anchor);
    world.Run(world.Carry(step.FigureIndex, release));
    return release;
}

// The level in play solved by pointer input: tap, turn, carry, let go.
void SolveByPointer(PlayWorld& world) {
    const auto solution = SolveHere(world);
    ASSERT_TRUE(solution.has_value());
    for (const FigurePlacement& step : solution->Placements) {
        // A new script starts from its own pointer: take the held one up where it is.
        const Engine::Vector2 release = TurnAndCarry(world, step);
        world.Run("move " + PlayWorld::Point(release) + " 1\nup\nframes 1\n");
        ASSERT_TRUE(world.Pool().FigurePoolElements()[step.FigureIndex].Placed());
    }
}

} // namespace

TEST(Readability, MapStarsStandOutAndTheSettingsPanelOpensOnTheMap) {
    MapWorld world(1080, 1920, {{1, 3}, {2, 1}});
    world.host.RunFrames(2);
    const MapLevel::Parts& solved = world.map->GetParts().mapLevels[0]->GetParts();
    const Engine::Rect star = ScreenRectOf(solved.stars[0]->GetNode());
    const Engine::Rect tray = ScreenRectOf(solved.starTray->GetNode());
    const Engine::Color earned = Pixel(world.host, star.Center());
    // Inside the tray's rounded end, left of the first star.
    const Engine::Color behind = Pixel(world.host, {tray.x + 8.0f, tray.y + tray.height * 0.5f});
    EXPECT_GE(Report("map earned star / star tray", ContrastRatio(earned, behind)), 3.0f);
    // A star not earned still reads as an empty place, fainter than an earned one.
    const Engine::Color empty = Pixel(
        world.host,
        ScreenRectOf(world.map->GetParts().mapLevels[1]->GetParts().stars[2]->GetNode()).Center());
    EXPECT_LT(ContrastRatio(empty, behind), ContrastRatio(earned, behind));

    // The gear opens the panel; the back key then closes it and the map stays.
    Settings& settings = world.TheSettings();
    Engine::Button* gear = nullptr;
    for (Engine::Button* b : ButtonsOf(world.app))
        if (b->GetNode().Name() == "Settings button")
            gear = b;
    ASSERT_NE(gear, nullptr);
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*gear)) + "frames 1\n");
    EXPECT_TRUE(settings.IsPanelActive());
    // A swipe under the panel turns no page.
    world.Run("down 900 1000\nmove 200 1000 10\nup\nframes 1\n");
    EXPECT_EQ(world.map->Page(), 1);
    world.Run("back\nframes 2\n");
    EXPECT_FALSE(settings.IsPanelActive());
    EXPECT_FALSE(world.app.GetSceneManager().QuitRequested());
}

// The next page slides in from the right and ends where the first page was.
TEST(Readability, MapPagesSlideIntoPlace) {
    MapWorld world(540, 960, {});
    auto& grid = *world.map->GetParts()
                      .mapLevels[0]
                      ->GetNode()
                      .Parent()
                      ->GetComponent<Engine::RectTransform>();
    const Engine::Vector2 home = grid.AnchoredPosition();
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.map->GetParts().buttonNextPage)) +
              "frames 1\n");
    ASSERT_EQ(world.map->Page(), 2);
    EXPECT_GT(grid.AnchoredPosition().x, home.x + 10.0f);
    const float early = grid.AnchoredPosition().x;
    world.host.RunFrames(3);
    EXPECT_LT(grid.AnchoredPosition().x, early);
    world.host.RunFrames(30);
    EXPECT_EQ(grid.AnchoredPosition().x, home.x);
}

TEST(Readability, EveryControlIsATouchTargetOnASmallPhone) {
    MapWorld map(360, 640, {{1, 3}});
    ExpectTouchSized(map.app, "map");
    Testing::PlaySceneRig play(1, 360, 640);
    play.host.RunFrames(2);
    ExpectTouchSized(play.app, "play");
}

TEST(Readability, SelectedSlotAndSoundLabelStandOut) {
    PlayWorld world(1);
    const int count = static_cast<int>(world.Pool().FigurePoolElements().size());
    ASSERT_GE(count, 2);
    world.Run(PlayWorld::Tap(world.SlotCentre(0)) + "frames 1\n");
    const Engine::Rect slot = world.View().FigureHandleZone(0)->ScreenRect();
    const Engine::Rect next = world.View().FigureHandleZone(1)->ScreenRect();
    const Engine::Color ring = Pixel(world.host, {slot.x + 4.0f, slot.Center().y});
    // Between two slots lies the bare tray.
    const Engine::Color tray =
        Pixel(world.host, {(slot.x + slot.width + next.x) * 0.5f, slot.Center().y});
    EXPECT_GE(Report("selected slot ring / pool tray", ContrastRatio(ring, tray)), 3.0f);

    // "Sound: on": the darkest pixel of the label against the button's face.
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->settingsButton)) + "frames 1\n");
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->soundButton)) + "frames 1\n");
    ASSERT_TRUE(world.parts->settings->IsSoundOn());
    const Engine::Rect button = ScreenRectOf(world.parts->soundButton->GetNode());
    const Engine::Color face =
        Pixel(world.host, {button.x + button.height * 0.5f, button.Center().y});
    float best = 1.0f;
    for (float x = button.x; x < button.x + button.width; x += 1.0f)
        best = std::max(best, ContrastRatio(Pixel(world.host, {x, button.Center().y}), face));
    EXPECT_GE(Report("\"Sound: on\" / button face", best), 3.0f);
}

// The first authored level solved: its finished picture on the win panel
// reads against its backdrop, and the stars have all popped in.
TEST(Readability, WinPanelPictureStandsOutFromItsBackdrop) {
    PlayWorld world(1, true);
    ASSERT_FALSE(world.CurrentLevel().isGenerated);
    SolveByPointer(world);
    world.host.RunFrames(220);
    ASSERT_TRUE(world.parts->winPanelNode->ActiveSelf());
    EXPECT_FALSE(world.parts->winPanel->StarsPopping());

    Engine::Node* tiles =
        world.parts->winPanelNode->GetComponentInChildren<PictureTiles>()->Frame();
    ASSERT_NE(tiles, nullptr);
    const Engine::Rect r = ScreenRectOf(*tiles);
    const Engine::Color backdrop = Pixel(world.host, {r.x + 3.0f, r.y + 3.0f});
    // The most common colour of the picture that is not the backdrop: the cells.
    std::map<std::tuple<int, int, int>, int> counts;
    std::map<std::tuple<int, int, int>, Engine::Color> colours;
    for (float y = r.y + 1.0f; y < r.y + r.height - 1.0f; y += 3.0f)
        for (float x = r.x + 1.0f; x < r.x + r.width - 1.0f; x += 3.0f) {
            const Engine::Color c = Pixel(world.host, {x, y});
            if (ContrastRatio(c, backdrop) < 1.05f)
                continue;
            const auto key = std::make_tuple(static_cast<int>(c.r * 31), static_cast<int>(c.g * 31),
                                             static_cast<int>(c.b * 31));
            ++counts[key];
            colours[key] = c;
        }
    ASSERT_FALSE(counts.empty());
    const auto top =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GE(Report("win picture cells / backdrop", ContrastRatio(colours[top->first], backdrop)),
              3.0f);
    const Engine::Color panel = Pixel(world.host, {r.x - 40.0f, r.Center().y});
    EXPECT_GE(Report("win picture frame / panel",
                     ContrastRatio(Pixel(world.host, {r.x - 5.0f, r.Center().y}), panel)),
              3.0f);
    if (const char* docs = std::getenv("QUILTOR_UPDATE_DOCS"); docs && *docs)
        world.host.SaveScreenshot(std::filesystem::path(QUILTOR_SOURCE_DIR) / "docs" /
                                  "win-panel-authored.png");
}

namespace {

void CheckRims(PlayWorld& world, const Engine::Texture2D& picture) {
    const Engine::Color backdrop = world.parts->winPanel->BackgroundColor();
    float weakest = 21.0f;
    for (const Engine::Color c : FinishColors(world.CurrentLevel()))
        weakest = std::min(weakest, ContrastRatio(c, backdrop));
    Report("generated win picture weakest cell / backdrop", weakest);
    const Engine::Color rim = PictureCellRim(world.CurrentLevel());
    EXPECT_GE(Report("generated win picture cell rim / backdrop", ContrastRatio(rim, backdrop)),
              3.0f);

    int weakRuns = 0, unrimmed = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (const int step : {1, -1}) {
            // Pixels in a row under 3 : 1 but well off the backdrop: four or
            // more are a light cell's own fill, fewer the blend at an edge.
            int weak = 0;
            const int first = step > 0 ? 0 : picture.Width() - 1;
            for (int x = first; x >= 0 && x < picture.Width(); x += step) {
                const float ratio = ContrastRatio(picture.GetPixel(x, y), backdrop);
                if (ratio >= 3.0f) {
                    weak = 0;
                } else if (ratio < 1.05f) {
                    unrimmed += weak >= 4 ? 1 : 0;
                    weak = 0;
                } else if (ratio > 2.0f && ++weak == 4) {
                    ++weakRuns;
                }
            }
        }
    EXPECT_GT(weakRuns, 0) << "the picture has no light cells to check";
    EXPECT_EQ(unrimmed, 0);
}

} // namespace

// A generated level's cells run from dark to light purple, which no backdrop
// sets off by 3 : 1 at both ends; each cell has a rim instead. Along every row
// of the picture, no cell under 3 : 1 meets the backdrop without a pixel of at
// least 3 : 1 between them. The picture is drawn at twice the size the panel
// shows it (0.6 of its canvas units), at most a pixel a unit, so on a small
// screen the rims are fewer pixels wide.
TEST(Readability, GeneratedWinPictureCellsAreRimmedOffTheBackdrop) {
    for (const int width : {1080, 540, 360}) {
        SCOPED_TRACE(width);
        PlayWorld world(5, width, width * 16 / 9);
        ASSERT_TRUE(world.CurrentLevel().isGenerated);
        SolveByPointer(world);
        world.host.RunFrames(220);
        ASSERT_TRUE(world.parts->winPanelNode->ActiveSelf());
        const auto picture = world.parts->winPanelNode->FindChild("Card")
                                 ->FindChild("Board picture")
                                 ->GetComponent<Engine::Image>()
                                 ->Texture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), std::min(1080, static_cast<int>(std::lround(width * 1.2))));
        CheckRims(world, *picture);
    }
}

// At every screen the game runs on, each label of the win panel keeps within
// its card, for the grade with the longest line on the next star and a long name.
TEST(Readability, WinPanelTextKeepsWithinTheCard) {
    const auto longest =
        std::max({LevelResultGrade::Good, LevelResultGrade::Excellent, LevelResultGrade::Perfect},
                 [](LevelResultGrade a, LevelResultGrade b) {
                     return NextStarLine(a).size() < NextStarLine(b).size();
                 });
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{360, 640}, Size{540, 960}, Size{1080, 1920}, Size{1920, 1080}}) {
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        Testing::PlaySceneRig world(1, size.width, size.height);
        WinPanel& panel = *world.parts->winPanel;
        panel.SetLevel("A Quilt Of Many Patches From Grandmother's Attic", Ui::Paper);
        panel.Show(3725.0f, longest, std::make_shared<Engine::Texture2D>(8, 8), {8.0f, 8.0f}, true);
        world.host.RunFrames(60);
        ASSERT_FALSE(panel.StarsPopping());

        Engine::Node& card = *world.parts->winPanelNode->FindChild("Card");
        const Engine::Rect edge = ScreenRectOf(card);
        Engine::Text* nextStar = nullptr;
        card.VisitComponents(false, [&](Engine::Component& c) {
            auto* text = dynamic_cast<Engine::Text*>(&c);
            if (!text || text->GetText().empty())
                return false;
            if (text->GetText() == NextStarLine(longest))
                nextStar = text;
            const Engine::Rect r = Engine::TextScreenRect(
                world.host.Device(), *text, *text->GetNode().GetComponent<Engine::RectTransform>());
            EXPECT_GT(r.width, 0.0f) << at << ": " << text->GetText();
            EXPECT_GE(r.x, edge.x) << at << ": " << text->GetText();
            EXPECT_LE(r.x + r.width, edge.x + edge.width) << at << ": " << text->GetText();
            return false;
        });
        ASSERT_NE(nextStar, nullptr) << at;

        // And in pixels: beside the card, along the rows of that line, the
        // frame is the same with the line and without it.
        const Engine::Rect line = ScreenRectOf(nextStar->GetNode());
        const auto besideTheCard = [&] {
            std::vector<Engine::Color> row;
            for (float y = line.y; y < line.y + line.height; y += 1.0f)
                for (float x = 0.0f; x < static_cast<float>(size.width); x += 1.0f)
                    if (x < edge.x - 1.0f || x > edge.x + edge.width + 1.0f)
                        row.push_back(Pixel(world.host, {x, y}));
            return row;
        };
        const auto with = besideTheCard();
        const std::string text = nextStar->GetText();
        nextStar->SetText("");
        world.host.Step();
        EXPECT_TRUE(with == besideTheCard()) << at;
        nextStar->SetText(text);
        if (const char* shots = std::getenv("QUILTOR_WIN_TEXT_SHOTS"); shots && *shots) {
            world.host.Step();
            world.host.SaveScreenshot(std::filesystem::path(shots) / ("win-" + at + ".png"));
        }
    }
}

// Off by default; switched on in the panel it is stored, and every cell of every
// figure carries its figure's symbol, also on the preview under a carried one.
TEST(Readability, FigureMarksFollowTheSettingAndAreStored) {
    PlayWorld world(1);
    const auto marksShown = [&](int figure) {
        int shown = 0;
        for (Engine::Node* element : world.View().FigureNode(figure)->Children())
            if (Engine::Node* mark = element->FindChild("Mark"); mark && mark->ActiveSelf())
                ++shown;
        return shown;
    };
    const auto elements = [&](int figure) {
        return static_cast<int>(world.View().FigureNode(figure)->ChildCount());
    };
    EXPECT_FALSE(world.parts->settings->IsFigureMarksOn());
    EXPECT_EQ(marksShown(0), 0);

    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->settingsButton)) + "frames 1\n");
    world.Run(PlayWorld::Tap(PlayWorld::Centre(*world.parts->figureMarksButton)) + "frames 1\n");
    EXPECT_TRUE(world.parts->settings->IsFigureMarksOn());
    EXPECT_EQ(world.prefs.GetInt(Settings::FigureMarksKey), 1);
    world.Run("back\nframes 1\n");
    const int count = static_cast<int>(world.Pool().FigurePoolElements().size());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(marksShown(i), elements(i)) << "figure " << i;

    // Two figures never share a symbol.
    const auto symbol = [&](int figure) {
        return world.View()
            .FigureNode(figure)
            ->Child(0)
            .FindChild("Mark")
            ->GetComponent<Engine::SpriteRenderer>()
            ->Sprite();
    };
    EXPECT_NE(symbol(0), symbol(1));

    // Carried over the board, the ghost cells show the symbol too.
    const auto solution = SolveHere(world);
    ASSERT_TRUE(solution.has_value());
    const FigurePlacement& first = solution->Placements.front();
    TurnAndCarry(world, first);
    const PieceLook::Ghost ghost = world.View().CellGhost(first.Anchor);
    ASSERT_NE(ghost.mark, nullptr);
    EXPECT_TRUE(ghost.mark->GetNode().ActiveSelf());
    EXPECT_EQ(ghost.mark->Sprite(), symbol(first.FigureIndex));
}

// A figure let go where it does not fit is back in the pool at once for the
// game, while its node glides to the slot over the tray and shakes there.
TEST(Readability, ABadDropGlidesBackAndShakes) {
    PlayWorld world(1);
    Engine::Node& node = *world.View().FigureNode(0);
    const Engine::Vector2 slot = world.SlotCentre(0);
    world.Run(world.Carry(0, {540.0f, 1890.0f}) + "up\nframes 1\n");
    EXPECT_FALSE(world.Pool().FigurePoolElements()[0].Placed());
    EXPECT_EQ(world.parts->inputHandler->SelectedFigureIndex(), 0);
    const auto onScreen = [&] {
        return world.parts->camera->WorldToScreenPoint(node.Position()).XY();
    };
    const float away = Engine::Vector2::Distance(onScreen(), slot);
    EXPECT_GT(away, 100.0f);
    EXPECT_TRUE(PieceLook::IsCarried(node));

    float widest = 0.0f;
    const int frames =
        static_cast<int>((FigureMotion::ReturnSeconds + FigureMotion::ShakeSeconds) * 60.0f) + 2;
    for (int f = 0; f < frames; ++f) {
        world.host.Step();
        if (f > static_cast<int>(FigureMotion::ReturnSeconds * 60.0f) + 1)
            widest = std::max(widest, std::abs(onScreen().x - slot.x));
    }
    EXPECT_GT(widest, 3.0f);
    EXPECT_LT(Engine::Vector2::Distance(onScreen(), slot), 0.5f);
    EXPECT_FALSE(PieceLook::IsCarried(node));
    EXPECT_FALSE(world.View().Motion().Moving());
}

// Carried over the pool tray, the figure is drawn above it in its own colour,
// where the tray's wash used to lie over it.
TEST(Readability, TheCarriedFigureIsDrawnOverThePoolTray) {
    PlayWorld world(1);
    const Engine::Rect tray = world.View()
                                  .FigureHandleZone(0)
                                  ->GetNode()
                                  .Parent()
                                  ->GetComponent<Engine::RectTransform>()
                                  ->ScreenRect();
    // The game floats a carried figure a tenth of the screen above the pointer.
    const Engine::Vector2 over{tray.Center().x, tray.y + 20.0f};
    world.Run(world.Carry(0, over, 40));
    ASSERT_TRUE(PieceLook::IsCarried(*world.View().FigureNode(0)));
    const Engine::Node& element = world.View().FigureNode(0)->Child(0);
    const Engine::Vector2 at = world.parts->camera->WorldToScreenPoint(element.Position()).XY();
    ASSERT_TRUE(tray.Contains(at));
    const Engine::Color drawn = Pixel(world.host, at);
    const Engine::Color own = element.GetComponent<Engine::SpriteRenderer>()->GetColor();
    EXPECT_NEAR(drawn.r, own.r, 1.5f / 255.0f);
    EXPECT_NEAR(drawn.g, own.g, 1.5f / 255.0f);
    EXPECT_NEAR(drawn.b, own.b, 1.5f / 255.0f);
}
