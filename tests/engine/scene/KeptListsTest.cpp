/*
 * Compares the component lists a scene keeps with what a fresh walk over its nodes finds. The main
 * test applies a chain of hierarchy changes and, after each, reads the lists for several types, so
 * a list that missed a change differs from the walk. A hand-written string of tags serves as a
 * second, independent answer. The last test covers lookups that find one component, including a
 * read made before any match exists.
 */
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Not derived from Component, so asking a scene for Tagged finds components through an interface
// they also implement.
struct Tagged {
    virtual ~Tagged() = default;
    virtual std::string Tag() const = 0;
};

struct Marker : CloneableComponent<Marker>, Tagged {
    explicit Marker(std::string name = "") : name(std::move(name)) {}
    std::string Tag() const override { return name; }
    std::string name;
};

// A Marker by inheritance, so queries for Marker must include it. The "!" shows in the tags that
// the derived type was met.
struct LoudMarker : CloneableComponent<LoudMarker, Marker> {
    // The parameter hides the member of the same name, so the assignment needs this->.
    explicit LoudMarker(std::string name) { this->name = std::move(name) + "!"; }
};

// Has no tag, so it appears in the Component and Plain lists but not among Tagged.
struct Plain : CloneableComponent<Plain> {};

// What a fresh walk over the whole scene finds, cast by cast.
template <typename T> std::vector<T*> Walked(const Scene& scene) {
    std::vector<T*> found;
    // The argument false leaves out inactive nodes, matching what the kept lists are meant to
    // hold.
    scene.VisitComponents(false, [&](Component& c) {
        if (auto* t = dynamic_cast<T*>(&c))
            found.push_back(t);
        // False lets the walk go on, so it reaches every active component.
        return false;
    });
    return found;
}

// Every tag is followed by a space, the last one too, so the expected strings below end in a
// space.
std::string Tags(const std::vector<Tagged*>& list) {
    std::string all;
    for (const Tagged* t : list)
        all += t->Tag() + " ";
    return all;
}

} // namespace

// Each step changes the hierarchy after the lists were read, so a list kept from
// before the step would show; all three types are read after every step.
TEST(KeptLists, FollowEveryChangeOfTheHierarchyInHierarchyOrder) {
    Scene scene("t");
    Node& board = scene.CreateRoot("board");
    Node& pool = scene.CreateRoot("pool");
    board.AddComponent<Marker>("board");
    Node& cell = board.CreateChild("cell");
    cell.AddComponent<Plain>();
    cell.AddComponent<Marker>("cell");
    Node& figure = pool.CreateChild("figure");
    figure.AddComponent<LoudMarker>("figure");
    Node& bin = scene.CreateRoot("bin");
    // Switched off while building, so "bin" is missing from the tags until a later step turns it
    // on.
    bin.SetActive(false);
    bin.AddComponent<Marker>("bin");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* tags;
    };
    // The steps build on each other and cannot be reordered. For example, figure moves under cell,
    // then into the inactive bin, which drops "figure!" and "mark" from the list. Switching bin on
    // brings them back after "bin", and moving bin to index 0 puts all three ahead of "board".
    const std::vector<Step> steps{
        {"as built", [] {}, "board cell figure! "},
        {"a component added deep down",
         [&] { figure.CreateChild("mark").AddComponent<Marker>("mark"); },
         "board cell figure! mark "},
        {"a subtree switched off", [&] { pool.SetActive(false); }, "board cell "},
        {"and on again", [&] { pool.SetActive(true); }, "board cell figure! mark "},
        {"a node moved under another", [&] { figure.SetParent(&cell); },
         "board cell figure! mark "},
        {"a node moved into a switched-off one", [&] { figure.SetParent(&bin); }, "board cell "},
        {"the switched-off root switched on", [&] { bin.SetActive(true); },
         "board cell bin figure! mark "},
        {"roots reordered", [&] { bin.SetSiblingIndex(0); }, "bin figure! mark board cell "},
        {"a node destroyed", [&] { figure.FindChild("mark")->Destroy(); },
         "bin figure! board cell "},
        {"a node detached and dropped", [&] { (void)figure.Detach(); }, "bin board cell "},
        {"a copy added as a root", [&] { Instantiate(board, scene); },
         "bin board cell board cell "},
        {"a root switched off", [&] { scene.Root(0).SetActive(false); }, "board cell board cell "},
    };
    for (const Step& step : steps) {
        step.change();
        SCOPED_TRACE(step.what);
        // Lists are compared as pointers, so both the components found and their order must agree.
        EXPECT_EQ(scene.ActiveComponents<Marker>(), Walked<Marker>(scene));
        EXPECT_EQ(scene.ActiveComponents<Component>(), Walked<Component>(scene));
        EXPECT_EQ(scene.ActiveComponents<Plain>(), Walked<Plain>(scene));
        const auto& tagged = scene.ActiveComponents<Tagged>();
        EXPECT_EQ(tagged, Walked<Tagged>(scene));
        // The walk and the kept list could be wrong in the same way. The literal tags would still
        // show it.
        EXPECT_EQ(Tags(tagged), step.tags);
    }
}

TEST(KeptLists, FindComponentReadsTheKeptListAndSeesNewComponents) {
    Scene scene("t");
    Node& root = scene.CreateRoot("root");
    // Reads the list while it is empty, so that an empty result kept from here would show up after
    // the next addition.
    EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
    Node& child = root.CreateChild("child");
    auto& second = child.AddComponent<Marker>("second");
    EXPECT_EQ(scene.FindComponent<Marker>(), &second);
    // Added later but placed higher, so it comes first: order follows the hierarchy and not the
    // time of adding.
    auto& first = root.AddComponent<Marker>("first");
    EXPECT_EQ(scene.FindComponent<Marker>(), &first);
    EXPECT_EQ(scene.FindComponents<Marker>(), (std::vector<Marker*>{&first, &second}));
    root.SetActive(false);
    EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
    EXPECT_EQ(scene.FindComponent<Marker>(true), &first);
}
