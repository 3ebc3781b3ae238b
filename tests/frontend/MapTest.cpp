// The level map run in the headless host: the pages, the locks and stars, the
// page buttons, the swipe, starting a level and quitting.

#include "frontend/Map.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/MapLevel.h"
#include "play/core/LevelsList.h"
#include "scenes/MapScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Quiltor {
namespace {

using Engine::Color;
using Engine::Vector2;

// One run of the map scene over its own store and level list.
struct MapRun {
    // Members are destroyed in reverse order, so the host goes before the app it runs, and the app
    // before the list that the Map scene builder holds by reference. The list is built over prefs
    // and so comes after it. Keep this order when adding members.
    Engine::MemoryPreferences prefs;
    std::unique_ptr<LevelsList> list;
    Engine::Application app;
    std::unique_ptr<Engine::HeadlessHost> host;
};

// Fixture for the map tests. A test calls Open first, which fills run_ and map_; the helpers then
// read the nine entries of the page shown, or feed mouse input and step the host one frame at a
// time. The index k counts from 0, so entry k on page p shows level 9 * (p - 1) + k + 1: k = 0 on
// page 2 is level 10.
class MapTest : public ::testing::Test {
protected:
    // CurrentLevelId is static and outlives a test, so it is set back to 1 here; otherwise the id
    // left by a tapped card would carry over into the next test.
    void SetUp() override { LevelsList::CurrentLevelId = 1; }

    // Solved levels as (id, stars), then the map scene loaded and started.
    void Open(const std::vector<std::pair<int, int>>& results = {}, int width = 540,
              int height = 960) {
        // A test may call Open several times, as the loops below do. Each call replaces the whole
        // run, so Parts references and button pointers taken from the earlier run must not be used
        // afterwards.
        run_ = std::make_unique<MapRun>();
        // The level vector is empty: these tests need only results and level numbers, not level
        // contents.
        run_->list =
            std::make_unique<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, run_->prefs);
        // Results go in before the scene is loaded, because the page the map opens on depends on
        // the highest solved level.
        for (auto [id, stars] : results)
            run_->list->SetResult(id, static_cast<LevelResultGrade>(stars));
        auto& scenes = run_->app.GetSceneManager();
        LevelsList& list = *run_->list;
        scenes.RegisterScene("Map", [&list](Engine::Scene& s) { BuildMapScene(s, list); });
        scenes.RegisterScene("Game", [](Engine::Scene& s) { s.CreateRoot("Play"); });
        run_->host = std::make_unique<Engine::HeadlessHost>(run_->app, width, height);
        // LoadScene only queues the scene. The Step after it applies the load and runs the first
        // frame, so the Map can be looked up only after that.
        scenes.LoadScene("Map");
        run_->host->Step();
        map_ = scenes.FindComponent<Map>();
        // ASSERT_NE leaves the function with a plain return, which is why Open has to return void.
        ASSERT_NE(map_, nullptr);
    }

    // Here k must lie in 0..8, since the index is not range-checked.
    const MapLevel::Parts& Entry(int k) const {
        return map_->GetParts().mapLevels[static_cast<std::size_t>(k)]->GetParts();
    }
    bool Shown(int k) const {
        return map_->GetParts().mapLevels[static_cast<std::size_t>(k)]->GetNode().ActiveSelf();
    }
    // Reads the state from the card's colour and checks that the button agrees, so a card that
    // looks opened but cannot be pressed fails the test. The expectations are not fatal; the
    // colour decides the returned value.
    bool Opened(int k) const {
        const bool look = Entry(k).background->GetColor() == MapLevel::ColorOpened;
        EXPECT_EQ(look, Entry(k).button->Interactable()) << "entry " << k + 1;
        EXPECT_EQ(look ? MapLevel::ColorOpened : MapLevel::ColorClosed,
                  Entry(k).background->GetColor());
        return look;
    }
    // Counts the lit stars and checks that each star wears one of the two known colours. Which
    // stars are lit is not checked, only how many.
    int Stars(int k) const {
        int lit = 0;
        for (const Engine::Image* star : Entry(k).stars) {
            EXPECT_TRUE(star->GetColor() == MapLevel::ColorStarActive ||
                        star->GetColor() == MapLevel::ColorStarNotActive);
            lit += star->GetColor() == MapLevel::ColorStarActive ? 1 : 0;
        }
        return lit;
    }
    std::string Number(int k) const { return Entry(k).levelLabel->GetText(); }
    // Goes through Opened, so comparing a page also checks colour against button for all nine
    // entries.
    std::vector<bool> OpenedOnPage() const {
        std::vector<bool> opened;
        for (int k = 0; k < 9; ++k)
            opened.push_back(Opened(k));
        return opened;
    }

    // Taken from the laid-out screen rectangle, so the point follows the button at whatever screen
    // size Open was given.
    Vector2 CentreOf(const Engine::Button& button) const {
        return button.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    }
    Engine::Input& In() { return run_->app.GetInput(); }
    void Step() { run_->host->Step(); }
    // The position is set before the button goes down, so the press starts at the given point. The
    // button stays down until Release, which makes a following MoveTo a drag.
    void Press(Vector2 at) {
        In().SetMousePosition(at);
        In().PressMouseButton(0);
        Step();
    }
    void MoveTo(Vector2 at) {
        In().SetMousePosition(at);
        Step();
    }
    void Release() {
        In().ReleaseMouseButton(0);
        Step();
    }
    // Press and release fall in two separate frames. A scene load started by the tap is still
    // pending afterwards, so tests call Step once more before reading SceneName.
    void Tap(const Engine::Button& button) {
        Press(CentreOf(button));
        Release();
    }
    Engine::SceneManager& Scenes() { return run_->app.GetSceneManager(); }
    std::string SceneName() { return Scenes().ActiveScene()->Name(); }

    std::unique_ptr<MapRun> run_;
    // Not owned: the Map belongs to the scene inside run_, and the pointer is valid only until the
    // next Open.
    Map* map_ = nullptr;
};

TEST_F(MapTest, AFreshStoreOpensPageOneWithOnlyLevelOneOpened) {
    Open();
    EXPECT_EQ(map_->Page(), 1);
    EXPECT_EQ(OpenedOnPage(),
              (std::vector<bool>{true, false, false, false, false, false, false, false, false}));
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(Number(k), std::to_string(k + 1));
        EXPECT_EQ(Stars(k), 0);
        EXPECT_TRUE(Shown(k));
    }
    // A closed card wears the lock, an opened one does not.
    EXPECT_FALSE(Entry(0).lockIcon->ActiveSelf());
    EXPECT_TRUE(Entry(1).lockIcon->ActiveSelf());
}

TEST_F(MapTest, SolvedLevelsShowTheirStarsAndOpenTheNextOne) {
    Open({{1, 3}, {2, 1}, {3, 2}});
    EXPECT_EQ(Stars(0), 3);
    EXPECT_EQ(Stars(1), 1);
    EXPECT_EQ(Stars(2), 2);
    EXPECT_EQ(Stars(3), 0);
    EXPECT_EQ(OpenedOnPage(),
              (std::vector<bool>{true, true, true, true, false, false, false, false, false}));
}

// Level 1 opens level 2, level 5 is open by its own result and opens level 6, while levels 3 and 4
// stay closed because neither they nor the level before them is solved.
TEST_F(MapTest, ALevelSolvedAfterAnUnsolvedOneKeepsItsFollowerOpened) {
    Open({{1, 1}, {5, 2}});
    EXPECT_EQ(OpenedOnPage(),
              (std::vector<bool>{true, true, false, false, true, true, false, false, false}));
}

// The next level decides the page: 8 solved leads to level 9, the last of page 1; 9 leads to level
// 10 on page 2; 17 to level 18, still page 2; 18 to level 19 on page 3.
TEST_F(MapTest, TheOpeningPageHoldsTheLevelAfterTheHighestSolved) {
    struct Case {
        int highestSolved;
        int page;
    };
    for (Case c : {Case{8, 1}, Case{9, 2}, Case{17, 2}, Case{18, 3}}) {
        SCOPED_TRACE(c.highestSolved);
        std::vector<std::pair<int, int>> solved;
        for (int id = 1; id <= c.highestSolved; ++id)
            solved.push_back({id, 1});
        Open(solved);
        EXPECT_EQ(map_->Page(), c.page);
        EXPECT_EQ(Number(0), std::to_string(9 * c.page - 8));
        // The carry from the previous page opens the page's first level.
        EXPECT_EQ(Opened(0), true);
        // After 9 or 18 solved levels the page's first level is the only one opened. After 8 or 17
        // the page's first two levels are themselves solved, so the second is open too.
        EXPECT_EQ(Opened(1), c.highestSolved % 9 != 0);
    }
}

// The count is divided by 9 and rounded up, with at least one page even for no levels. For 1000
// levels, 111 full pages hold 999 and the last one needs page 112.
TEST_F(MapTest, PageCountForLevelCounts) {
    struct Case {
        int count;
        int pages;
    };
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{18, 2}, Case{19, 3},
                   Case{1000, 112}})
        EXPECT_EQ(Map::PageCount(c.count), c.pages) << "count " << c.count;
}

TEST_F(MapTest, PageButtonsAreSwitchedOffAtTheEnds) {
    // Level 1000 solved: the map opens on the last page, 112.
    Open({{1000, 2}});
    const Map::Parts& parts = map_->GetParts();
    EXPECT_EQ(map_->Page(), 112);
    EXPECT_FALSE(parts.buttonNextPage->Interactable());
    EXPECT_EQ(parts.buttonNextPageImage->GetColor(), parts.pageButtonNotActiveColor);
    EXPECT_TRUE(parts.buttonPreviousPage->Interactable());
    EXPECT_EQ(parts.buttonPreviousPageImage->GetColor(), parts.pageButtonNormalColor);
    EXPECT_EQ(parts.pageLabel->GetText(), "112 / 112");
    // Only level 1000 exists on the last page; the other entries are hidden.
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Stars(0), 2);
    for (int k = 1; k < 9; ++k)
        EXPECT_FALSE(Shown(k)) << "entry " << k + 1;
    // Called directly, since the button is switched off: the method itself has to stop at the last
    // page.
    map_->NextPage();
    EXPECT_EQ(map_->Page(), 112);

    // Page 111 holds levels 991 to 999, so all nine entries, hidden a moment ago, must be shown
    // again.
    Tap(*parts.buttonPreviousPage);
    EXPECT_EQ(map_->Page(), 111);
    EXPECT_TRUE(parts.buttonNextPage->Interactable());
    EXPECT_EQ(parts.buttonNextPageImage->GetColor(), parts.pageButtonNormalColor);
    for (int k = 0; k < 9; ++k)
        EXPECT_TRUE(Shown(k));
}

TEST_F(MapTest, OnPageOneOnlyTheNextPageButtonWorks) {
    Open();
    const Map::Parts& parts = map_->GetParts();
    EXPECT_FALSE(parts.buttonPreviousPage->Interactable());
    EXPECT_EQ(parts.buttonPreviousPageImage->GetColor(), parts.pageButtonNotActiveColor);
    Tap(*parts.buttonPreviousPage);
    EXPECT_EQ(map_->Page(), 1);
    Tap(*parts.buttonNextPage);
    EXPECT_EQ(map_->Page(), 2);
    EXPECT_EQ(Number(0), "10");
    // Level 9 is unsolved, so nothing carries over to level 10 and the whole second page is
    // closed.
    EXPECT_EQ(OpenedOnPage(), std::vector<bool>(9, false));
}

// 250 px on the 1080-pixel-wide reference screen, in proportion on others.
TEST_F(MapTest, ASwipeTurnsOnePageOnlyWhenItTravelsMoreThanItsDistance) {
    // The distance scales with the width: 250 * 540 / 1080 = 125 and 250 * 432 / 1080 = 100.
    const struct {
        int width, height;
        float distance;
    } screens[] = {{1080, 1920, 250.0f}, {540, 960, 125.0f}, {432, 768, 100.0f}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + " px wide");
        Open({}, screen.width, screen.height);
        EXPECT_FLOAT_EQ(map_->SwipeDistance(), screen.distance);
        const float d = screen.distance;
        // Starting at 90% of the width leaves room for the longest leftward travel: on the 1080
        // screen from 972 down to 452.
        const Vector2 start{screen.width * 0.9f, screen.height * 0.5f};
        Press(start);
        MoveTo({start.x - d, start.y});
        EXPECT_EQ(map_->Page(), 1) << "exactly the distance changes nothing";
        MoveTo({start.x - d - 1.0f, start.y});
        EXPECT_EQ(map_->Page(), 2);
        // On the 1080 screen this goes from 251 to 520 px left of the start, a further 269 px, and
        // then back past the start. Either leg is long enough for another swipe, yet the page must
        // stay until the button is released.
        MoveTo({start.x - 2 * d - 20.0f, start.y});
        MoveTo({start.x + 20.0f, start.y});
        EXPECT_EQ(map_->Page(), 2) << "one page per press";
        Release();

        // A new press re-arms.
        const Vector2 left{screen.width * 0.1f, start.y};
        // A rightward swipe goes back a page; the same swipe repeated on page 1 must change
        // nothing.
        Press(left);
        MoveTo({left.x + d + 1.0f, left.y});
        EXPECT_EQ(map_->Page(), 1);
        Release();
        Press(left);
        MoveTo({left.x + d + 1.0f, left.y});
        EXPECT_EQ(map_->Page(), 1) << "no page before the first";
        Release();
    }
}

// After a click, the mouse moved with its button up turns no page: a click on
// the next-page button turns exactly one, however quick the click.
TEST_F(MapTest, AReleaseDisarmsTheSwipe) {
    Open();
    const Vector2 next = CentreOf(*map_->GetParts().buttonNextPage);
    const auto point = [](Vector2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); };
    // 400 px is well over the 125 px swipe distance of the default 540-pixel screen, so a swipe
    // still armed after the release would turn a second page.
    const Vector2 away{next.x - 400.0f, next.y};
    run_->host->Run(Engine::InputScript::Parse("down " + point(next) + "\nup\nmove " + point(away) +
                                               " 6\nmove " + point(next) + " 6\n"));
    EXPECT_EQ(map_->Page(), 2);
    run_->host->Run(
        Engine::InputScript::Parse("tap " + point(next) + "\nmove " + point(away) + " 6\n"));
    EXPECT_EQ(map_->Page(), 3);
}

TEST_F(MapTest, ASwipeThatStartsOnALevelCardDoesNotOpenIt) {
    Open();
    const Vector2 card = CentreOf(*Entry(0).button);
    Press(card);
    MoveTo({card.x - 260, card.y});
    // The pointer returns to the card so that press and release hit the same button, which would
    // otherwise count as a click. The turned page shows that the 260 px travel was taken as a
    // swipe.
    MoveTo(card);
    Release();
    EXPECT_EQ(map_->Page(), 2);
    // Gives a wrongly queued scene load the frame it needs to show up in SceneName.
    Step();
    EXPECT_EQ(SceneName(), "Map");
}

TEST_F(MapTest, TappingAnOpenedCardPlaysItsLevelAndAClosedOneDoesNothing) {
    Open({{9, 1}});
    ASSERT_EQ(map_->Page(), 2);
    Tap(*Entry(1).button); // level 11: closed
    Step();
    EXPECT_EQ(SceneName(), "Map");

    Tap(*Entry(0).button); // level 10
    // The level id is already set in the frame of the release, before the Game scene replaces the
    // map in the next one.
    EXPECT_EQ(LevelsList::CurrentLevelId, 10);
    Step();
    EXPECT_EQ(SceneName(), "Game");
}

TEST_F(MapTest, LoadLevelCountsFromThePageShown) {
    Open();
    map_->NextPage();
    // The argument counts from 1 within the page: 3 on page 2 gives 9 + 3 = level 12.
    map_->LoadLevel(3);
    EXPECT_EQ(LevelsList::CurrentLevelId, 12);
    EXPECT_TRUE(Scenes().HasPendingLoad());
    Step();
    EXPECT_EQ(SceneName(), "Game");
}

TEST_F(MapTest, TheBackKeyQuits) {
    Open();
    Step();
    EXPECT_FALSE(Scenes().QuitRequested());
    In().PressBack();
    Step();
    EXPECT_TRUE(Scenes().QuitRequested());
}

TEST_F(MapTest, TheCardsAreDrawnInTheirOpenedAndClosedColours) {
    Open({{1, 3}});
    Step();
    // Just inside the lower-left corner of each card, clear of number and stars.
    auto colourAt = [&](int k) {
        const Engine::Rect r =
            Entry(k).button->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect();
        // The sample lies 12% of the width in from the left edge, at half the card's height.
        return run_->host->PixelAt(static_cast<int>(r.x + r.width * 0.12f),
                                   static_cast<int>(r.y + r.height * 0.5f));
    };
    // Allows 0.02 per channel, about five steps of an 8-bit colour, to absorb rounding in the
    // rendered pixel. Alpha is not compared.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f &&
               std::abs(a.b - b.b) < 0.02f;
    };
    EXPECT_TRUE(near(colourAt(0), MapLevel::ColorOpened));
    EXPECT_TRUE(near(colourAt(1), MapLevel::ColorOpened));
    EXPECT_TRUE(near(colourAt(2), MapLevel::ColorClosed));
    // Level 1's three stars are lit: the middle of the first star is white.
    const Engine::Rect star =
        Entry(0).stars[0]->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect();
    const Vector2 c = star.Center();
    EXPECT_TRUE(near(run_->host->PixelAt(static_cast<int>(c.x), static_cast<int>(c.y)),
                     MapLevel::ColorStarActive));
    // With QUILTOR_SHOTS set to a directory, the frame is also saved there as map.png; the test
    // result does not depend on it.
    if (const char* out = std::getenv("QUILTOR_SHOTS"))
        run_->host->SaveScreenshot(std::string(out) + "/map.png");
}

} // namespace
} // namespace Vantor::Quiltor
