/*
 * Keeps the node tree, its transforms and its components consistent while nodes are moved, copied
 * and destroyed. Structural edits first change the owning lists and back pointers, bump the global
 * versions and stamp the ancestors, and then let Lifecycle run the component callbacks, so that
 * callbacks see a finished tree. Transform edits only mark the subtree dirty; stamps and cached
 * positions are renewed when next read. A node reaches its scene through its root, so the scene
 * must be looked up before a node is taken from its owner.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace Engine {

using Detail::Lifecycle;

namespace {

// A zero divisor gives 0 instead of infinity or NaN, so a flattened axis cannot spoil later
// transforms.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

Vector3 SafeDivide(Vector3 a, Vector3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}

// Shared by all nodes of all scenes. They start at 1 so that the 0 in a new HierarchyIndex counts
// as out of date.
std::uint64_t structureVersion = 1;
std::uint64_t hierarchyVersion = 1;

} // namespace

std::uint64_t Node::StructureVersion() {
    return structureVersion;
}

std::uint64_t Node::HierarchyVersion() {
    return hierarchyVersion;
}

void Node::StructureChanged() {
    ++structureVersion;
    ++hierarchyVersion;
}

// Gives the node and every ancestor the new structure version as subtree stamp; siblings keep
// theirs, so what was gathered from them still holds. With nullptr only the global counters move.
void Node::StructureChangedUnder(Node* node) {
    StructureChanged();
    for (Node* n = node; n != nullptr; n = n->parent_)
        n->subtreeStamp_ = structureVersion;
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() = default;

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_)
            return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // The structure version stays as it is: indexes keep their gathered nodes and recompute only
    // the active flags.
    ++hierarchyVersion;
    Lifecycle::Refresh(*this);
}

Scene* Node::GetScene() const {
    const Node* root = this;
    while (root->parent_)
        root = root->parent_;
    return root->scene_;
}

// --- hierarchy

std::unique_ptr<Node> Node::TakeFromOwner() {
    std::vector<std::unique_ptr<Node>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    else
        throw std::invalid_argument("Node '" + name_ + "' is owned by no parent or scene");
    // The last first: clearing a big parent from its end then costs no search and no shift.
    auto it =
        !list->empty() && list->back().get() == this
            ? std::prev(list->end())
            : std::find_if(list->begin(), list->end(),
                           [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
    // Moved out before the erase, which would otherwise delete this node along with its list slot.
    std::unique_ptr<Node> owned = std::move(*it);
    list->erase(it);
    // Must come before parent_ is cleared, since the old ancestors are the ones to be stamped.
    StructureChangedUnder(parent_);
    parent_ = nullptr;
    scene_ = nullptr;
    InvalidateWorld();
    return owned;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (destroyed_ || (parent && parent->destroyed_))
        throw std::invalid_argument("SetParent: node '" + name_ +
                                    "' or its new parent is destroyed");
    // The walk starts at the new parent itself, so it catches both a node parented to itself and
    // one put under its own descendant.
    for (const Node* n = parent; n; n = n->parent_)
        if (n == this)
            throw std::invalid_argument("SetParent: node '" + name_ +
                                        "' cannot become a child of itself or its descendant");
    // Read before the move, because TakeFromOwner clears scene_ and parent_ and a new root still
    // needs its scene.
    Scene* scene = GetScene();
    if (!parent && !scene)
        throw std::invalid_argument("SetParent: node '" + name_ +
                                    "' belongs to no scene, so it cannot become a root");
    if (parent == parent_ && (parent || scene_))
        return;
    // World values are taken while the old parent chain is still in place.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    std::unique_ptr<Node> owned = TakeFromOwner();
    // TakeFromOwner has stamped the old ancestors; this stamps the new ones.
    StructureChangedUnder(parent);
    if (parent) {
        parent->children_.push_back(std::move(owned));
        parent_ = parent;
    } else {
        scene->roots_.push_back(std::move(owned));
        scene_ = scene;
    }
    InvalidateWorld();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 2 under a parent of world scale 4 becomes local scale 0.5; an axis on which
        // the parent is 0 becomes 0.
        SetLocalScale(parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
    }
    Lifecycle::Refresh(*this);
}

Node& Node::CreateChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!child)
        throw std::invalid_argument("AddChild: the child of '" + name_ + "' is null");
    if (child->destroyed_)
        throw std::invalid_argument("AddChild: node '" + child->name_ + "' is destroyed");
    // If the child were an ancestor of this node, the two would own each other in a cycle.
    for (const Node* n = this; n; n = n->parent_)
        if (n == child.get())
            throw std::invalid_argument("AddChild: node '" + child->name_ +
                                        "' cannot become a child of its descendant");
    Node& ref = *child;
    child->parent_ = this;
    // Only roots carry a scene pointer; below them GetScene climbs to the root.
    child->scene_ = nullptr;
    child->InvalidateWorld();
    children_.push_back(std::move(child));
    StructureChangedUnder(this);
    // Runs last because it climbs from the child to find out whether the scene is loaded and the
    // parent active.
    Lifecycle::Refresh(ref);
    return ref;
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_ && !scene_)
        throw std::invalid_argument("Detach: node '" + name_ + "' is owned by no parent or scene");
    // Routines are stopped and OnDisable runs while the node is still in place, so callbacks can
    // still reach its parent and scene.
    if (Scene* scene = GetScene(); scene && scene->IsLoaded()) {
        Lifecycle::StopRoutines(*this, *scene);
        Lifecycle::DisableTree(*this);
    }
    return TakeFromOwner();
}

Node& Node::Child(std::size_t index) const {
    if (index >= children_.size())
        throw std::out_of_range("Child: index " + std::to_string(index) +
                                " out of range of node '" + name_ + "' with " +
                                std::to_string(children_.size()) + " children");
    return *children_[index];
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> list;
    list.reserve(children_.size());
    for (const auto& c : children_)
        list.push_back(c.get());
    return list;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

// An unowned node also reports 0, the same as a first child.
std::size_t Node::SiblingIndex() const {
    if (!parent_ && !scene_)
        return 0;
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_ && !scene_)
        return;
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    const std::size_t from = SiblingIndex();
    // The list holds at least this node, so size minus one cannot wrap.
    const std::size_t to = std::min(index, list.size() - 1);
    if (from != to)
        StructureChangedUnder(parent_);
    // Rotating only the range between both places keeps the order of the others. In A B C D,
    // moving A from 0 to 2 gives B C A D; moving it back from 2 to 0 takes the other branch.
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (to < from)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

void Node::SetAsLastSibling() {
    // The largest size_t value, which SetSiblingIndex clamps to the last place.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

// --- transform

void Node::InvalidateWorld() {
    if (worldDirty_)
        return;
    worldDirty_ = true;
    for (auto& child : children_)
        child->InvalidateWorld();
}

// Hands out a new stamp only if the node is dirty. The parent is cleaned first, which keeps the
// rule InvalidateWorld relies on: below a dirty node there is no clean one. The counter is shared
// by all nodes, so no two get the same stamp, and the first is 1, which leaves 0 to mean never
// computed.
std::uint64_t Node::WorldStamp() const {
    static std::uint64_t lastStamp = 0;
    if (worldDirty_) {
        if (parent_)
            parent_->WorldStamp();
        worldStamp_ = ++lastStamp;
        worldDirty_ = false;
    }
    return worldStamp_;
}

void Node::SetLocalPosition(Vector3 position) {
    // Setting an equal value keeps the world stamp, so nothing computed from it has to be redone.
    if (position == localPosition_)
        return;
    localPosition_ = position;
    InvalidateWorld();
}

void Node::SetLocalRotation(Quaternion rotation) {
    if (rotation == localRotation_)
        return;
    localRotation_ = rotation;
    InvalidateWorld();
}

void Node::SetLocalScale(Vector3 scale) {
    if (scale == localScale_)
        return;
    localScale_ = scale;
    InvalidateWorld();
}

// Scales, rotates, then translates, and passes the result up to the root. Without rotation, x = 1
// with scale 2 and position 3 becomes 5 in the parent's space.
Vector3 Node::TransformPoint(Vector3 point) const {
    const Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse, outermost ancestor first: x = 5 less position 3, divided by
// scale 2, is 1 again.
Vector3 Node::InverseTransformPoint(Vector3 point) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vector3 Node::TransformDirection(Vector3 direction) const {
    return Rotation() * direction;
}

Vector3 Node::Position() const {
    if (!parent_)
        return localPosition_;
    // The stamp changes with this node or any ancestor, so a match means the kept position still
    // holds and the climb is saved.
    if (const std::uint64_t stamp = WorldStamp(); positionStamp_ != stamp) {
        position_ = parent_->TransformPoint(localPosition_);
        positionStamp_ = stamp;
    }
    return position_;
}

// Converts through the parent, not this node, because the local position is expressed in the
// parent's space.
void Node::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left.
void Node::SetRotation(Quaternion rotation) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

Vector3 Node::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// --- components

void Node::Attach(std::unique_ptr<Component> component) {
    if (!component)
        throw std::invalid_argument("AddComponent: null component for node '" + name_ + "'");
    if (component->node_)
        throw std::invalid_argument("AddComponent: the component already belongs to a node");
    if (destroyed_)
        throw std::invalid_argument("AddComponent: node '" + name_ + "' is destroyed");
    Component& ref = *component;
    ref.node_ = this;
    components_.push_back(std::move(component));
    StructureChangedUnder(this);
    Scene* scene = GetScene();
    // In a scene that is not loaded, or under an inactive node, the component is only stored; a
    // later Refresh awakens it.
    Lifecycle::RefreshComponent(ref, scene && scene->IsLoaded() && ActiveInHierarchy());
}

Component& Node::AddComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    Attach(std::move(component));
    return ref;
}

std::vector<Component*> Node::Components() const {
    std::vector<Component*> list;
    for (const auto& c : components_)
        if (!c->IsDestroyed())
            list.push_back(c.get());
    return list;
}

bool Node::VisitComponents(bool includeInactive,
                           const std::function<bool(Component&)>& visit) const {
    // Tested again at every level of the recursion, which also leaves out children destroyed by a
    // visitor.
    if (destroyed_ || (!includeInactive && !ActiveInHierarchy()))
        return false;
    // Index loops: a visitor may add components or children behind the cursor.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.IsDestroyed() && visit(c))
            return true;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const Node& child = *children_[i];
        if (!includeInactive && !child.activeSelf_)
            continue;
        if (child.VisitComponents(includeInactive, visit))
            return true;
    }
    return false;
}

// --- life

void Node::MarkDestroyed() {
    destroyed_ = true;
    StructureChangedUnder(this);
    // Once marked, the components vanish from Components() and RefreshComponent ignores them, so
    // later callbacks cannot enable them again.
    for (auto& c : components_)
        Lifecycle::Mark(*c);
    for (auto& child : children_)
        child->MarkDestroyed();
}

void Node::Destroy() {
    if (destroyed_)
        return;
    if (!parent_ && !scene_)
        throw std::invalid_argument("Destroy: node '" + name_ + "' is owned by no parent or scene");
    Scene* scene = GetScene();
    Scene* loaded = scene && scene->IsLoaded() ? scene : nullptr;
    std::unique_ptr<Node> owned = TakeFromOwner();
    // Ownership passes to the scene before any callback runs, and scene_ is set again so that
    // GetScene still answers inside OnDisable and OnDestroy.
    if (loaded) {
        // Kept until the frame ends so that pointers taken before the call stay readable.
        scene_ = loaded;
        loaded->destroyed_.push_back(std::move(owned));
    }
    // Without a loaded scene this only marks the subtree, and owned then frees this node on
    // return, so nothing may use its members after this call.
    Lifecycle::DestroyTree(*this, loaded);
}

void Node::DestroyChildren() {
    // Walks a snapshot, since each Destroy erases the child from children_.
    for (Node* child : Children())
        child->Destroy();
}

std::unique_ptr<Node> Node::Clone() const {
    auto copy = std::make_unique<Node>(name_);
    copy->activeSelf_ = activeSelf_;
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    for (const auto& c : components_) {
        if (c->IsDestroyed())
            continue;
        std::unique_ptr<Component> cloned = c->Clone();
        // Linked directly instead of through Attach, so no callback runs and no version moves
        // until the copy is added to a parent or scene.
        cloned->node_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : children_) {
        if (child->destroyed_)
            continue;
        std::unique_ptr<Node> childCopy = child->Clone();
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Node& Instantiate(const Node& original, Node* parent) {
    if (!parent)
        throw std::invalid_argument("Instantiate: the parent for a copy of '" + original.Name() +
                                    "' is null");
    return parent->AddChild(original.Clone());
}

Node& Instantiate(const Node& original, Scene& scene) {
    return scene.AddRoot(original.Clone());
}

} // namespace Engine
