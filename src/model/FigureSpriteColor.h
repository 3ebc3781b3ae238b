/*
 * Serves as a figure's colour source by returning the one colour given at construction.
 */
#pragma once

#include "model/IFigureSprite.h"

namespace Vantor::Quiltor {

class FigureSpriteColor final : public IFigureSprite {
public:
    explicit FigureSpriteColor(Engine::Color color) : color_(color) {}
    Engine::Color Color() const override { return color_; }

private:
    Engine::Color color_;
};

} // namespace Vantor::Quiltor
