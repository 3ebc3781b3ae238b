/*
 * Builds a win panel on bare nodes, with no scene or host, and checks what its calls leave on
 * those nodes. PanelParts owns the node tree and hands the panel pointers into it, so a test calls
 * the panel and then reads texts, colours, sizes and active flags straight from the parts. Each
 * test makes its own PanelParts, so state carries over only between calls inside one test, and two
 * of the tests rely on that carry-over.
 */
#include "play/WinPanel.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;

namespace {

// The panel's parts on plain nodes, stars authored bright and a next button
// whose state before each Show is the opposite of what Show asks for.
struct PanelParts {
    // Must stay the first member: the initialisers below run in declaration order and create their
    // nodes under it. The panel comes last, once every pointer it takes is set.
    Engine::Node root{"Win"};
    Engine::Text* time = &root.CreateChild("time").AddComponent<Engine::Text>();
    Engine::Text* grade = &root.CreateChild("grade").AddComponent<Engine::Text>();
    Engine::Image* stars[3] = {
        &root.CreateChild("s1").AddComponent<Engine::Image>(Engine::Color{1.0f, 0.8f, 0.2f, 1.0f}),
        &root.CreateChild("s2").AddComponent<Engine::Image>(Engine::Color{1.0f, 0.8f, 0.2f, 1.0f}),
        &root.CreateChild("s3").AddComponent<Engine::Image>(Engine::Color{1.0f, 0.8f, 0.2f, 1.0f})};
    Engine::Node& pictureNode = root.CreateChild("picture");
    Engine::RectTransform* pictureRect = &pictureNode.AddComponent<Engine::RectTransform>();
    Engine::Image* picture = &pictureNode.AddComponent<Engine::Image>();
    Engine::Node* next = &root.CreateChild("next");
    Engine::Text* name = &root.CreateChild("name").AddComponent<Engine::Text>();
    Engine::Text* nextStar = &root.CreateChild("next star").AddComponent<Engine::Text>();
    WinPanel panel{WinPanel::Objects{time, grade, &root, stars[0], stars[1], stars[2], picture,
                                     Engine::Color{0.9f, 0.9f, 0.85f, 1.0f}, next, name, nextStar}};
};

} // namespace

TEST(WinPanel, GradeDecidesTextAndStars) {
    struct Case {
        LevelResultGrade grade;
        const char* text;
        float second, third;
    };
    // Equals 100/255 as a float. The alphas are compared exactly, so a value merely close to it
    // would fail.
    const float dim = 0.39215687f;
    PanelParts parts;
    // The order matters because the panel is reused: Good must dim stars that Perfect left bright,
    // and Excellent must brighten the second one again.
    for (auto k : {Case{LevelResultGrade::Perfect, "Perfect", 1.0f, 1.0f},
                   Case{LevelResultGrade::Good, "Good", dim, dim},
                   Case{LevelResultGrade::Excellent, "Excellent", 1.0f, dim}}) {
        // Switched off in each round, so the active check at the end proves that this Show turned
        // it on.
        parts.root.SetActive(false);
        parts.panel.Show(83.4f, k.grade, std::make_shared<Engine::Texture2D>(4, 4), {4.0f, 4.0f},
                         true);
        EXPECT_EQ(parts.grade->GetText(), k.text);
        EXPECT_EQ(parts.stars[0]->GetColor().a, 1.0f) << k.text;
        EXPECT_EQ(parts.stars[1]->GetColor().a, k.second) << k.text;
        EXPECT_EQ(parts.stars[2]->GetColor().a, k.third) << k.text;
        // Only the alpha changes.
        EXPECT_EQ(parts.stars[1]->GetColor().g, 0.8f);
        EXPECT_EQ(parts.time->GetText(), "Time: 00:01:23");
        EXPECT_TRUE(parts.root.ActiveSelf());
    }
    // Three calls to Show have left the colour given at construction as it was.
    EXPECT_EQ(parts.panel.BackgroundColor(), (Engine::Color{0.9f, 0.9f, 0.85f, 1.0f}));
}

TEST(WinPanel, PictureAtSixTenthsAndTheNextButton) {
    PanelParts parts;
    const auto picture = std::make_shared<Engine::Texture2D>(1000, 800);
    parts.next->SetActive(true);
    parts.panel.Show(3725.5f, LevelResultGrade::Good, picture, {1000.0f, 800.0f}, false);
    EXPECT_EQ(parts.picture->Texture(), picture);
    // 1000 x 0.6 = 600 and 800 x 0.6 = 480; the tolerance absorbs float rounding.
    EXPECT_NEAR(parts.pictureRect->rect().width, 600.0f, 1e-3f);
    EXPECT_NEAR(parts.pictureRect->rect().height, 480.0f, 1e-3f);
    EXPECT_FALSE(parts.next->ActiveSelf());
    // 3725.5 s is 1 h, 2 min and 5.5 s; the half second is dropped, not rounded up to 06.
    EXPECT_EQ(parts.time->GetText(), "Time: 01:02:05");

    parts.panel.Show(1.0f, LevelResultGrade::Good, picture, {1000.0f, 800.0f}, true);
    EXPECT_TRUE(parts.next->ActiveSelf());
    parts.panel.Hide();
    EXPECT_FALSE(parts.root.ActiveSelf());
    // Hidden, it lets go of the picture: the next one is drawn without this one alive.
    EXPECT_EQ(parts.picture->Texture(), nullptr);
}

// The earned stars pop one after the other; the others wait dimmed at full size.
TEST(WinPanel, EarnedStarsPopInTurn) {
    PanelParts parts;
    parts.panel.Show(5.0f, LevelResultGrade::Excellent, std::make_shared<Engine::Texture2D>(4, 4),
                     {4.0f, 4.0f}, true);
    const auto scale = [&](int i) { return parts.stars[i]->GetNode().LocalScale().x; };
    // No time has passed since Show, so the two stars earned by Excellent are still at nothing.
    EXPECT_EQ(scale(0), 0.0f);
    EXPECT_EQ(scale(1), 0.0f);
    EXPECT_EQ(scale(2), 1.0f);
    EXPECT_EQ(parts.nextStar->GetText(), NextStarLine(LevelResultGrade::Excellent));
    // The check above compares the line with its own source; this one pins part of its wording.
    EXPECT_NE(NextStarLine(LevelResultGrade::Excellent).find("10 s"), std::string::npos);

    struct Case {
        float t, scale;
    };
    const float pop = WinPanel::StarPopSeconds;
    // Times before the start give 0 and times after the pop give 1, so callers need not clamp.
    for (const Case k : {Case{-0.1f, 0.0f}, Case{0.0f, 0.0f}, Case{pop, 1.0f}, Case{5.0f, 1.0f}})
        EXPECT_FLOAT_EQ(WinPanel::StarPopScale(k.t), k.scale) << k.t;
    // Past full size on the way, and no jump back to nothing.
    EXPECT_GT(WinPanel::StarPopScale(pop * 0.6f), 1.1f);
    EXPECT_GT(WinPanel::StarPopScale(pop * 0.9f), 1.0f);
}

TEST(WinPanel, LevelSetsTheTitleAndThePictureBackdrop) {
    PanelParts parts;
    parts.panel.SetLevel("House", Engine::Color{0.1f, 0.2f, 0.3f, 1.0f});
    EXPECT_EQ(parts.name->GetText(), "House");
    EXPECT_EQ(parts.panel.BackgroundColor(), (Engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
}
