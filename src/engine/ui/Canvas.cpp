/*
 * Keeps a list of all live canvases and works out where a root canvas sits on the screen.
 * Questions about the root go through Relink, which caches the canvas above and the scaler until
 * the node structure changes.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/ScreenSize.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Canvas*>& Registry() {
    // Built on first use, so the list exists however early a canvas is made.
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::Canvas(const Canvas& other)
    : CloneableComponent(other), sortOrder_(other.sortOrder_), screenWidth_(other.screenWidth_),
      screenHeight_(other.screenHeight_) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

Canvas* Canvas::Of(const Node& node) {
    return node.GetComponentInParent<Canvas>(true);
}

void Canvas::Relink() const {
    if (linkedStructure_ == Node::StructureVersion())
        return;
    // The search starts at the parent, since from its own node it would find this canvas.
    const Node* parent = GetNode().Parent();
    above_ = parent != nullptr ? Of(*parent) : nullptr;
    scaler_ = GetNode().GetComponent<CanvasScaler>();
    linkedStructure_ = Node::StructureVersion();
}

bool Canvas::IsRootCanvas() const {
    Relink();
    return above_ == nullptr;
}

void Canvas::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

int Canvas::ScreenWidth() const {
    return screenWidth_ > 0 ? screenWidth_ : ScreenSize::Of(&GetNode()).width;
}

int Canvas::ScreenHeight() const {
    return screenHeight_ > 0 ? screenHeight_ : ScreenSize::Of(&GetNode()).height;
}

float Canvas::ScaleFactor() const {
    // Only the outermost canvas's scaler counts. IsRootCanvas also refreshes above_ and scaler_
    // before they are read here.
    const Canvas* root = this;
    while (!root->IsRootCanvas())
        root = root->above_;
    if (const CanvasScaler* scaler = root->scaler_)
        return scaler->ScaleFactorFor(root->ScreenWidth(), root->ScreenHeight());
    return 1.0f;
}

void Canvas::UpdateRootTransform() const {
    if (!IsRootCanvas())
        return;
    Node& node = GetNode();
    const float w = static_cast<float>(ScreenWidth());
    const float h = static_cast<float>(ScreenHeight());
    const float k = ScaleFactor();
    node.SetRotation(Quaternion::Identity());
    // The canvas node's world scale is the factor itself, whatever lies above it.
    Vector3 parentScale = Vector3::One();
    if (const Node* parent = node.Parent())
        parentScale = parent->LossyScale();
    // With a factor of 2 under a parent scaled by 4, the local scale becomes 0.5 and the world
    // scale 2. A parent scale of 0 leaves the value undivided.
    const auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    node.SetLocalScale(
        {divide(k, parentScale.x), divide(k, parentScale.y), divide(k, parentScale.z)});
    node.SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    // The layout size is in canvas units: a 1920 by 1080 screen at factor 2 gives 960 by 540.
    if (const auto* rt = node.GetComponent<RectTransform>())
        rt->SetRootLayout({divide(w, k), divide(h, k)});
}

} // namespace Engine
