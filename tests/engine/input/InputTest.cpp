/*
 * Drives an Input by hand through press, release and EndFrame, and checks what a game would read
 * in between. EndFrame is the frame boundary: it clears the down and up edges, while held buttons,
 * pointer position and screen size stay.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Input, EdgesLastOneFrameAndHoldingPersists) {
    Input input;
    input.SetScreenSize(1080, 1920);
    input.SetMousePosition({10, 20});
    input.PressMouseButton(0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), Vector3(10, 20, 0));
    input.EndFrame();
    input.PressMouseButton(0); // a repeated press while held is no new edge
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    input.ReleaseMouseButton(0);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    input.EndFrame();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // The button is already up, so this release changes nothing and gives no edge.
    input.ReleaseMouseButton(0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), Vector3(10, 20, 0));
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
    // Buttons outside the supported range are simply never pressed.
    input.PressMouseButton(7);
    EXPECT_FALSE(input.GetMouseButtonDown(7));
    EXPECT_FALSE(input.GetMouseButton(-1));
}

TEST(Input, BackAndKeysAreSeenInTheirFrameOnly) {
    Input input;
    input.PressBack();
    // Key names compare without regard to case but as whole names: "R" answers to "r", while
    // "Return" stays unpressed although it begins with the same letter.
    input.PressKey("R");
    EXPECT_TRUE(input.GetBackKeyDown());
    EXPECT_TRUE(input.GetKeyDown("r"));
    EXPECT_TRUE(input.GetKeyDown("R"));
    EXPECT_FALSE(input.GetKeyDown("Return"));
    input.EndFrame();
    EXPECT_FALSE(input.GetBackKeyDown());
    EXPECT_FALSE(input.GetKeyDown("r"));
}
