#pragma once

namespace Vantor::Quiltor {

// The game's three sound effects; fire and forget.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;

    virtual void PlayFigureWasPlaced() = 0;
    virtual void PlayFigureDropImpossible() = 0;
    virtual void PlayFilling() = 0;
};

} // namespace Vantor::Quiltor
