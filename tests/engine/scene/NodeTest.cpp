/*
 * Covers nodes on their own: transforms, parents and sibling order, component lookup, copying and
 * destruction. Scenes are constructed directly and no application loads them, so hierarchy changes
 * take effect without any lifecycle call or frame. Expected values are worked out by hand,
 * compared with a tolerance where rotation or scaling enters and exactly where a value is merely
 * stored. Refused operations are checked both for the exception and, in places, for leaving the
 * hierarchy as it was.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include "engine/scene/TestProbe.h"

#include "support/Near.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using EngineTest::EventLog;
using EngineTest::Probe;

namespace {

// The id tells markers apart in lookups. Deriving from CloneableComponent is what lets Instantiate
// copy it.
struct Marker : CloneableComponent<Marker> {
    explicit Marker(int id = 0) : id(id) {}
    int id;
};

// Derives straight from Component and so has no way to be copied, which makes Instantiate refuse a
// node that carries it.
struct Unique : Component {};

} // namespace

TEST(NodeTransform, ComposesParentTranslationRotationAndScale) {
    Scene scene("t");
    Node& parent = scene.CreateRoot("parent");
    parent.SetLocalPosition({2, 3, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent.SetLocalScale({2, 2, 1});
    Node& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0, -1});
    // Scale first, then rotation, then translation: (1, 0, -1) scales to (2, 0, -1), turns by 90
    // degrees to (0, 2, -1) and moves by (2, 3, 0) to (2, 5, -1).
    ExpectNear(child.Position(), {2, 5, -1});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
    child.SetPosition({0, 0, 0});
    ExpectNear(child.Position(), {0, 0, 0});
    // The same steps undone in reverse: the origin minus (2, 3, 0) is (-2, -3, 0), turned back by
    // 90 degrees (-3, 2, 0), and halved (-1.5, 1, 0).
    ExpectNear(child.LocalPosition(), {-1.5f, 1.0f, 0.0f});
    ExpectNear(child.LossyScale(), {2, 2, 1});
    ExpectNear(child.Rotation() * Vector3(1, 0, 0), {0, 1, 0});
}

TEST(NodeTransform, ReparentingKeepsWorldValuesOrLocalOnesOnRequest) {
    Scene scene("t");
    Node& a = scene.CreateRoot("a");
    a.SetLocalPosition({2, 3, 0});
    a.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    a.SetLocalScale({2, 2, 1});
    Node& b = scene.CreateRoot("b");
    b.SetLocalPosition({-1, 0, 5});
    b.SetLocalRotation(Quaternion::Euler(0, 0, 30));
    // Unequal factors, combined with a different rotation, make a mistake in converting to the new
    // parent visible.
    b.SetLocalScale({0.5f, 4, 1});
    Node& child = a.CreateChild("child");
    child.SetLocalPosition({1, 1, 0});
    child.SetLocalRotation(Quaternion::Euler(0, 0, 15));

    // The world position is (0, 5, 0): (1, 1, 0) doubles to (2, 2, 0), turns to (-2, 2, 0) and
    // moves by (2, 3, 0).
    const Vector3 world = child.Position();
    const Vector3 worldRight = child.Rotation() * Vector3(1, 0, 0);
    const Vector3 worldScale = child.LossyScale();
    child.SetParent(&b);
    EXPECT_EQ(child.Parent(), &b);
    EXPECT_EQ(a.ChildCount(), 0u);
    ExpectNear(child.Position(), world);
    ExpectNear(child.Rotation() * Vector3(1, 0, 0), worldRight);
    ExpectNear(child.LossyScale(), worldScale);

    // A null parent makes the child a root of the scene, giving three roots. With no parent above
    // it, local and world position coincide.
    child.SetParent(nullptr);
    EXPECT_EQ(child.Parent(), nullptr);
    EXPECT_EQ(scene.RootCount(), 3u);
    ExpectNear(child.Position(), world);
    ExpectNear(child.LocalPosition(), world);

    const Vector3 local = child.LocalPosition();
    // The argument false keeps the local values, so the node jumps: local (0, 5, 0) under a
    // becomes world (-8, 3, 0).
    child.SetParent(&a, false);
    EXPECT_EQ(child.LocalPosition(), local);
    ExpectNear(child.Position(), a.TransformPoint(local));
}

TEST(NodeHierarchy, RefusesCyclesAndOwnerlessRoots) {
    Scene scene("t");
    Node& root = scene.CreateRoot("root");
    Node& child = root.CreateChild("child");
    Node& grandchild = child.CreateChild("grandchild");
    // Placing a node under its own descendant, or under itself, would cut the loop off from the
    // scene's roots.
    EXPECT_THROW(root.SetParent(&grandchild), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
    // The refused calls left the old parent in place.
    EXPECT_EQ(grandchild.Parent(), &child);
    // Belongs to neither a parent nor a scene, so there is no scene to become a root of and no
    // owner to be removed from.
    auto loose = std::make_unique<Node>("loose");
    EXPECT_THROW(loose->SetParent(nullptr), std::invalid_argument);
    EXPECT_THROW(loose->Destroy(), std::invalid_argument);
    EXPECT_THROW(root.AddChild(nullptr), std::invalid_argument);
    EXPECT_THROW(root.Child(5), std::out_of_range);
}

TEST(NodeHierarchy, SiblingOrderCanBeChanged) {
    Scene scene("t");
    Node& root = scene.CreateRoot("root");
    Node& a = root.CreateChild("a");
    Node& b = root.CreateChild("b");
    Node& c = root.CreateChild("c");
    // Moving a to the end shifts the others forward to b, c, a. Index 0 then restores a, b, c,
    // with c at the zero-based index 2.
    a.SetAsLastSibling();
    EXPECT_EQ(root.Children(), (std::vector<Node*>{&b, &c, &a}));
    a.SetSiblingIndex(0);
    EXPECT_EQ(root.Children(), (std::vector<Node*>{&a, &b, &c}));
    EXPECT_EQ(c.SiblingIndex(), 2u);
    EXPECT_EQ(root.FindChild("b"), &b);
    EXPECT_EQ(root.FindChild("z"), nullptr);
}

TEST(NodeComponents, LookupGoesSelfFirstThenDepthFirstAndSkipsInactive) {
    Scene scene("t");
    Node& root = scene.CreateRoot("root");
    Node& first = root.CreateChild("first");
    Node& deep = first.CreateChild("deep");
    Node& second = root.CreateChild("second");
    Node& hidden = root.CreateChild("hidden");
    deep.AddComponent<Marker>(1);
    second.AddComponent<Marker>(2);
    hidden.AddComponent<Marker>(3);
    hidden.SetActive(false);

    // GetComponent looks at the node itself, and at this point the markers are all further down.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    // Depth first: the subtree of first is searched before second, so deep's marker 1 wins
    // although marker 2 sits one level higher.
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 1);
    std::vector<int> ids;
    for (Marker* m : root.GetComponentsInChildren<Marker>())
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    ids.clear();
    for (Marker* m : root.GetComponentsInChildren<Marker>(true))
        ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // The inactive node is skipped even when the search starts at it, so its own marker needs the
    // argument true.
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(true)->id, 3);

    // With a marker on root, the downward search now stops at the start node and gives 0.
    root.AddComponent<Marker>(0);
    EXPECT_EQ(root.GetComponentInChildren<Marker>()->id, 0);
    // The upward search also begins with the node itself: deep finds its own 1, while first has
    // none and goes on to root's 0.
    EXPECT_EQ(deep.GetComponentInParent<Marker>()->id, 1);
    EXPECT_EQ(first.GetComponentInParent<Marker>()->id, 0);
    EXPECT_EQ(scene.FindComponent<Marker>()->id, 0);
    EXPECT_EQ(scene.FindComponents<Marker>(true).size(), 4u);
    EXPECT_EQ(scene.FindNode("hidden"), nullptr);
    EXPECT_EQ(scene.FindNode("hidden", true), &hidden);
    EXPECT_TRUE(deep.ActiveInHierarchy());
    EXPECT_FALSE(hidden.ActiveInHierarchy());
}

TEST(NodeInstantiate, CopiesDoNotShareState) {
    auto log = std::make_shared<EventLog>();
    // Constructed outside any scene: a template needs no owner to be copied.
    Node original("template");
    original.SetLocalPosition({1, 2, 3});
    original.SetLocalScale({2, 2, 2});
    original.AddComponent<Marker>(7);
    Node& part = original.CreateChild("part");
    part.AddComponent<Probe>("p", log);
    part.SetActive(false);

    Scene scene("t");
    Node& holder = scene.CreateRoot("holder");
    holder.SetLocalPosition({10, 0, 0});
    Node& copy = Instantiate(original, &holder);
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_EQ(copy.Name(), "template");
    EXPECT_EQ(copy.LocalPosition(), Vector3(1, 2, 3));
    // The local position (1, 2, 3) is copied as it stands, so the holder's offset of 10 moves the
    // copy to x = 11.
    ExpectNear(copy.Position(), {11, 2, 3});
    ASSERT_EQ(copy.ChildCount(), 1u);
    EXPECT_FALSE(copy.Child(0).ActiveSelf());

    Marker* copied = copy.GetComponent<Marker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, original.GetComponent<Marker>());
    // Components in the copy must point back at the copied nodes, at the top and in the child
    // alike, and not at the template's.
    EXPECT_EQ(&copied->GetNode(), &copy);
    EXPECT_EQ(&copy.Child(0).GetComponent<Probe>()->GetNode(), &copy.Child(0));
    // Changes a component field, a transform and a child's name on the copy, then reads all three
    // from the template to see them unchanged.
    copied->id = 99;
    copy.SetLocalPosition({0, 0, 0});
    copy.Child(0).SetName("renamed");
    EXPECT_EQ(original.GetComponent<Marker>()->id, 7);
    EXPECT_EQ(original.LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(original.Child(0).Name(), "part");

    // Passing a scene in place of a parent makes the copy a root. Its id of 7 also shows that the
    // 99 did not reach the template.
    Node& second = Instantiate(original, scene);
    EXPECT_EQ(second.GetScene(), &scene);
    EXPECT_EQ(second.GetComponent<Marker>()->id, 7);
    // Nothing here is loaded, so no lifecycle step ran on any copy.
    EXPECT_TRUE(log->entries.empty());
}

TEST(NodeInstantiate, RefusesNullParentsAndComponentsWithoutACopy) {
    Node original("template");
    EXPECT_THROW(Instantiate(original, static_cast<Node*>(nullptr)), std::invalid_argument);
    // Added after the null-parent check, so that the earlier exception cannot be due to this
    // component.
    original.AddComponent<Unique>();
    Scene scene("t");
    Node& holder = scene.CreateRoot("holder");
    try {
        Instantiate(original, &holder);
        FAIL() << "expected a refusal";
    } catch (const std::runtime_error& e) {
        // The message must name both the component type and the node carrying it, so the culprit
        // can be found in a larger template.
        EXPECT_NE(std::string(e.what()).find("Unique"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("template"), std::string::npos) << e.what();
    }
    // A refused copy leaves no half-built node under the holder.
    EXPECT_EQ(holder.ChildCount(), 0u);
}

TEST(NodeDestroy, RemovesTheSubtreeWithinTheCall) {
    Scene scene("t");
    Node& container = scene.CreateRoot("container");
    for (int i = 0; i < 3; ++i)
        container.CreateChild("cell").CreateChild("inner").AddComponent<Marker>(i);
    // What a view does before rebuilding: walk a snapshot and destroy each child.
    for (Node* child : container.Children())
        child->Destroy();
    EXPECT_EQ(container.ChildCount(), 0u);
    // The markers sit one level below the destroyed cells. Searching inactive nodes too shows that
    // they were removed and not just hidden.
    EXPECT_EQ(scene.FindComponent<Marker>(true), nullptr);
    // Rebuilding straight after the destruction has to see the new cell alone, with no frame in
    // between.
    container.CreateChild("cell").AddComponent<Marker>(10);
    EXPECT_EQ(container.ChildCount(), 1u);
    EXPECT_EQ(container.GetComponentInChildren<Marker>()->id, 10);

    Node& gone = scene.CreateRoot("gone");
    gone.Destroy();
    // container is the one root left.
    EXPECT_EQ(scene.RootCount(), 1u);
    container.DestroyChildren();
    EXPECT_EQ(container.ChildCount(), 0u);

    // One from the middle, then the last, then the first: the rest keep their order.
    for (const char* name : {"a", "b", "c", "d", "e"})
        container.CreateChild(name);
    // Reads the children anew at each call, so the string shows the order after the latest
    // removal.
    const auto names = [&] {
        std::string all;
        for (const Node* child : container.Children())
            all += child->Name();
        return all;
    };
    container.FindChild("c")->Destroy();
    EXPECT_EQ(names(), "abde");
    container.FindChild("e")->Destroy();
    EXPECT_EQ(names(), "abd");
    container.FindChild("a")->Destroy();
    EXPECT_EQ(names(), "bd");
}
