#pragma once

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "model/ModelFwd.h"
#include "model/Position.h"

#include <memory>
#include <utility>

namespace Engine {
class Texture2D;
}

namespace Vantor::Quiltor {

class IConfig;
class IWinPanel;

// The presentation of one level: board cells, pool slots and figure objects.
class IView {
public:
    virtual ~IView() = default;

    // Draws (or redraws) the board and fits the camera; the first call also
    // builds the figure objects.
    virtual void Visualize() = 0;
    // Redraws the board and rebuilds every figure object from the pool.
    virtual void VisualizeRenew() = 0;
    // Rebuilds the one figure object from the pool (after a turn); the board and
    // the other figures stay as they are.
    virtual void VisualizeFigureRenew(int figureIndex) = 0;
    // The grid position under a screen point (pixels, y up), also off the board.
    virtual Position GetCorePositionByScreenPosition(Engine::Vector2 screenPosition) const = 0;
    // World centre (z = 0) of any grid position and the rotation of its sprite.
    virtual std::pair<Engine::Vector3, Engine::Quaternion>
    GetWorldPositionByCorePosition(Position corePosition) const = 0;
    // Colours the cells `figure` would cover with its first element on corePosition.
    virtual void VisualizePreview(Position corePosition, const FigurePtr& figure) = 0;
    // Every active non-wall cell back to the default colour.
    virtual void ClearPreview() = 0;
    virtual void FillCellColor(Position position, Engine::Color color) = 0;
    virtual void FillCellWithDefaultColor(Position position) = 0;
    // Brings the cell picture to the front and colours it.
    virtual void ChangeColorWhenFinished(Position position, Engine::Color color) = 0;
    // A rim of that colour round a finished cell, for cells whose colour alone
    // would not stand out from the backdrop of the board's picture.
    virtual void RimFinishedCell(Position position, Engine::Color color) = 0;
    // A picture of the board and its size in pixels.
    virtual std::pair<std::shared_ptr<Engine::Texture2D>, Engine::Vector2>
    GetFigureScreenshot(IConfig& config, IWinPanel& winPanel) = 0;
    // The first pool slot, in index order, that contains the screen point.
    virtual bool WasPointInPoolRect(Engine::Vector2 pointPosition, int& figureIndex) const = 0;
    // Moves a figure towards the screen point where its local origin belongs.
    virtual void VisualizeDragging(int figureIndex, Engine::Vector2 mousePosition) = 0;
    virtual void SetFigurePositionToPool(int figureIndex) = 0;
    virtual void SetFigurePositionToGameboard(int figureIndex, Engine::Vector3 globalPosition) = 0;
    // Highlights one pool slot; -1 highlights none.
    virtual void UpdateFigurePoolFigureSelection(int figureIndex) = 0;
};

} // namespace Vantor::Quiltor
