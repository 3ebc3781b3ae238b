#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Engine {
class Node;
} // namespace Engine

namespace Vantor::Quiltor {

// Eases figure nodes to where the play logic has already put them: a figure
// that did not fit glides back to its slot and shakes there, one that landed
// settles onto its cells. Only the node moves late; the pool and the board
// changed at once, and a new drag takes the node from wherever it is.
class FigureMotion final : public Engine::Component {
public:
    static constexpr float ReturnSeconds = 0.15f;
    static constexpr float ShakeSeconds = 0.16f;
    static constexpr float SettleSeconds = 0.1f;

    // Moves `node` from where it is to `position` and `scale`, then calls
    // `arrived`. `shake` adds a short side-to-side shake at the end.
    void Move(Engine::Node& node, Engine::Vector3 position, Engine::Vector3 scale, float seconds,
              bool shake, std::function<void()> arrived);
    // Ends the node's move where it is, without calling its end.
    void Stop(const Engine::Node& node);
    // Ends every move at once at its end; before the nodes go.
    void Finish();
    bool Moving(const Engine::Node& node) const;
    bool Moving() const { return !moves_.empty(); }

protected:
    void Update() override;

private:
    struct Entry {
        Engine::Node* node;
        Engine::Vector3 from, to, fromScale, toScale;
        float seconds, elapsed;
        bool shake;
        std::function<void()> arrived;
    };
    // True when the move is over.
    static bool Apply(Entry& entry);

    std::vector<Entry> moves_;
};

} // namespace Vantor::Quiltor
