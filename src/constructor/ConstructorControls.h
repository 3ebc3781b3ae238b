#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "levels/GameMode.h"
#include "levels/LevelCell.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

class GameBoardConstructor;
class Level;

// The author's controls around the constructor: grid kind, size, painting
// mode, figure number and colours, name, seed, rebuild, save and load, level
// codes to the clipboard and from it, each on a button or a key. The labels show the settings; the
// status line says what the last action did, or what keeps a level from being saved. The back key
// and the window's close button quit, asking first when painting would be lost.
class ConstructorControls : public Engine::Component {
public:
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 15;
    static constexpr int MaxFigureIndex = 8;
    // Code points of a level name.
    static constexpr std::size_t MaxNameLength = 40;

    // What the controls show and recolour; all optional.
    struct Labels {
        Engine::Text* status = nullptr;
        Engine::Text* name = nullptr;
        Engine::Text* size = nullptr;
        Engine::Text* figure = nullptr;
        Engine::Image* figureSwatch = nullptr;
        Engine::Image* backgroundSwatch = nullptr;
        Engine::Image* winFillSwatch = nullptr;
        // Faces of the grid-kind buttons (Square, Hexagon, Triangle) and the
        // mode buttons (normal, active, wall); the chosen one is lit.
        std::vector<Engine::Image*> kindFaces;
        std::vector<Engine::Image*> modeFaces;
    };

    // `file` is where Save writes and Load reads; empty: a file named after
    // the level in the constructor's Folder. An existing file is loaded at start.
    ConstructorControls(GameBoardConstructor& constructor, std::filesystem::path file);

    void SetLabels(Labels labels) { labels_ = std::move(labels); }
    void SetDebugLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    void SetGridKind(GameMode mode);
    void NextGridKind();
    // Clamped to 1..15 on each side; takes effect at the next rebuild.
    void ChangeSize(int dx, int dy);
    void SetPaintMode(ConstructorMode mode);
    // Clamped to 0..8.
    void SetFigureIndex(int index);
    void StepFigureIndex(int delta);
    // Gives the current figure this colour (the figure list grows as needed).
    void SetFigureColor(Engine::Color color);
    void NextFigureColor();
    void NextBackground();
    void NextWinFill();
    void ChangeSeed(int delta);
    // A rebuild or a load that would drop painting not yet saved asks first:
    // the same action again, with the painting unchanged, goes ahead.
    void Rebuild();
    // Checks the painting and writes it; returns whether it was written.
    bool Save();
    // Whether the file was loaded.
    bool Load();
    // The painting's level code onto the clipboard, after the solver's check.
    bool CopyCode();
    // The level of a code on the clipboard, asking first like a load.
    bool PasteCode();
    // The code of the level last saved or copied; empty before.
    const std::string& LastCode() const { return code_; }
    void SetEditingName(bool editing);
    bool EditingName() const { return editingName_; }

    std::filesystem::path File() const;
    std::int32_t Seed() const { return seed_; }
    const std::string& Status() const { return status_; }
    // The key help shown at the bottom of the scene.
    static std::string HelpText();

protected:
    void Start() override;
    void Update() override;

private:
    void HandleKey(const std::string& key);
    void HandleNameKey(const std::string& key);
    void TypeName(const std::string& text);
    void SetStatus(std::string line);
    // Warns about what the solver finds, puts the code on the clipboard and
    // returns the status line that says so.
    std::string ShareCode(const Level& level);
    void ShowBackground();
    void Refresh();
    // Remembers the painting as one that a file or a blank board holds.
    void Keep();
    // False, with the question on the status line, when `action` would drop
    // painting that is not kept and was not asked about yet.
    bool MayDropPainting(const std::string& againKey, const std::string& action);

    GameBoardConstructor& constructor_;
    std::filesystem::path file_;
    Labels labels_;
    std::function<void(const std::string&)> log_;
    std::int32_t seed_ = 0;
    bool editingName_ = false;
    std::string status_;
    std::vector<LevelCell> kept_;
    // The painting and the action last asked about.
    std::vector<LevelCell> asked_;
    std::string askedAction_;
    std::string code_;
};

} // namespace Vantor::Quiltor
