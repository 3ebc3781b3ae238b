#pragma once

#include "engine/math/Vector2.h"

namespace Vantor::Quiltor {

// The board's extent in world units: outermost cell centres plus half a unit.
struct BoardExtent {
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;

    Engine::Vector2 Center() const { return {(left + right) * 0.5f, (bottom + top) * 0.5f}; }
};

// Orthographic size (half the visible world height) that fits `extent` into a
// rectangle of rectWidth x rectHeight pixels on a camera of pixelWidth x
// pixelHeight pixels, as large as the rectangle's aspect allows.
float FitOrthographicSize(const BoardExtent& extent, float rectWidth, float rectHeight,
                          int pixelWidth, int pixelHeight);

// Pool slot i of n in a strip of stripWidth x stripHeight canvas units: its
// centre relative to the strip's origin and its size.
struct SlotLayout {
    Engine::Vector2 localPosition;
    Engine::Vector2 size;
};
SlotLayout PoolSlot(int index, int count, float stripWidth, float stripHeight, float zoneShare);

// How much a figure of figureWidth x figureHeight world units is shrunk to fit
// a slot of slotSize world units; never enlarged.
float PoolFitFactor(float figureWidth, float figureHeight, Engine::Vector2 slotSize);

} // namespace Vantor::Quiltor
