#pragma once

namespace Engine {
class Resources;
}

namespace Vantor::Quiltor {

// Registers the six cell and wall templates of the three grids
// ("Prefabs/SpriteSquare", "Prefabs/SpriteSquareWall", ...). Cells are the
// plain unit shape; walls are a dark block with a lighter inset, so they read
// as solid even when the board's colours are close to theirs.
void RegisterCellTemplates(Engine::Resources& resources);

} // namespace Vantor::Quiltor
