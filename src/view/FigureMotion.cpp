/*
 * Runs the list of figure moves that Move fills and Update advances by the frame time. Apply turns
 * an entry's elapsed time into position and scale and reports when the move is over; the entry
 * then leaves the list and its callback runs. The list holds plain node pointers, so a node has to
 * be stopped or finished before it is destroyed.
 */
#include "view/FigureMotion.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Vantor::Quiltor {

namespace {

// Fast at first, slowing into place.
float EaseOut(float t) {
    // Halfway through the time, u cubed is 0.125, so 0.875 of the way is already done.
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

// World units of the widest swing of a shake.
constexpr float ShakeAmplitude = 0.12f;
constexpr float ShakeSwings = 3.0f;

} // namespace

void FigureMotion::Move(Engine::Node& node, Engine::Vector3 position, Engine::Vector3 scale,
                        float seconds, bool shake, std::function<void()> arrived) {
    // Keeps one entry per node, as two would fight over its position. The replaced move's callback
    // is dropped, and the new one starts from wherever the node is now.
    Stop(node);
    moves_.push_back(Entry{&node, node.Position(), position, node.LocalScale(), scale, seconds,
                           0.0f, shake, std::move(arrived)});
}

void FigureMotion::Stop(const Engine::Node& node) {
    std::erase_if(moves_, [&](const Entry& e) { return e.node == &node; });
}

void FigureMotion::Finish() {
    // Taken out of the member first, so a callback may start or stop moves without disturbing this
    // loop.
    auto moves = std::move(moves_);
    moves_.clear();
    for (Entry& entry : moves) {
        entry.elapsed = entry.seconds + (entry.shake ? ShakeSeconds : 0.0f);
        Apply(entry);
        if (entry.arrived)
            entry.arrived();
    }
}

bool FigureMotion::Moving(const Engine::Node& node) const {
    return std::any_of(moves_.begin(), moves_.end(),
                       [&](const Entry& e) { return e.node == &node; });
}

bool FigureMotion::Apply(Entry& entry) {
    // A move of zero seconds counts as complete at once, which also avoids the division by zero.
    const float t = entry.seconds > 0.0f ? std::min(1.0f, entry.elapsed / entry.seconds) : 1.0f;
    const float k = EaseOut(t);
    Engine::Vector3 at = Lerp(entry.from, entry.to, k);
    bool done = t >= 1.0f;
    if (entry.shake && done) {
        const float s = (entry.elapsed - entry.seconds) / ShakeSeconds;
        done = s >= 1.0f;
        // The swing fades as s runs from 0 to 1: at s = 0.25 the sine is -1 and the offset 0.12 x
        // 0.75 to the left, 0.09 units.
        if (!done)
            at.x += ShakeAmplitude * (1.0f - s) *
                    std::sin(2.0f * std::numbers::pi_v<float> * ShakeSwings * s);
    }
    // The end exactly where the logic put it.
    entry.node->SetPosition(done ? entry.to : at);
    entry.node->SetLocalScale(done ? entry.toScale : Lerp(entry.fromScale, entry.toScale, k));
    return done;
}

void FigureMotion::Update() {
    if (moves_.empty())
        return;
    const float dt = GetTime().DeltaTime();
    // Callbacks wait until the loop is over, because one that calls Move or Stop would change
    // moves_ and invalidate the iterator.
    std::vector<std::function<void()>> ends;
    for (auto it = moves_.begin(); it != moves_.end();) {
        it->elapsed += dt;
        if (Apply(*it)) {
            ends.push_back(std::move(it->arrived));
            it = moves_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& end : ends)
        if (end)
            end();
}

} // namespace Vantor::Quiltor
