#include "model/FigurePool.h"

#include <algorithm>
#include <utility>

namespace Vantor::Quiltor {

FigurePool::FigurePool(const std::vector<FigurePtr>& figures) {
    figurePoolElements_.reserve(figures.size());
    for (const auto& figure : figures)
        figurePoolElements_.emplace_back(figure);
}

void FigurePool::SetPlacedStatus(int figureIndex, bool isPlaced) {
    figurePoolElements_.at(static_cast<std::size_t>(figureIndex)).SetPlaced(isPlaced);
    const IFigurePool* sender = this;
    const auto isUnplaced = [](const FigurePoolElement& e) { return !e.Placed(); };

    if (isPlaced) {
        // The last figure left in the pool becomes the one to pick up next.
        if (std::count_if(figurePoolElements_.begin(), figurePoolElements_.end(), isUnplaced) ==
            1) {
            const auto last =
                std::find_if(figurePoolElements_.begin(), figurePoolElements_.end(), isUnplaced);
            FigurePoolArgs args(static_cast<int>(last - figurePoolElements_.begin()));
            figurePlacedToPool_.Raise(sender, args);
        }
    } else {
        FigurePoolArgs args(figureIndex);
        figurePlacedToPool_.Raise(sender, args);
    }

    // Tested after the handlers above ran, which may have changed the pool.
    if (std::none_of(figurePoolElements_.begin(), figurePoolElements_.end(), isUnplaced))
        empty_.Raise(sender);
}

void FigurePool::ReplaceFigure(FigurePtr figure, int figureIndex) {
    figurePoolElements_.at(static_cast<std::size_t>(figureIndex)).SetFigure(std::move(figure));
}

} // namespace Vantor::Quiltor
