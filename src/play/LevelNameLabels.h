#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

class Game;
class Level;
class WinPanel;

// Keeps labels showing the name of the level in play (an authored level's own
// name, a generated one's number in the list), and tells the win panel which
// level it will be shown for.
class LevelNameLabels final : public Engine::Component {
public:
    LevelNameLabels(Game& game, std::vector<Engine::Text*> labels, WinPanel* winPanel = nullptr);

protected:
    void Update() override;

private:
    Game& game_;
    std::vector<Engine::Text*> labels_;
    WinPanel* winPanel_;
    // A generated level is made afresh and may reuse the last one's address:
    // the number tells them apart.
    const Level* shown_ = nullptr;
    int shownId_ = 0;
};

// What a label shows for `level`, number `levelId` of the list.
std::string LevelTitle(const Level& level, int levelId);

} // namespace Vantor::Quiltor
