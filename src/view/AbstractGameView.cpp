/*
 * Draws the board as one node per active cell and the pool figures as nodes of their own, and
 * moves those figures between tray, pointer and board. The constructor builds the tray slots and
 * empty grids; Visualize must run before the methods that touch cells or figures, because it fills
 * the grids and, on its first run, creates the figure nodes. Slot positions in the world depend on
 * the camera, so the camera is framed before figures are laid out. The carried flag on a figure
 * node links a drag to the drop after it: it decides whether the figure glides to its place or
 * jumps there.
 */
#include "view/AbstractGameView.h"

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScreenSize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "model/IFigureSprite.h"
#include "model/IGameBoard.h"
#include "view/BoardFit.h"
#include "view/FigureMotion.h"
#include "view/GridGeometry.h"
#include "view/IConfig.h"
#include "view/IGame.h"
#include "view/IWinPanel.h"
#include "view/PieceArt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Vantor::Quiltor {

namespace {

// Prefers the main camera of the scene that holds the background container and falls back to the
// global one when there is no such scene. It throws rather than return null, so callers use the
// result unchecked.
Engine::Camera* MainCameraOf(const IConfig& config) {
    const Engine::Scene* scene =
        config.BackgroundContainer() ? config.BackgroundContainer()->GetScene() : nullptr;
    Engine::Camera* camera = scene ? Engine::Camera::MainOf(*scene) : Engine::Camera::Main();
    if (!camera)
        throw std::runtime_error("Board view: the scene has no camera");
    return camera;
}

// Alpha 0 hides the slot's image without removing it, so selecting a slot only has to swap the
// colour.
const Engine::Color Transparent{1.0f, 1.0f, 1.0f, 0.0f};
// The selected slot: a light wash and a gold ring, which stands out from the
// tray on every level background (the wash alone did not).
const Engine::Color Highlight{1.0f, 1.0f, 1.0f, 0.12f};
const Engine::Color SelectionRing{1.0f, 0.78f, 0.25f, 1.0f};
// BuildFigureContainers halves this radius and the ring thickness along with the ring texture, so
// the proportions hold once the texture is stretched over the slot.
constexpr float SlotCornerRadius = 40.0f; // canvas units
constexpr float RingThickness = 9.0f;     // canvas units
constexpr const char* RingName = "Selection ring";

} // namespace

// The order matters: BuildFigureContainers reads the level, the pool and the handler container, so
// these are set before it, and the grids need gameBoard for their size. No cell or figure is drawn
// here.
AbstractGameView::AbstractGameView(IGame& game) : vectorY(GridGeometry::DefaultVectorY()) {
    IConfig& config = *game.Config();
    canvasScaler = config.CanvasScaler();
    figurePool = game.FigurePool();
    figureHandlerContainer = config.FigureHandlerContainer();
    figuresContainer = config.FiguresContainer();
    level = game.Level();
    CachedCamera = MainCameraOf(config);
    // A FigureMotion already on the container is reused, so building another view over the same
    // container does not add a second one.
    motion_ = figuresContainer->GetComponent<FigureMotion>();
    if (motion_ == nullptr)
        motion_ = &figuresContainer->AddComponent<FigureMotion>();
    BuildFigureContainers();
    gameBoard = game.GameBoard();
    backgroundContainer = config.BackgroundContainer();
    gameboardViewRect = config.GameboardViewRect();
    cachedCamera = MainCameraOf(config);
    // One entry per board cell, null until Visualize draws that cell. Inactive cells are not drawn
    // and stay null in both grids.
    backgroundSprites =
        Grid<Engine::SpriteRenderer*>(gameBoard->SizeX(), gameBoard->SizeY(), nullptr);
    backgroundSpriteTransforms =
        Grid<Engine::Node*>(gameBoard->SizeX(), gameBoard->SizeY(), nullptr);
    ghosts_ = Grid<PieceLook::Ghost>(gameBoard->SizeX(), gameBoard->SizeY(), {});
    cachedCamera->SetBackgroundColor(level->BackgroundColor);
}

std::string AbstractGameView::spritePrefabPath() const {
    return {};
}

// Resources are reached through the application that runs the scene, so templates can be loaded
// only while figuresContainer is part of a running scene.
Engine::Resources& AbstractGameView::SceneResources() const {
    const Engine::Scene* scene = figuresContainer ? figuresContainer->GetScene() : nullptr;
    if (!scene || !scene->GetApplication())
        throw std::runtime_error("Board view: the containers are not in a running scene");
    return scene->GetApplication()->GetResources();
}

// The result is the registered template itself, to be cloned with Instantiate and not altered. An
// unknown path throws with the path in the message.
const Engine::Node& AbstractGameView::LoadTemplate(const std::string& path) const {
    const Engine::Node* node = SceneResources().Load(path);
    if (!node)
        throw std::runtime_error("Board view: no template registered under \"" + path + "\"");
    return *node;
}

Engine::Vector2 AbstractGameView::ScreenSize() const {
    const auto size = Engine::ScreenSize::Of(figuresContainer);
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// Without a running scene the time is 0, which makes the step in VisualizeDragging 0 and leaves
// the dragged figure where it is.
float AbstractGameView::lastFrameSeconds() const {
    const Engine::Scene* scene = figuresContainer ? figuresContainer->GetScene() : nullptr;
    return scene && scene->GetApplication() ? scene->GetApplication()->GetTime().DeltaTime() : 0.0f;
}

// --- board

void AbstractGameView::Clear() {
    RemoveTransformChilds(*backgroundContainer);
}

void AbstractGameView::RemoveTransformChilds(Engine::Node& transform) {
    // From the last: a board of hundreds of cells is let go in one sweep.
    const std::vector<Engine::Node*> children = transform.Children();
    // The loop walks its own copy of the child list, so destroying a node cannot upset the
    // iteration even if the parent's list changes.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        (*it)->Destroy();
}

// The shape comes from the cell template, so ghosts and finish rims match the cells. With no
// template, or one without a renderer, it is a square.
Engine::SpriteShape AbstractGameView::CellShape() const {
    const auto* renderer =
        sprite ? sprite->GetComponentInChildren<Engine::SpriteRenderer>(true) : nullptr;
    return renderer ? renderer->Shape() : Engine::SpriteShape::Square;
}

// The first element's colour stands for the whole figure, as in BuildFigureElements, so the index
// must be valid and the figure must have an element.
Engine::Color AbstractGameView::MarkInkOf(int figureIndex) const {
    const FigurePtr& figure = figurePool->FigurePoolElements()[figureIndex].Figure();
    return PieceArt::MarkInk(figure->FigureElements().front()->Sprite()->Color());
}

// The first matching entry wins. A figure that is not in the pool yields 0, so the result does not
// prove that it was found.
int AbstractGameView::PoolIndexOf(const FigurePtr& figure) const {
    const auto& pool = figurePool->FigurePoolElements();
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i].Figure() == figure)
            return static_cast<int>(i);
    return 0;
}

// The flag is kept because elements built later and board previews read it too. Entries of
// figuresTransform are null until the first Visualize and are skipped.
void AbstractGameView::SetFigureMarks(bool on) {
    figureMarks_ = on;
    for (std::size_t i = 0; i < figuresTransform.size(); ++i)
        if (figuresTransform[i])
            PieceLook::ShowMarks(*figuresTransform[i], on, MarkInkOf(static_cast<int>(i)),
                                 static_cast<int>(i));
}

void AbstractGameView::Visualize() {
    Clear();
    // The ghosts decorate cell nodes that Clear has just destroyed. Without this reset
    // VisualizePreview would find a rim that is not null and go on using it.
    ghosts_ = Grid<PieceLook::Ghost>(gameBoard->SizeX(), gameBoard->SizeY(), {});
    const float z = backgroundContainer->Position().z;
    for (int x = 0; x < gameBoard->SizeX(); ++x) {
        for (int y = 0; y < gameBoard->SizeY(); ++y) {
            const CellPtr cell = gameBoard->Item(x, y);
            if (!cell || !cell->IsActive())
                continue;
            Engine::Node& copy =
                Engine::Instantiate(cell->IsWall() ? *spriteWall : *sprite, backgroundContainer);
            const Engine::Vector3 p = GetWorldPositionByCorePosition({x, y}).first;
            copy.SetPosition({p.x, p.y, z});
            copy.SetName("x:" + std::to_string(x) + ", y:" + std::to_string(y));
            // Figure elements get the same scale under a figure node that is at scale 1 on the
            // board, so a placed element matches the size of the cell below it.
            copy.SetLocalScale({scaleDecrease, scaleDecrease, scaleDecrease});
            // Columns 1, 3, 5 are turned by half a circle and 0, 2, 4 stay upright, whatever y is.
            // A square looks the same either way; a triangle points the other way.
            if (x % 2 == 1)
                copy.SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
            backgroundSprites(x, y) = copy.GetComponentInChildren<Engine::SpriteRenderer>(true);
            // Cells start grey; walls keep their template's own colour. The shared
            // template itself is left as registered.
            if (!cell->IsWall() && backgroundSprites(x, y))
                backgroundSprites(x, y)->SetColor(colorDefault());
            backgroundSpriteTransforms(x, y) = &copy;
        }
    }
    // This must come before the figures are laid out: SetFigurePositionToPool turns screen points
    // into world points through this camera, and SlotScale uses its orthographic size. Once
    // initialized, a further Visualize redraws the cells but leaves the figure nodes alone.
    UpdateCameraPosition();
    if (!isInitialized)
        VisualizeInitialization();
}

// Clearing the flag makes Visualize recreate the figure nodes as well as the cells.
void AbstractGameView::VisualizeRenew() {
    isInitialized = false;
    Visualize();
}

void AbstractGameView::UpdateCameraPosition() {
    // Corners 0 and 1 share a vertical side, 1 and 2 a horizontal one, and 0 and 2 are opposite,
    // so the midpoint of the last pair is the centre.
    const auto corners = gameboardViewRect->GetWorldCorners();
    const float h = std::abs(corners[0].y - corners[1].y);
    const float w = std::abs(corners[1].x - corners[2].x);

    // Nothing to frame, or nowhere to frame it (a window shrunk to nothing):
    // the camera keeps what it had rather than taking an infinite size.
    const auto cells = backgroundContainer->Children();
    if (cells.empty() || w <= 0.0f || h <= 0.0f)
        return;
    // The limits start inverted so that the first cell replaces all four. lowest() is needed for
    // the maxima, because min() of a float is a tiny positive number and would beat negative
    // positions.
    float minX = std::numeric_limits<float>::max(), maxX = std::numeric_limits<float>::lowest();
    float minY = minX, maxY = maxX;
    for (const Engine::Node* cell : cells) {
        const Engine::Vector3 p = cell->Position();
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Positions are cell centres, so half a unit is added on each side: centres from 0 to 4 give
    // an extent from -0.5 to 4.5, five units wide.
    const BoardExtent extent{minX - 0.5f, maxX + 0.5f, minY - 0.5f, maxY + 0.5f};
    cachedCamera->SetOrthographicSize(
        FitOrthographicSize(extent, w, h, cachedCamera->PixelWidth(), cachedCamera->PixelHeight()));

    // The size has to be set before this point, since it changes which world point lies under the
    // centre of the view rectangle.
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::Vector3 d = cachedCamera->ScreenToWorldPoint(centre);
    const Engine::Vector2 target = extent.Center();
    Engine::Node& cameraNode = cachedCamera->GetNode();
    // Moving the camera by target - d brings the board's centre under the rectangle's centre. With
    // d at (1, 0) and the target at (2, 3) it moves by (1, 3); its depth stays as it was.
    cameraNode.SetPosition(cameraNode.Position() +
                           Engine::Vector3{target.x - d.x, target.y - d.y, 0.0f});
}

// Null means either outside the board or a cell that was not drawn, so callers can probe any
// position.
Engine::SpriteRenderer* AbstractGameView::CellSprite(Position position) const {
    return backgroundSprites.Contains(position.X, position.Y)
               ? backgroundSprites(position.X, position.Y)
               : nullptr;
}

Engine::Node* AbstractGameView::CellNode(Position position) const {
    return backgroundSpriteTransforms.Contains(position.X, position.Y)
               ? backgroundSpriteTransforms(position.X, position.Y)
               : nullptr;
}

// Unlike CellSprite this does not check the position: it must be an active cell, and Visualize
// must have drawn it.
void AbstractGameView::FillCellColor(Position position, Engine::Color color) {
    backgroundSprites(position.X, position.Y)->SetColor(color);
}

void AbstractGameView::FillCellWithDefaultColor(Position position) {
    backgroundSprites(position.X, position.Y)->SetColor(colorDefault());
}

// Besides the colour this sets the cell's world depth to -1. FillCellWithDefaultColor puts back
// only the colour; the depth returns when Visualize draws the cells anew.
void AbstractGameView::ChangeColorWhenFinished(Position position, Engine::Color color) {
    Engine::Node& node = *backgroundSpriteTransforms(position.X, position.Y);
    const Engine::Vector3 p = node.Position();
    node.SetPosition({p.x, p.y, -1.0f});
    backgroundSprites(position.X, position.Y)->SetColor(color);
}

void AbstractGameView::RimFinishedCell(Position position, Engine::Color color) {
    Engine::Node& cell = *backgroundSpriteTransforms(position.X, position.Y);
    // The rim is looked up by name, so a second call on the same cell recolours the existing rim
    // instead of stacking another on it.
    Engine::Node* rim = cell.FindChild("Finish rim");
    if (rim == nullptr) {
        rim = &cell.CreateChild("Finish rim");
        // A small depth offset keeps the rim from lying in the same plane as its cell.
        rim->SetLocalPosition({0.0f, 0.0f, -0.01f});
        rim->AddComponent<Engine::SpriteRenderer>(CellShape())
            .SetSprite(PieceArt::Outline(CellShape(), FinishRimThickness));
    }
    rim->GetComponent<Engine::SpriteRenderer>()->SetColor(color);
}

// --- pool

void AbstractGameView::BuildFigureContainers() {
    // Checked before the old slots are removed, so a refused level leaves the tray untouched.
    if (level->FigureCount > maxSupportedFigureCount)
        throw std::runtime_error("Figure Count must be <= 8");
    RemoveTransformChilds(*figureHandlerContainer);
    const auto& elements = figurePool->FigurePoolElements();
    const int n = static_cast<int>(elements.size());
    // Both lists are indexed by pool index. The slots are filled below, while the figure nodes
    // stay null until VisualizeInitialization creates them.
    figuresHandleZone.assign(n, nullptr);
    figuresTransform.assign(n, nullptr);
    const Engine::Rect strip =
        figureHandlerContainer->GetComponent<Engine::RectTransform>()->rect();
    for (int i = 0; i < n; ++i) {
        Engine::Node& zone =
            figureHandlerContainer->CreateChild("Figure" + std::to_string(i) + " handle zone");
        auto& rect = zone.AddComponent<Engine::RectTransform>();
        // Rounded, so the highlight sits inside a rounded pool tray.
        zone.AddComponent<Engine::Image>(Transparent).SetCornerRadius(SlotCornerRadius);
        zone.SetLocalScale(Engine::Vector3::One());
        const SlotLayout slot = PoolSlot(i, n, strip.width, strip.height, scaleDecrease);
        rect.SetSizeDelta(slot.size);
        zone.SetLocalPosition({slot.localPosition.x, slot.localPosition.y, 0.0f});
        figuresHandleZone[i] = &rect;

        // Drawn at half the slot's canvas size: sharp enough, and cheap to make.
        Engine::Node& ring = zone.CreateChild(RingName);
        auto& ringRect = ring.AddComponent<Engine::RectTransform>();
        // Anchored to the slot's opposite corners with no extra size, the ring takes the size of
        // its slot.
        ringRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        ringRect.SetSizeDelta({0.0f, 0.0f});
        auto& ringImage = ring.AddComponent<Engine::Image>(SelectionRing);
        ringImage.SetRaycastTarget(false);
        // A slot of 300 by 200 canvas units gets a texture of 150 by 100 with radius 20 and
        // thickness 4.5. The lower bound of 1 keeps a tiny slot from asking for an empty texture.
        ringImage.SetTexture(
            PieceArt::RoundedRing(std::max(1, static_cast<int>(slot.size.x * 0.5f)),
                                  std::max(1, static_cast<int>(slot.size.y * 0.5f)),
                                  SlotCornerRadius * 0.5f, RingThickness * 0.5f));
        // Hidden until UpdateFigurePoolFigureSelection picks this slot.
        ring.SetActive(false);
    }
}

// The rectangle's size on screen over the pixels of one world unit. The canvas
// scales evenly (by the shorter fit of the reference resolution), so a share of
// the reference resolution would overstate a slot on any screen of another
// aspect and let wide figures spill out of their slot.
Engine::Vector2 AbstractGameView::GetUnitSizeOfCanvasRect(const Engine::RectTransform& rect) const {
    const Engine::Vector2 screen = ScreenSize();
    // The orthographic size is half the visible height in world units. On a screen 1080 pixels
    // high with size 5, one unit is 540 / 5 = 108 pixels, so a slot 216 pixels wide measures 2
    // units.
    const float p = screen.y * 0.5f / CachedCamera->OrthographicSize();
    const Engine::Rect r = rect.ScreenRect();
    return {r.width / p, r.height / p};
}

bool AbstractGameView::CanvasRectContains(const Engine::RectTransform& rt,
                                          Engine::Vector2 position) {
    // The position must be in the same screen space as the corners; width and height come from the
    // opposite corners 0 and 2.
    const auto corners = rt.GetWorldCorners();
    const Engine::Rect rect{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y};
    return rect.Contains(position);
}

// The slot is measured in world units at the current camera size, so the result is outdated once
// UpdateCameraPosition changes that size.
float AbstractGameView::SlotScale(int figureIndex) const {
    const FigurePtr& figure = figurePool->FigurePoolElements()[figureIndex].Figure();
    const Engine::Vector2 u = GetUnitSizeOfCanvasRect(*figuresHandleZone[figureIndex]);
    return PoolFitFactor(figure->Width(), figure->Height(), u) * scaleDecrease;
}

void AbstractGameView::FitIntoSlot(int figureIndex) {
    const float k = SlotScale(figureIndex);
    figuresTransform[figureIndex]->SetLocalScale({k, k, k});
}

void AbstractGameView::VisualizeInitialization() {
    // Running motions work on figure nodes, and their callbacks capture those nodes by reference,
    // so they have to end before the nodes are destroyed.
    motion_->Finish();
    RemoveTransformChilds(*figuresContainer);
    const Engine::Node& elementTemplate = LoadTemplate(spritePrefabPath());
    auto& pool = figurePool->FigurePoolElements();
    const int n = static_cast<int>(pool.size());
    for (int i = 0; i < n; ++i) {
        Engine::Node& node = figuresContainer->CreateChild("Figure" + std::to_string(i));
        node.SetRotation(Engine::Quaternion::Identity());
        figuresTransform[i] = &node;
        // Does nothing for a placed figure; the second loop gives that one its position on the
        // board and scale 1, replacing the slot scale set here.
        SetFigurePositionToPool(i);

        BuildFigureElements(i, elementTemplate);
        FitIntoSlot(i);
    }
    for (int i = 0; i < n; ++i) {
        if (pool[i].Placed())
            SetFigurePositionToGameboard(
                i, GetWorldPositionByCorePosition(pool[i].PlacedCorePosition()).first);
    }
    isInitialized = true;
}

void AbstractGameView::BuildFigureElements(int i, const Engine::Node& elementTemplate) {
    const FigurePtr figure = figurePool->FigurePoolElements()[i].Figure();
    Engine::Node& node = *figuresTransform[i];
    const auto& elements = figure->FigureElements();
    const Engine::Color color = elements.front()->Sprite()->Color();
    const Engine::Vector3 p0 =
        GetWorldPositionByCorePosition(elements.front()->LocalPosition()).first;
    // The node's origin will be the centre of the figure, so it can be centred in a slot and
    // scaled there without drifting.
    const Engine::Vector2 centre = figure->LocalCenter();
    const Engine::Color ink = PieceArt::MarkInk(color);
    for (std::size_t j = 0; j < elements.size(); ++j) {
        const Position local = elements[j]->LocalPosition();
        Engine::Node& copy = Engine::Instantiate(elementTemplate, &node);
        if (auto* renderer = copy.GetComponentInChildren<Engine::SpriteRenderer>(true))
            renderer->SetColor(color);
        copy.SetName("element" + std::to_string(j) + " position:" + std::to_string(local.X) + ", " +
                     std::to_string(local.Y));
        const auto [p, r] = GetWorldPositionByCorePosition(local);
        // Element 0 ends up at -centre and the others keep their distances from it.
        // SetFigurePositionToGameboard and VisualizeDragging add the same centre back, so this
        // offset and theirs must change together.
        copy.SetLocalPosition((p - p0) - Engine::Vector3{centre.x, centre.y, 0.0f});
        copy.SetRotation(r);
        copy.SetLocalScale({scaleDecrease, scaleDecrease, scaleDecrease});
        PieceLook::DecorateElement(copy, ink, i, figureMarks_);
    }
}

// Rebuilds the elements of one figure after its shape has changed. Before the first layout, or
// with an index outside the pool, it falls back to a full rebuild.
void AbstractGameView::VisualizeFigureRenew(int figureIndex) {
    if (!isInitialized || figureIndex < 0 ||
        figureIndex >= static_cast<int>(figurePool->FigurePoolElements().size())) {
        VisualizeRenew();
        return;
    }
    // The board and the other figures look as they did: only this one's elements change.
    Engine::Node& node = *figuresTransform[figureIndex];
    // Only the children go. The figure node itself stays, so the pointer in figuresTransform
    // remains valid.
    RemoveTransformChilds(node);
    BuildFigureElements(figureIndex, LoadTemplate(spritePrefabPath()));
    const auto& element = figurePool->FigurePoolElements()[figureIndex];
    // The new shape may have another centre, width or height, so its offset on the board or its
    // scale in the slot has to be worked out again.
    if (element.Placed())
        SetFigurePositionToGameboard(
            figureIndex, GetWorldPositionByCorePosition(element.PlacedCorePosition()).first);
    else
        SetFigurePositionToPool(figureIndex);
}

void AbstractGameView::SetFigurePositionToPool(int figureIndex) {
    if (figurePool->FigurePoolElements()[figureIndex].Placed())
        return;
    // The slot's centre in screen pixels; read through its corners, which bring
    // the canvas layout up to date first.
    const auto corners = figuresHandleZone[figureIndex]->GetWorldCorners();
    const Engine::Vector3 w = CachedCamera->ScreenToWorldPoint((corners[0] + corners[2]) * 0.5f);
    Engine::Node& node = *figuresTransform[figureIndex];
    const Engine::Vector3 slot{w.x, w.y, figuresHandleZonePositionZ};
    if (PieceLook::IsCarried(node)) {
        // Let go where it does not fit: it glides back over the tray and shakes.
        const float k = SlotScale(figureIndex);
        // Position and scale both travel to their slot values, so FitIntoSlot is not called here.
        // The carried flag is dropped only when the motion is done; the node must live until then.
        motion_->Move(node, slot, {k, k, k}, FigureMotion::ReturnSeconds, true,
                      [&node] { PieceLook::SetCarried(node, false); });
        return;
    }
    // A motion still running would overwrite the position set next.
    motion_->Stop(node);
    node.SetPosition(slot);
    FitIntoSlot(figureIndex);
}

// globalPosition is where element 0 belongs. With a centre of (0.5, 0) and a position of (3, 2)
// the node goes to (3.5, 2), and element 0, at -0.5 inside it, lands on (3, 2). A figure that is
// not placed is left alone.
void AbstractGameView::SetFigurePositionToGameboard(int figureIndex,
                                                    Engine::Vector3 globalPosition) {
    const auto& element = figurePool->FigurePoolElements()[figureIndex];
    if (!element.Placed())
        return;
    const Engine::Vector2 centre = element.Figure()->LocalCenter();
    Engine::Node& node = *figuresTransform[figureIndex];
    const Engine::Vector3 target = globalPosition + Engine::Vector3{centre.x, centre.y, 0.0f};
    if (PieceLook::IsCarried(node)) {
        // A short settle onto its cells, still above the rest until it lands.
        motion_->Move(node, target, Engine::Vector3::One(), FigureMotion::SettleSeconds, false,
                      [&node] { PieceLook::SetCarried(node, false); });
        return;
    }
    // A figure that was not dragged, such as one restored at start, jumps to its cells at full
    // size.
    motion_->Stop(node);
    node.SetPosition(target);
    node.SetLocalScale(Engine::Vector3::One());
}

void AbstractGameView::VisualizeDragging(int figureIndex, Engine::Vector2 mousePosition) {
    Engine::Node& node = *figuresTransform[figureIndex];
    // The pointer takes over from any glide or settle still under way, which would otherwise pull
    // the figure elsewhere.
    motion_->Stop(node);
    const Engine::Vector3 w =
        CachedCamera->ScreenToWorldPoint({mousePosition.x, mousePosition.y, 0.0f});
    const Engine::Vector2 centre =
        figurePool->FigurePoolElements()[figureIndex].Figure()->LocalCenter();
    // Adding the centre puts element 0, not the middle of the figure, under the pointer.
    const Engine::Vector3 target = Engine::Vector3{w.x, w.y, visualizeDraggingPositionZ} +
                                   Engine::Vector3{centre.x, centre.y, 0.0f};
    // The figure covers a share of the remaining way each frame: at 1/60 second the share is
    // 20/60, a third. From 0.05 seconds on it is clamped to 1 and the figure reaches the pointer
    // at once.
    const float fraction = Engine::Mathf::Clamp01(lastFrameSeconds() * 20.0f);
    node.SetPosition(Engine::Vector3::Slerp(node.Position(), target, fraction));
    node.SetLocalScale(Engine::Vector3::One());
    // Set once per drag. It makes the next call that puts the figure in the tray or on the board
    // animate instead of jump.
    if (!PieceLook::IsCarried(node))
        PieceLook::SetCarried(node, true);
}

void AbstractGameView::VisualizePreview(Position corePosition, const FigurePtr& figure) {
    const auto& elements = figure->FigureElements();
    const Engine::Color color = elements.front()->Sprite()->Color();
    const int index = PoolIndexOf(figure);
    for (int e = 0; e < static_cast<int>(elements.size()); ++e) {
        const Position cell = gameBoard->GetCorePositionByPlacedFigure(corePosition, *figure, e);
        // The grids below are indexed directly, so the bounds are tested first; the preview ends
        // at the first element that is off the board.
        if (cell.X < 0 || cell.Y < 0 || cell.X >= gameBoard->SizeX() ||
            cell.Y >= gameBoard->SizeY())
            return;
        // A ghost of the figure: its colour thinned, its rim, so that it does
        // not read as the figure itself carried above it.
        PieceLook::Ghost& ghost = ghosts_(cell.X, cell.Y);
        // Cells are decorated on first use and the ghost is kept for later previews; a null rim
        // marks a cell not yet decorated.
        const CellPtr board = gameBoard->Item(cell.X, cell.Y);
        if (ghost.rim == nullptr && board && board->IsActive() && !board->IsWall())
            ghost =
                PieceLook::DecorateCell(*backgroundSpriteTransforms(cell.X, cell.Y), CellShape());
        PieceLook::ShowGhost(ghost, *backgroundSprites(cell.X, cell.Y), colorDefault(), color,
                             index, figureMarks_);
    }
}

// Previewed cells are not recorded, so the whole board is swept. That also resets a colour set
// through FillCellColor. The condition matches the one in Visualize, so each sprite used here
// exists, and walls keep their own colour.
void AbstractGameView::ClearPreview() {
    for (int x = 0; x < gameBoard->SizeX(); ++x) {
        for (int y = 0; y < gameBoard->SizeY(); ++y) {
            const CellPtr cell = gameBoard->Item(x, y);
            if (cell && cell->IsActive() && !cell->IsWall()) {
                backgroundSprites(x, y)->SetColor(colorDefault());
                PieceLook::HideGhost(ghosts_(x, y));
            }
        }
    }
}

// The test uses the whole slot, not the figure drawn in it, so a point beside a small figure still
// counts. On a miss figureIndex is -1.
bool AbstractGameView::WasPointInPoolRect(Engine::Vector2 pointPosition, int& figureIndex) const {
    figureIndex = -1;
    for (std::size_t i = 0; i < figuresHandleZone.size(); ++i) {
        if (CanvasRectContains(*figuresHandleZone[i], pointPosition)) {
            figureIndex = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

void AbstractGameView::UpdateFigurePoolFigureSelection(int figureIndex) {
    for (std::size_t i = 0; i < figuresHandleZone.size(); ++i) {
        Engine::Node& zone = figuresHandleZone[i]->GetNode();
        // An index that matches no slot, such as -1, clears the selection everywhere.
        const bool selected = static_cast<int>(i) == figureIndex;
        zone.GetComponent<Engine::Image>()->SetColor(selected ? Highlight : Transparent);
        if (Engine::Node* ring = zone.FindChild(RingName))
            ring->SetActive(selected);
    }
}

// --- picture

std::pair<std::shared_ptr<Engine::Texture2D>, Engine::Vector2>
AbstractGameView::GetFigureScreenshot(IConfig& config, IWinPanel& winPanel) {
    // This size is in canvas units. It is returned beside the texture because the texture's own
    // size depends on the scale.
    const Engine::Rect area = config.GameboardViewRect()->rect();
    const int w = static_cast<int>(area.width);
    const int h = static_cast<int>(area.height);
    // Drawn at twice the size the panel shows it, never above one pixel a canvas
    // unit: more only costs drawing, reading and memory, and is thinned out when
    // shown. Not at the shown size itself: the software renderer puts corners on
    // whole pixels, which leaves the gaps between small cells uneven.
    const float scale = std::clamp(2.0f * winPanel.PicturePixelsPerUnit(), 1.0f / 64.0f, 1.0f);
    // With 0.3 picture pixels per unit the scale is 0.6, so 1000 units become 600 pixels; at 0.7
    // the doubled value 1.4 is clamped to 1. At least one pixel is kept on each side.
    const int pw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    const int ph = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    // The board camera is borrowed for the picture, so its background is saved here and put back
    // at the end.
    const Engine::Color background = cachedCamera->BackgroundColor();
    cachedCamera->SetBackgroundColor(winPanel.BackgroundColor());

    // One target kept from finish to finish: a new one is memory to map and clear each time.
    static std::unique_ptr<Engine::RenderTexture> target;
    // The target is shared by all views and made anew only when the size differs.
    if (!target || target->Width() != pw || target->Height() != ph)
        target = std::make_unique<Engine::RenderTexture>(pw, ph, 24);
    cachedCamera->SetTargetTexture(target.get());
    cachedCamera->Render();
    // The pixels are read from the active target, so it is activated before ReadRgb24 and only
    // after the camera has drawn into it.
    Engine::RenderTexture::SetActive(target.get());
    auto texture = Engine::Texture2D::ReadRgb24(pw, ph);

    // Detaching the target lets the camera draw to the screen again; left attached, later frames
    // would go into the picture.
    cachedCamera->SetTargetTexture(nullptr);
    Engine::RenderTexture::SetActive(nullptr);
    cachedCamera->SetBackgroundColor(background);
    return {texture, {static_cast<float>(w), static_cast<float>(h)}};
}

} // namespace Vantor::Quiltor
