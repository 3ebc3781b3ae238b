#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "input/InputHandler.h"
#include "model/ICell.h"
#include "model/IFigureElement.h"
#include "model/IFigureSprite.h"
#include "model/IGameBoard.h"
#include "play/HintButton.h"
#include "solver/BoardSolver.h"
#include "support/PlaySceneRig.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace Vantor::Quiltor::Testing {

// The play scene on a 540 x 960 screen, with the hint button and the moves
// of the hint and rotation tests.
struct ScenePlayer : PlaySceneRig {
    HintButton* hint = nullptr;
    Engine::Button* hintButton = nullptr;

    explicit ScenePlayer(int levelId, Engine::IPreferences* ownStore = nullptr)
        : PlaySceneRig(levelId, 540, 960, false, ownStore) {
        hint = app.GetSceneManager().FindComponent<HintButton>();
        Engine::Node* node = app.GetSceneManager().ActiveScene()->FindNode("Hint button");
        hintButton = node ? node->GetComponent<Engine::Button>() : nullptr;
    }

    void Tap(const Engine::Button& button) {
        Run("down " + Point(Centre(button)) + "\nup\nframes 1\n");
    }

    // Presses the rotation buttons, then carries the figure from its slot.
    void Place(int figureIndex, int rotations, Position anchor) {
        for (int i = 0; i < std::abs(rotations); ++i)
            Tap(rotations > 0 ? *parts->rotateLeftButton : *parts->rotateRightButton);
        const Engine::Vector2 from = SlotCentre(figureIndex);
        const Engine::Vector2 to = ReleasePointFor(figureIndex, anchor);
        Run("down " + Point(from) + "\nmove " + Point(from + Engine::Vector2{0.0f, 70.0f}) +
            " 1\nmove " + Point(to) + " 10\nframes 2\nup\nframes 1\n");
    }
    // Selects the figure, turns it and carries it where the placement says.
    void Play(const FigurePlacement& p) {
        Select(p.FigureIndex);
        Place(p.FigureIndex, p.Rotations, p.Anchor);
    }
    // Taps a slot to select it, as a player picks a figure before turning it.
    void Select(int figureIndex) {
        Run("down " + Point(SlotCentre(figureIndex)) + "\nup\nframes 1\n");
    }

    std::optional<Solution> SolutionFromHere() const {
        return BoardSolver(Board(), Pool().FigurePoolElements(), parts->game->Level()->GameMode)
            .Solve();
    }
    int StoredGrade(int levelId) const {
        return store.GetInt(LevelsList::LevelResultKey(levelId), 0);
    }
};

} // namespace Vantor::Quiltor::Testing
