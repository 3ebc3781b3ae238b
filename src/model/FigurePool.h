/*
 * Keeps the pool's slots and reports changes of their placed status through two events.
 */
#pragma once

#include "model/IFigurePool.h"

namespace Vantor::Quiltor {

class FigurePool final : public IFigurePool {
public:
    explicit FigurePool(const std::vector<FigurePtr>& figures);

    std::vector<FigurePoolElement>& FigurePoolElements() override { return figurePoolElements_; }
    const std::vector<FigurePoolElement>& FigurePoolElements() const override {
        return figurePoolElements_;
    }
    Engine::Event<>& Empty() override { return empty_; }
    Engine::Event<FigurePoolArgs>& FigurePlacedToPool() override { return figurePlacedToPool_; }

    // With two figures left, placing one raises FigurePlacedToPool with the index of the other;
    // placing that one then raises only Empty, provided no handler changes the pool.
    void SetPlacedStatus(int figureIndex, bool isPlaced) override;
    void ReplaceFigure(FigurePtr figure, int figureIndex) override;

private:
    std::vector<FigurePoolElement> figurePoolElements_;
    Engine::Event<> empty_;
    Engine::Event<FigurePoolArgs> figurePlacedToPool_;
};

} // namespace Vantor::Quiltor
