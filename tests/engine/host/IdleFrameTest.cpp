/*
 * Puts a sprite and a text label in a 20 by 20 scene and checks when DrawFrameIfChanged draws and
 * when it skips. A call that draws sets the picture the next call is compared with, so the order
 * of the changes and checks matters. The device also reports how many pixels the last draw
 * touched.
 */
#include "engine/render/HeadlessScene.h"

#include "engine/host/FrameRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;
using QuiltorTest::ColorNear;
using QuiltorTest::HeadlessScene;

// A frame that would show what the screen shows is not drawn; any visible change,
// a texture's new pixels or an uncovered window draws it.
TEST(IdleFrame, OnlyAFrameThatChangesThePictureIsDrawn) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->SetPixel(0, 0, Color{1, 0, 0});
    texture->Apply();
    // Filled in by the builder below; the components belong to the scene, so the pointers hold
    // only while s lives.
    SpriteRenderer* sprite = nullptr;
    Text* label = nullptr;
    HeadlessScene s(20, 20, [&](Scene& scene) {
        Node& cameraNode = scene.CreateRoot("Main Camera");
        cameraNode.AddComponent<Camera>().SetOrthographicSize(1.0f);
        cameraNode.SetPosition({0, 0, -10});
        Node& node = scene.CreateRoot("sprite");
        sprite = &node.AddComponent<SpriteRenderer>(SpriteShape::Square, Color::White());
        sprite->SetSprite(texture);
        Node& canvas = scene.CreateRoot("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>().SetReferenceResolution({20, 20});
        canvas.AddComponent<RectTransform>();
        Node& text = canvas.CreateChild("label");
        text.AddComponent<RectTransform>().SetSizeDelta({20, 10});
        label = &text.AddComponent<Text>("1", 8.0f);
    });
    GraphicsDevice& device = s.host->Device();
    ASSERT_TRUE(DrawFrameIfChanged(&s.Scene(), device)) << "the first frame";
    EXPECT_FALSE(DrawFrameIfChanged(&s.Scene(), device)) << "nothing changed";
    EXPECT_FALSE(DrawFrameIfChanged(&s.Scene(), device)) << "still nothing";

    sprite->SetColor(Color{0, 1, 0});
    EXPECT_TRUE(DrawFrameIfChanged(&s.Scene(), device)) << "a colour";
    sprite->GetNode().SetPosition({0.25f, 0, 0});
    EXPECT_TRUE(DrawFrameIfChanged(&s.Scene(), device)) << "a move";
    label->SetText("2");
    EXPECT_TRUE(DrawFrameIfChanged(&s.Scene(), device)) << "a label";
    // The three changes leave nothing pending: the same picture is skipped again.
    EXPECT_FALSE(DrawFrameIfChanged(&s.Scene(), device));

    texture->SetPixel(0, 0, Color{0, 1, 1});
    // The sprite is not touched here; the change has to be noticed through the texture it shares.
    texture->Apply();
    EXPECT_TRUE(DrawFrameIfChanged(&s.Scene(), device)) << "a texture's pixels";
    // Sprite colour times texel: (0, 1, 0) by (0, 1, 1) gives green. The old red texel would have
    // given black, so green proves that the new pixels were used.
    EXPECT_TRUE(ColorNear(s.host->PixelAt(16, 6), Color{0, 1, 0})) << "green on cyan";
    // Only the sprite drawn with it is drawn again, not the label beside it.
    EXPECT_LT(device.LastRedrawnPixels(), 20 * 20 / 2);
    // More than zero, or the limit above would also pass if nothing was redrawn.
    EXPECT_GT(device.LastRedrawnPixels(), 0);

    device.ForgetShownScreen();
    EXPECT_TRUE(DrawFrameIfChanged(&s.Scene(), device)) << "the window uncovered";
    EXPECT_FALSE(DrawFrameIfChanged(&s.Scene(), device));
}
