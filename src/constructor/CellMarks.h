#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "model/Grid.h"
#include "model/Position.h"

namespace Engine {
class Node;
} // namespace Engine

namespace Vantor::Quiltor {

class GameBoardConstructor;

// A dot on every cell recorded as playable without a figure number: such a
// cell, left to the growth, keeps the grey of a cell that is not part of the
// board, and the author needs to tell the two apart. The dots follow the
// records every frame and sit in front of the board.
class CellMarks : public Engine::Component {
public:
    static constexpr float DotSize = 0.18f;
    static constexpr Engine::Color DotColor{1.0f, 1.0f, 1.0f, 0.7f};
    // Between the board (z 1) and the figures (z 0).
    static constexpr float DotZ = 0.5f;

    explicit CellMarks(const GameBoardConstructor& constructor) : constructor_(constructor) {}

    // The dot shown on a position; null where none shows.
    const Engine::Node* DotAt(Position p) const;

protected:
    void Update() override;

private:
    void Follow();

    const GameBoardConstructor& constructor_;
    Grid<Engine::Node*> dots_;
};

} // namespace Vantor::Quiltor
