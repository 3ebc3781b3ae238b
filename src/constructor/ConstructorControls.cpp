/*
 * Turns keys and typed text into edits of the constructor's board, and moves levels in and out as
 * files and clipboard codes. Update hands each key either to the name editor or to HandleKey,
 * whose actions change the constructor and end in Refresh, directly or through SetStatus, so the
 * labels follow. Actions that would lose the painting first pass MayDropPainting, which compares
 * the cells with the record Keep took last. A file or code that is refused is reported in the log
 * and the status line.
 */
#include "constructor/ConstructorControls.h"

#include "constructor/ConstructorPalette.h"
#include "constructor/GameBoardConstructor.h"
#include "constructor/LevelCheck.h"
#include "constructor/LevelSave.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "levels/GameMode.h"
#include "levels/LevelCode.h"
#include "levels/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <iostream>

namespace Vantor::Quiltor {

namespace {

constexpr Engine::Color Lit{0.27f, 0.68f, 0.49f, 1.0f};
constexpr Engine::Color Unlit{1.0f, 1.0f, 1.0f, 0.93f};

// The entry after `current` in a list of choices; the first when it is none of them.
template <typename List> Engine::Color NextOf(const List& choices, Engine::Color current) {
    // Colours are matched exactly, and the list must not be empty, since front() is the answer for
    // both an unknown colour and the last one.
    const auto at = std::find(choices.begin(), choices.end(), current);
    return at == choices.end() || at + 1 == choices.end() ? choices.front() : *(at + 1);
}

// Status lines break at spaces, since a label breaks only at '\n'; a word
// longer than a line stands alone on its own.
constexpr std::size_t StatusLineLength = 76;

// Places one word at a time, counting the joining space against the width. With width 10, "abcd
// efgh ij" keeps "abcd efgh" (4 + 1 + 4 = 9) and breaks before "ij" (9 + 1 + 2 = 12). The length
// counts bytes, not letters.
std::string WrapWords(const std::string& text, std::size_t width) {
    std::string wrapped;
    std::size_t lineLength = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::size_t end = space == std::string::npos ? text.size() : space;
        const std::size_t word = end - at;
        if (lineLength > 0 && lineLength + 1 + word > width) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped.append(text, at, word);
        lineLength += word;
        at = end + 1;
    }
    return wrapped;
}

// A fault names the file by its whole path; the top bar already shows the
// file, so the status line names it by its file name and keeps room for the fault.
std::string ShortFault(const std::string& fault, const std::filesystem::path& path) {
    const std::string whole = path.string();
    // rfind from position 0 tests only the start of the fault. An empty path would match every
    // fault, so it is ruled out first.
    if (whole.empty() || fault.rfind(whole, 0) != 0)
        return fault;
    return path.filename().string() + fault.substr(whole.size());
}

} // namespace

ConstructorControls::ConstructorControls(GameBoardConstructor& constructor,
                                         std::filesystem::path file)
    : constructor_(constructor), file_(std::move(file)),
      log_([](const std::string& line) { std::cerr << line << '\n'; }) {}

std::string ConstructorControls::HelpText() {
    return "Keys: G grid kind   arrows size   N / A / W normal, active, wall\n"
           "0-8 figure   C figure colour   B background   F win fill   [ ] seed\n"
           "E name   R rebuild   S save   L load   K copy code   Ctrl+V paste code   Esc quit";
}

// A file given at construction wins. Otherwise the path is worked out anew on each call from the
// folder and the name, so renaming the level also changes where Save and Load go.
std::filesystem::path ConstructorControls::File() const {
    if (!file_.empty())
        return file_;
    const std::filesystem::path folder = constructor_.Folder.empty() ? "." : constructor_.Folder;
    return folder / LevelFileName(constructor_.Name);
}

void ConstructorControls::Start() {
    std::error_code ec;
    // The starting cells must be recorded before Load, which asks MayDropPainting; with the record
    // equal to the board it goes ahead without a question.
    Keep();
    if (!file_.empty() && std::filesystem::exists(file_, ec))
        Load();
    // A load has already set a status, whether it worked or failed, and the greeting must not
    // cover it.
    if (status_.empty())
        status_ = "press cells to paint: A active with a figure 1-8 (0 leaves the cell "
                  "to the growth), W wall, N off the board";
    ShowBackground();
    Refresh();
}

void ConstructorControls::Update() {
    const Engine::Input& input = GetInput();
    // Text is taken before the keys, while the flag still has its value from the last frame. The
    // "e" that comes with the E key therefore does not land in the name it opens.
    if (editingName_ && !input.TextEntered().empty())
        TypeName(input.TextEntered());
    // The flag is tested for each key, so keys that follow E or Return in the same frame already
    // go to the right handler.
    for (const std::string& key : input.KeysDown()) {
        if (editingName_)
            HandleNameKey(key);
        else
            HandleKey(key);
    }
    // The back key ends typing first; then it leaves.
    if (input.GetBackKeyDown()) {
        if (editingName_)
            SetEditingName(false);
        else if (MayDropPainting("Esc", "Quit"))
            GetSceneManager().Quit();
    }
    // A close request goes through unless KeepOpen is called. The action is "Quit" as for Esc, so
    // Esc followed by closing the window counts as asking twice.
    if (input.GetCloseRequested() && !MayDropPainting("close the window", "Quit"))
        GetSceneManager().KeepOpen();
}

void ConstructorControls::HandleKey(const std::string& key) {
    // Compares key names without regard to case. The length test comes first and keeps std::equal
    // from reading past the end of `name`.
    const auto is = [&](const char* name) {
        return key.size() == std::char_traits<char>::length(name) &&
               std::equal(key.begin(), key.end(), name, [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) ==
                          std::tolower(static_cast<unsigned char>(b));
               });
    };
    // The digits stop at 8; a 9 matches nothing below and is ignored.
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '8')
        SetFigureIndex(key[0] - '0');
    else if (is("G"))
        NextGridKind();
    else if (is("Left") || is("Right"))
        ChangeSize(is("Left") ? -1 : 1, 0);
    else if (is("Down") || is("Up"))
        ChangeSize(0, is("Down") ? -1 : 1);
    else if (is("N"))
        SetPaintMode(ConstructorMode::normal);
    else if (is("A"))
        SetPaintMode(ConstructorMode::active);
    else if (is("W"))
        SetPaintMode(ConstructorMode::wall);
    else if (is("C"))
        NextFigureColor();
    else if (is("B"))
        NextBackground();
    else if (is("F"))
        NextWinFill();
    else if (is("[") || is("]"))
        ChangeSeed(is("[") ? -1 : 1);
    else if (is("E"))
        SetEditingName(true);
    else if (is("R"))
        Rebuild();
    else if (is("S"))
        Save();
    else if (is("L"))
        Load();
    else if (is("K"))
        CopyCode();
    else if (is("Ctrl+V"))
        PasteCode();
}

// Typed text carries the case and the punctuation; keys only end and erase.
void ConstructorControls::HandleNameKey(const std::string& key) {
    if (key == "Return" || key == "Keypad Enter") {
        SetEditingName(false);
        return;
    }
    // Removes a whole code point, so a letter of several bytes does not leave a broken sequence
    // behind.
    if (key == "Backspace" && !constructor_.Name.empty()) {
        Engine::PopBackCodePoint(constructor_.Name);
        Refresh();
    }
}

void ConstructorControls::TypeName(const std::string& text) {
    std::string& name = constructor_.Name;
    // The length is counted again for each code point as the name grows, so a long entry is cut at
    // MaxNameLength instead of being refused whole.
    Engine::ForEachCodePoint(text, [&](std::string_view codePoint, char32_t value) {
        // Control characters have no place in a name.
        if (value >= 0x20 && value != 0x7F && Engine::CodePointCount(name) < MaxNameLength)
            name += codePoint;
    });
    Refresh();
}

void ConstructorControls::SetGridKind(GameMode mode) {
    // Only the choice is stored here; as the status says, the board takes the new kind with the
    // next rebuild.
    constructor_.SetMode(EffectiveGameMode(mode));
    SetStatus(std::string(GameModeName(mode)) + " grid: R rebuilds the board");
}

void ConstructorControls::NextGridKind() {
    // Steps through the kinds 0, 1, 2 and back: from 2, (2 + 1) % 3 is 0. It relies on the enum
    // values being these three in a row.
    const int next = (static_cast<int>(EffectiveGameMode(constructor_.Mode())) + 1) % 3;
    SetGridKind(static_cast<GameMode>(next));
}

void ConstructorControls::ChangeSize(int dx, int dy) {
    // A step past either limit leaves the size as it is, though the status line is still shown.
    constructor_.SizeX = std::clamp(constructor_.SizeX + dx, MinSize, MaxSize);
    constructor_.SizeY = std::clamp(constructor_.SizeY + dy, MinSize, MaxSize);
    SetStatus("size " + std::to_string(constructor_.SizeX) + " x " +
              std::to_string(constructor_.SizeY) + ": R rebuilds the board");
}

void ConstructorControls::SetPaintMode(ConstructorMode mode) {
    constructor_.SetMode(mode);
    Refresh();
}

void ConstructorControls::SetFigureIndex(int index) {
    // The clamp lets StepFigureIndex pass any sum: one step down from 0 stays at 0, and one up
    // from MaxFigureIndex stays there.
    constructor_.SetFigureIndex(std::clamp(index, 0, MaxFigureIndex));
    Refresh();
}

void ConstructorControls::StepFigureIndex(int delta) {
    SetFigureIndex(constructor_.FigureIndex() + delta);
}

void ConstructorControls::SetFigureColor(Engine::Color color) {
    const int index = constructor_.FigureIndex();
    // Index 0 means no figure, and the entry used below is index - 1, so 0 must not get past this
    // point.
    if (index < 1) {
        SetStatus("choose a figure (1-8) to colour first");
        return;
    }
    std::vector<Engine::Color>& colors = constructor_.FigureColors;
    const std::size_t before = colors.size();
    // Fills the gap up to the chosen figure with palette colours. With 2 entries and figure 5,
    // entries 2, 3 and 4 are added from the same palette places, wrapping at its end, and entry 4
    // then takes the chosen colour.
    while (colors.size() < static_cast<std::size_t>(index))
        colors.push_back(
            ConstructorPalette::Figures[colors.size() % ConstructorPalette::Figures.size()]);
    colors[static_cast<std::size_t>(index - 1)] = color;
    // A longer list moves other figures onto their own entries.
    if (colors.size() != before)
        for (int k = 1; k <= MaxFigureIndex; ++k)
            constructor_.RecolorFigure(k);
    else
        constructor_.RecolorFigure(index);
    Refresh();
}

void ConstructorControls::NextFigureColor() {
    // A figure without a colour counts as clear; if the palette has no such entry, NextOf starts
    // from its first colour.
    const Engine::Color current =
        constructor_.ColorOfFigure(constructor_.FigureIndex()).value_or(Engine::Color::Clear());
    SetFigureColor(NextOf(ConstructorPalette::Figures, current));
}

void ConstructorControls::NextBackground() {
    constructor_.BackgroundColor =
        NextOf(ConstructorPalette::Backgrounds, constructor_.BackgroundColor);
    ShowBackground();
    Refresh();
}

void ConstructorControls::NextWinFill() {
    constructor_.WinFillColor = NextOf(ConstructorPalette::WinFills, constructor_.WinFillColor);
    Refresh();
}

void ConstructorControls::ChangeSeed(int delta) {
    seed_ += delta;
    SetStatus("seed " + std::to_string(seed_));
}

// Call it once the board matches something saved, loaded or blank. It also forgets a pending
// question, so an earlier first press cannot confirm a later loss.
void ConstructorControls::Keep() {
    kept_ = RecordedCells(constructor_);
    asked_.clear();
    askedAction_.clear();
}

// True when nothing would be lost or the same action is asked again over the same cells. Otherwise
// it remembers both and returns false, so painting one more cell or choosing another action asks
// anew. After R, pressing L asks about Load, and only a second L loads.
bool ConstructorControls::MayDropPainting(const std::string& againKey, const std::string& action) {
    std::vector<LevelCell> painting = RecordedCells(constructor_);
    if (painting == kept_ || (action == askedAction_ && painting == asked_))
        return true;
    asked_ = std::move(painting);
    askedAction_ = action;
    SetStatus("the painting is not saved: " + action + " (" + againKey +
              ") again drops it, Save (S) keeps it");
    return false;
}

void ConstructorControls::Rebuild() {
    if (!MayDropPainting("R", "Rebuild"))
        return;
    // Keep has to follow the rebuild: the blank board becomes the record, and a further R passes
    // without a question.
    constructor_.Rebuild();
    Keep();
    ShowBackground();
    SetStatus("blank " + std::to_string(constructor_.SizeX) + " x " +
              std::to_string(constructor_.SizeY) + " board");
}

// Returns whether the file was written. Exceptions from building or writing the level become a
// single fault, so both kinds of failure take the same way out, with the painting still counted as
// unsaved.
bool ConstructorControls::Save() {
    const std::filesystem::path path = File();
    std::vector<std::string> faults;
    try {
        faults = SaveLevel(MakeLevel(constructor_, seed_), path);
    } catch (const std::exception& error) {
        faults = {path.string() + ": " + error.what()};
    }
    if (faults.empty()) {
        Keep();
        SetStatus("saved " + path.string() + "; " + ShareCode(MakeLevel(constructor_, seed_)));
        return true;
    }
    for (const std::string& fault : faults)
        log_(fault);
    // The log gets all faults, the status line the first and a count: three faults read as the
    // first "(and 2 more)".
    SetStatus("not saved: " + ShortFault(faults.front(), path) +
              (faults.size() > 1 ? " (and " + std::to_string(faults.size() - 1) + " more)" : ""));
    return false;
}

bool ConstructorControls::Load() {
    const std::filesystem::path path = File();
    if (!MayDropPainting("L", "Load"))
        return false;
    try {
        const Level level = ReadLevelFile(path);
        // Refused before the rebuild, so the painting on the board is left alone. The path leads
        // the message because ShortFault shortens a fault only when it starts with it.
        if (level.isGenerated)
            throw LevelFileError(path.string() + ": a generated level has no cells to edit");
        constructor_.Rebuild(level);
        // The seed lives here and not in the constructor, so it has to be carried over by hand or
        // the next save would write the old one.
        seed_ = level.Seed;
        Keep();
    } catch (const std::exception& error) {
        log_(error.what());
        SetStatus("not loaded: " + ShortFault(error.what(), path));
        return false;
    }
    ShowBackground();
    SetStatus("loaded " + path.string());
    return true;
}

// Returns the status line without showing it, so Save can put its own words in front. Warnings
// never stop the code from being made.
std::string ConstructorControls::ShareCode(const Level& level) {
    // The author may share a level that cannot be solved, but is told.
    const std::vector<std::string> warnings = SolvabilityWarnings(level);
    for (const std::string& warning : warnings)
        log_("warning: " + warning);
    const std::string code = EncodeLevelCode(level);
    code_ = code;
    // The status line shows just the first 24 letters, so the log is where the whole code can be
    // read if the clipboard refuses it.
    log_("level code: " + code);
    const bool copied = Engine::SetClipboardText(code);
    std::string line = "level code " + (copied ? std::string("copied") : "not copied") + " (" +
                       std::to_string(code.size()) + " letters): " + code.substr(0, 24) + "...";
    if (!warnings.empty())
        line +=
            "; warning: " + warnings.front() +
            (warnings.size() > 1 ? " (and " + std::to_string(warnings.size() - 1) + " more)" : "");
    return line;
}

bool ConstructorControls::CopyCode() {
    const Level level = MakeLevel(constructor_, seed_);
    // The painting is checked as the text of a level file. Faults stop the copy here, before a
    // code is made, while solvability warnings in ShareCode do not.
    const std::vector<std::string> faults = CheckLevel(LevelToJson(level), "the painting");
    if (!faults.empty()) {
        for (const std::string& fault : faults)
            log_(fault);
        SetStatus("no level code: " + faults.front());
        return false;
    }
    SetStatus(ShareCode(level));
    return true;
}

bool ConstructorControls::PasteCode() {
    const std::string text = Engine::ClipboardText();
    // Tested before the question about the painting, so an empty clipboard does not count as a
    // first press.
    if (text.empty()) {
        SetStatus("the clipboard holds no level code");
        return false;
    }
    if (!MayDropPainting("Ctrl+V", "Paste"))
        return false;
    try {
        const Level level = DecodeLevelCode(text);
        if (level.isGenerated)
            throw LevelCodeError("level code: a generated level has no cells to edit");
        // No Keep follows, unlike in Load: the pasted cells are in no file yet, so where they
        // differ from the last record, dropping them asks first.
        constructor_.Rebuild(level);
        seed_ = level.Seed;
    } catch (const std::exception& error) {
        log_(error.what());
        SetStatus(std::string("not pasted: ") + error.what());
        return false;
    }
    ShowBackground();
    SetStatus("pasted the level \"" + constructor_.Name + "\"; S saves it");
    return true;
}

void ConstructorControls::SetEditingName(bool editing) {
    editingName_ = editing;
    // A phone shows its keyboard for the name.
    GetApplication().GetInput().SetTextInputActive(editing);
    // Going through SetStatus also redraws the name label, which shows a "_" at its end while
    // typing.
    SetStatus(editing ? "type the name; Return ends" : "name \"" + constructor_.Name + "\"");
}

void ConstructorControls::SetStatus(std::string line) {
    status_ = std::move(line);
    Refresh();
}

// The view shows the default background; the author sees the one chosen.
void ConstructorControls::ShowBackground() {
    // Without a scene or a main camera this does nothing; the colour stays in the constructor
    // either way.
    if (const Engine::Scene* scene = GetNode().GetScene())
        if (Engine::Camera* camera = Engine::Camera::MainOf(*scene))
            camera->SetBackgroundColor(constructor_.BackgroundColor);
}

// Redraws all labels from the current state, so callers need not know which one changed. Each
// label may be missing and is then skipped.
void ConstructorControls::Refresh() {
    if (labels_.status)
        labels_.status->SetText(WrapWords(status_, StatusLineLength));
    if (labels_.name)
        labels_.name->SetText("Name: " + constructor_.Name + (editingName_ ? "_" : "") +
                              "   seed " + std::to_string(seed_) + "   " +
                              File().filename().string());
    if (labels_.size)
        labels_.size->SetText(std::to_string(constructor_.SizeX) + " x " +
                              std::to_string(constructor_.SizeY));
    const int index = constructor_.FigureIndex();
    if (labels_.figure)
        labels_.figure->SetText(index == 0 ? "none" : std::to_string(index));
    if (labels_.figureSwatch)
        labels_.figureSwatch->SetColor(
            constructor_.ColorOfFigure(index).value_or(Engine::Color::Clear()));
    if (labels_.backgroundSwatch)
        labels_.backgroundSwatch->SetColor(constructor_.BackgroundColor);
    if (labels_.winFillSwatch)
        labels_.winFillSwatch->SetColor(constructor_.WinFillColor);
    // The faces are matched by position, so kindFaces must follow the order of the grid kinds and
    // modeFaces that of ConstructorMode.
    const int kind = static_cast<int>(EffectiveGameMode(constructor_.Mode()));
    for (std::size_t i = 0; i < labels_.kindFaces.size(); ++i)
        if (labels_.kindFaces[i])
            labels_.kindFaces[i]->SetColor(static_cast<int>(i) == kind ? Lit : Unlit);
    const int mode = static_cast<int>(constructor_.PaintMode());
    for (std::size_t i = 0; i < labels_.modeFaces.size(); ++i)
        if (labels_.modeFaces[i])
            labels_.modeFaces[i]->SetColor(static_cast<int>(i) == mode ? Lit : Unlit);
}

} // namespace Vantor::Quiltor
