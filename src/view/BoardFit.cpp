/*
 * Plain arithmetic behind the layout of board and pool: the camera size that shows the whole
 * board, the slots along the strip and the shrink of a figure, with no state kept between calls.
 */
#include "view/BoardFit.h"

#include <algorithm>

namespace Vantor::Quiltor {

float FitOrthographicSize(const BoardExtent& extent, float rectWidth, float rectHeight,
                          int pixelWidth, int pixelHeight) {
    const int halfWidth = pixelWidth / 2;
    const int halfHeight = pixelHeight / 2;
    const float aspect = static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth);
    const float sizeByWidth =
        static_cast<float>(halfWidth) * (extent.right - extent.left) / rectWidth * aspect;
    const float sizeByHeight =
        static_cast<float>(halfHeight) * (extent.top - extent.bottom) / rectHeight;
    // The larger size shows more world, so both directions fit: a 4 x 4 extent in a 400 x 200
    // rectangle on 800 x 600 pixels gives 3 and 6, hence 6.
    return sizeByWidth > sizeByHeight ? sizeByWidth : sizeByHeight;
}

SlotLayout PoolSlot(int index, int count, float stripWidth, float stripHeight, float zoneShare) {
    const float s = stripWidth / static_cast<float>(count);
    // Centres the row on zero: three slots in a width of 300 lie at -100, 0 and 100. The count
    // must not be zero.
    const float x = s * static_cast<float>(index) - s * static_cast<float>(count - 1) * 0.5f;
    return {{x, stripHeight * 0.5f}, {s * zoneShare, stripHeight}};
}

float PoolFitFactor(float figureWidth, float figureHeight, Engine::Vector2 slotSize) {
    const float k = 1.0f / std::max(figureWidth / slotSize.x, figureHeight / slotSize.y);
    return std::min(k, 1.0f);
}

} // namespace Vantor::Quiltor
