/*
 * Owns the root nodes of a scene and drives the lifecycle of their components. Until MarkLoaded
 * sets loaded_, RunStarts and RunUpdates return at once; afterwards each takes the cached list
 * from Live, picks the components that are due, and then calls them, checking again before each
 * call because the earlier ones may have changed the scene. Unload clears the flag again. Nodes
 * held in destroyed_ stay allocated until ReleaseDestroyed or the destructor frees them.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Application.h"
#include "engine/scene/Container.h"
#include "engine/scene/Lifecycle.h"

#include <stdexcept>

namespace Engine {

using Detail::Lifecycle;

// refs runs parallel to the components of index_, so one position serves both; structure tells
// which gathering the list belongs to.
struct Scene::LiveList {
    std::uint64_t structure = 0;
    std::vector<Lifecycle::Ref> refs;
};

namespace {
const Time* ClockOf(Application* application) {
    return application ? &application->GetTime() : nullptr;
}
} // namespace

Scene::Scene(std::string name, Application* application)
    : name_(std::move(name)), application_(application), routines_(ClockOf(application)) {}

// Members die in reverse order of declaration, which would take routines_ and container_ before
// the node lists, hence the clearing by hand.
Scene::~Scene() {
    Unload();
    // Nodes go before the scheduler and container they may still point into.
    roots_.clear();
    destroyed_.clear();
    container_.reset();
}

void Scene::Unload() {
    routines_.StopEverything();
    if (!loaded_)
        return;
    std::vector<Lifecycle::Ref> all;
    for (Node* root : Roots()) {
        auto refs = Lifecycle::Snapshot(*root, true);
        all.insert(all.end(), refs.begin(), refs.end());
    }
    // Two full passes, so that no OnDestroy runs before every component still alive has been
    // disabled. Either call may run code that destroys others, so the token is asked each time.
    for (auto& r : all)
        if (r.Alive())
            Lifecycle::Disable(*r.component);
    for (auto& r : all)
        if (r.Alive())
            Lifecycle::CallOnDestroy(*r.component);
    loaded_ = false;
    for (Node* root : Roots())
        root->MarkDestroyed();
}

Node& Scene::CreateRoot(std::string name) {
    return AddRoot(std::make_unique<Node>(std::move(name)));
}

Node& Scene::AddRoot(std::unique_ptr<Node> node) {
    if (!node)
        throw std::invalid_argument("AddRoot: null node for scene '" + name_ + "'");
    if (node->destroyed_)
        throw std::invalid_argument("AddRoot: node '" + node->Name() + "' is destroyed");
    Node& ref = *node;
    node->parent_ = nullptr;
    node->scene_ = this;
    node->InvalidateWorld();
    roots_.push_back(std::move(node));
    Node::StructureChangedUnder(&ref);
    // Comes last, so that any Awake or OnEnable run from here finds the node already in roots_ and
    // linked to this scene.
    Lifecycle::Refresh(ref);
    return ref;
}

Node& Scene::Root(std::size_t index) const {
    if (index >= roots_.size())
        throw std::out_of_range("Root: index " + std::to_string(index) +
                                " out of range of scene '" + name_ + "' with " +
                                std::to_string(roots_.size()) + " roots");
    return *roots_[index];
}

std::vector<Node*> Scene::Roots() const {
    std::vector<Node*> list;
    list.reserve(roots_.size());
    for (const auto& r : roots_)
        list.push_back(r.get());
    return list;
}

bool Scene::VisitComponents(bool includeInactive,
                            const std::function<bool(Component&)>& visit) const {
    // Indexed, with the size read again at each step, so a visitor that adds a root does not
    // invalidate the loop.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i]->VisitComponents(includeInactive, visit))
            return true;
    return false;
}

namespace {
// Searches depth first, a node before its children. A node that is skipped hides its whole
// subtree, so checking ActiveSelf at each level amounts to requiring that the node is active in
// the hierarchy.
Node* FindIn(Node& node, std::string_view name, bool includeInactive) {
    if (node.IsDestroyed() || (!includeInactive && !node.ActiveSelf()))
        return nullptr;
    if (node.Name() == name)
        return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindIn(node.Child(i), name, includeInactive))
            return found;
    return nullptr;
}
} // namespace

Node* Scene::FindNode(std::string_view name, bool includeInactive) const {
    for (const auto& r : roots_)
        if (Node* found = FindIn(*r, name, includeInactive))
            return found;
    return nullptr;
}

void Scene::SetContainer(std::unique_ptr<Container> container) {
    container_ = std::move(container);
}

void Scene::MarkLoaded() {
    if (loaded_)
        return;
    loaded_ = true;
    // Roots() returns a copy, so an Awake that creates a root does not disturb the loop; the
    // newcomer gets its own Refresh from AddRoot.
    for (Node* root : Roots())
        if (!root->IsDestroyed())
            Lifecycle::Refresh(*root);
}

// A changed structure produces a new list instead of an edit of the old one, so a caller still
// looping over the former list keeps it intact.
std::shared_ptr<const Scene::LiveList> Scene::Live() const {
    index_.Update(*this);
    if (!live_ || live_->structure != index_.GatheredStructure()) {
        auto list = std::make_shared<LiveList>();
        list->structure = index_.GatheredStructure();
        for (Component* c : index_.Components())
            list->refs.push_back(Lifecycle::MakeRef(*c));
        live_ = std::move(list);
    }
    return live_;
}

namespace {

// While the hierarchy is as it was when the list was gathered, every component on it
// lives on an active node; after a change each must be asked.
bool StillRuns(const Lifecycle::Ref& r, bool hierarchyAsGathered) {
    // The short path reads the component without asking its token, so it relies on every
    // destruction changing Node::HierarchyVersion.
    return hierarchyAsGathered ? r.component->Enabled()
                               : r.Alive() && r.component->IsActiveAndEnabled();
}

} // namespace

void Scene::RunStarts() {
    if (!loaded_)
        return;
    // Held so that the tokens outlive a change of the list during the steps.
    const std::shared_ptr<const LiveList> live = Live();
    const std::uint64_t gathered = Node::HierarchyVersion();
    std::vector<const Lifecycle::Ref*> pending;
    // The choice is finished before the first Start runs, because position i matches index_ only
    // while the index is as it was gathered.
    for (std::size_t i = 0; i < live->refs.size(); ++i)
        if (const auto& r = live->refs[i]; index_.ComponentActive(i) &&
                                           !Lifecycle::Started(*r.component) &&
                                           r.component->Enabled())
            pending.push_back(&r);
    // With A, B and C pending, if A's Start changes the hierarchy and ends C, both B and C get the
    // full check and C is skipped. Started is asked again in case an earlier call already led to
    // this one.
    for (const Lifecycle::Ref* r : pending)
        if (StillRuns(*r, gathered == Node::HierarchyVersion()) &&
            !Lifecycle::Started(*r->component))
            Lifecycle::CallStart(*r->component);
}

void Scene::RunUpdates() {
    if (!loaded_)
        return;
    const std::shared_ptr<const LiveList> live = Live();
    const std::uint64_t gathered = Node::HierarchyVersion();
    std::vector<const Lifecycle::Ref*> running;
    // Requiring Started keeps Update from running before Start. A component enabled by another's
    // Update is not in this selection and waits for the next call.
    for (std::size_t i = 0; i < live->refs.size(); ++i)
        if (const auto& r = live->refs[i];
            index_.ComponentActive(i) && Lifecycle::Started(*r.component) && r.component->Enabled())
            running.push_back(&r);
    for (const Lifecycle::Ref* r : running)
        if (StillRuns(*r, gathered == Node::HierarchyVersion()))
            Lifecycle::CallUpdate(*r->component);
}

void Scene::ReleaseDestroyed() {
    // Moved out first: a destructor that destroys more nodes must not grow the list we free.
    auto released = std::move(destroyed_);
    destroyed_.clear();
    // Nodes that destructors hand over during this step collect in destroyed_ and wait for the
    // next call.
    released.clear();
}

} // namespace Engine
