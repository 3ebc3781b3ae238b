#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "model/Grid.h"
#include "view/IView.h"
#include "view/PieceLook.h"

#include <string>
#include <vector>

namespace Engine {
class Camera;
class CanvasScaler;
class Node;
class RectTransform;
class Resources;
class SpriteRenderer;
} // namespace Engine

namespace Vantor::Quiltor {

class IFigurePool;
class IGame;
class IGameBoard;
class Level;

// Everything of a level's presentation but the grid geometry: cell sprites
// under the board container, the pool slots in the pool strip, one node per
// figure, the camera fit, dragging, the preview and the board picture. The
// grid kinds supply their templates and the two position conversions.
class FigureMotion;

class AbstractGameView : public IView {
public:
    // Throws std::runtime_error("Figure Count must be <= 8") for a level with
    // more figures, before anything is built.
    explicit AbstractGameView(IGame& game);
    ~AbstractGameView() override = default;
    AbstractGameView(const AbstractGameView&) = delete;
    AbstractGameView& operator=(const AbstractGameView&) = delete;

    void Visualize() override;
    void VisualizeRenew() final;
    void VisualizeFigureRenew(int figureIndex) final;
    void VisualizePreview(Position corePosition, const FigurePtr& figure) override;
    void ClearPreview() override;
    void FillCellColor(Position position, Engine::Color color) override;
    void FillCellWithDefaultColor(Position position) override;
    void ChangeColorWhenFinished(Position position, Engine::Color color) final;
    void RimFinishedCell(Position position, Engine::Color color) final;
    std::pair<std::shared_ptr<Engine::Texture2D>, Engine::Vector2>
    GetFigureScreenshot(IConfig& config, IWinPanel& winPanel) override;
    bool WasPointInPoolRect(Engine::Vector2 pointPosition, int& figureIndex) const final;
    void VisualizeDragging(int figureIndex, Engine::Vector2 mousePosition) override;
    void SetFigurePositionToPool(int figureIndex) override;
    void SetFigurePositionToGameboard(int figureIndex, Engine::Vector3 globalPosition) override;
    void UpdateFigurePoolFigureSelection(int figureIndex) final;

    // What is on screen, for the scene code that scripts pointer moves and for tests.
    Engine::SpriteRenderer* CellSprite(Position position) const;
    Engine::Node* CellNode(Position position) const;
    // The preview parts of a cell; empty for walls and cells off the board.
    PieceLook::Ghost CellGhost(Position position) const {
        return ghosts_.Contains(position.X, position.Y) ? ghosts_(position.X, position.Y)
                                                        : PieceLook::Ghost{};
    }
    Engine::Node* FigureNode(int figureIndex) const { return figuresTransform.at(figureIndex); }
    Engine::RectTransform* FigureHandleZone(int figureIndex) const {
        return figuresHandleZone.at(figureIndex);
    }
    Engine::Camera& ViewCamera() const { return *cachedCamera; }
    FigureMotion& Motion() const { return *motion_; }

    static constexpr Engine::Color colorDefault() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // The rim of a finished cell, a share of the cell's width.
    static constexpr float FinishRimThickness = 0.08f;

    // A small symbol per figure on every cell of it, so that figures are told
    // apart by more than colour; off until switched on.
    void SetFigureMarks(bool on);
    bool FigureMarks() const { return figureMarks_; }

protected:
    // The element template's path; each grid kind names its cell template.
    virtual std::string spritePrefabPath() const;
    virtual void VisualizeInitialization();
    // The element nodes of pool figure i under its node, from the pool's figure.
    void BuildFigureElements(int i, const Engine::Node& elementTemplate);

    void Clear();
    static void RemoveTransformChilds(Engine::Node& transform);
    void BuildFigureContainers();
    Engine::Vector2 GetUnitSizeOfCanvasRect(const Engine::RectTransform& rect) const;
    static bool CanvasRectContains(const Engine::RectTransform& rt, Engine::Vector2 position);
    // A registered template; a missing one is a general error naming the path.
    const Engine::Node& LoadTemplate(const std::string& path) const;
    // Screen size in pixels as the scene's input reports it.
    Engine::Vector2 ScreenSize() const;

    IGameBoard* gameBoard = nullptr;
    Engine::Node* backgroundContainer = nullptr;
    Engine::Camera* cachedCamera = nullptr;
    Grid<Engine::SpriteRenderer*> backgroundSprites;
    Grid<Engine::Node*> backgroundSpriteTransforms;
    Engine::Vector3 vectorX{1.0f, 0.0f, 0.0f};
    Engine::Vector3 vectorY;
    const Engine::Node* sprite = nullptr;
    const Engine::Node* spriteWall = nullptr;

private:
    Engine::RectTransform* gameboardViewRect = nullptr;

protected:
    IFigurePool* figurePool = nullptr;
    Engine::Node* figureHandlerContainer = nullptr;
    Engine::Node* figuresContainer = nullptr;
    std::vector<Engine::Node*> figuresTransform;
    std::vector<Engine::RectTransform*> figuresHandleZone;
    Engine::Camera* CachedCamera = nullptr;
    Engine::CanvasScaler* canvasScaler = nullptr;
    bool isInitialized = false;
    const Vantor::Quiltor::Level* level = nullptr;
    int maxSupportedFigureCount = 8;
    float scaleDecrease = 0.9f;
    float figuresHandleZonePositionZ = 0.0f;
    float visualizeDraggingPositionZ = -1.0f;

private:
    void UpdateCameraPosition();
    void FitIntoSlot(int figureIndex);
    float SlotScale(int figureIndex) const;
    Engine::SpriteShape CellShape() const;
    int PoolIndexOf(const FigurePtr& figure) const;
    Engine::Color MarkInkOf(int figureIndex) const;

    Grid<PieceLook::Ghost> ghosts_;
    // On the figure container, shared by the views of the scene's levels.
    FigureMotion* motion_ = nullptr;
    bool figureMarks_ = false;
    Engine::Resources& SceneResources() const;
    float lastFrameSeconds() const;
};

} // namespace Vantor::Quiltor
