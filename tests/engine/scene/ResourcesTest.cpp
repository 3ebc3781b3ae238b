/*
 * Checks a registry that takes ownership of node trees under path keys and hands them out as
 * read-only templates. The first test registers two, loads one and instantiates it twice into a
 * scene to show that copies share no component state. The second covers the registrations that
 * must throw.
 */
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
struct Tint : CloneableComponent<Tint> {
    float r = 0.5f;
};
} // namespace

TEST(Resources, TemplatesByPathAreCopiedWithInstantiate) {
    Resources resources;
    auto square = std::make_unique<Node>("SpriteSquare");
    square->AddComponent<Tint>();
    resources.Register("Prefabs/SpriteSquare", std::move(square));
    resources.Register("Prefabs/SpriteHexagon", std::make_unique<Node>("SpriteHexagon"));

    const Node* prefab = resources.Load("Prefabs/SpriteSquare");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(resources.Load("Prefabs/Missing"), nullptr);
    // The hexagon was registered last yet is expected first, so the list does not follow
    // registration order.
    EXPECT_EQ(resources.Paths(),
              (std::vector<std::string>{"Prefabs/SpriteHexagon", "Prefabs/SpriteSquare"}));

    Scene scene("t");
    Node& board = scene.CreateRoot("board");
    Node& a = Instantiate(*prefab, &board);
    Node& b = Instantiate(*prefab, &board);
    // Only the first copy changes, from 0.5 to 1.0; still reading 0.5 from the second copy and the
    // template shows each holds its own Tint.
    a.GetComponent<Tint>()->r = 1.0f;
    EXPECT_EQ(b.GetComponent<Tint>()->r, 0.5f);
    EXPECT_EQ(prefab->GetComponent<Tint>()->r, 0.5f);
    EXPECT_EQ(prefab->GetScene(), nullptr);
}

TEST(Resources, RefusesBadRegistrations) {
    Resources resources;
    resources.Register("Prefabs/A", std::make_unique<Node>());
    EXPECT_THROW(resources.Register("Prefabs/A", std::make_unique<Node>()), std::invalid_argument);
    EXPECT_THROW(resources.Register("", std::make_unique<Node>()), std::invalid_argument);
    EXPECT_THROW(resources.Register("Prefabs/B", nullptr), std::invalid_argument);
}
