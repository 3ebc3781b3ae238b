/*
 * Converts input commands between four forms: script text, a command list, live input and recorded
 * input. Parse cuts the text into lines and checks each through a LineParser, which reports a
 * fault by throwing with source and line. The player walks the list with a cursor and a count of
 * frames left, so BeginFrame must be called once before each frame. The recorder goes the other
 * way, building a list from the edges Input reports, which ToText can write out for Parse to read.
 */
#include "engine/host/InputScript.h"

#include "engine/io/BoundedFile.h"

#include "engine/input/Input.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Engine {

namespace {

// The cast matters because isspace is undefined for negative values, which UTF-8 bytes become
// where char is signed.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Only narrows the view, so the result still points into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// A '#' at the start of a line or after whitespace starts a comment.
std::string_view StripComment(std::string_view line) {
    // For "screenshot a#1.png # note" the first '#' follows a letter and stays; the second follows
    // a space and cuts the line there.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1])))
            return line.substr(0, i);
    return line;
}

// Text with at least one non-space character yields at least one word, which Parse relies on when
// it takes words[0].
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i]))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && !IsSpace(s[i]))
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Checks the arguments of one line. It holds views, so it must not outlive the text and source
// name; Parse makes a fresh one for each command line.
class LineParser {
public:
    LineParser(std::string_view source, int line, std::string_view command)
        : source_(source), line_(line), command_(command) {}

    [[noreturn]] void Fail(const std::string& fault) const {
        std::ostringstream out;
        out << source_ << ':' << line_ << ": " << fault;
        throw std::runtime_error(out.str());
    }
    void Count(const std::vector<std::string_view>& words, std::size_t min, std::size_t max,
               const char* usage) const {
        // The command itself is words[0], hence the minus 1; an empty list would wrap the unsigned
        // size. "tap 10" counts as one argument and fails the minimum of 2.
        if (words.size() - 1 < min || words.size() - 1 > max)
            Fail("'" + std::string(command_) + "' takes " + usage + ", got " +
                 std::to_string(words.size() - 1) + " argument(s)");
    }
    float Coordinate(std::string_view word) const {
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character it can't use, so the end is compared too: "12px"
        // is refused. It also accepts "inf" and "nan", which isfinite keeps out.
        if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
            Fail("bad number '" + std::string(word) + "' in '" + std::string(command_) + "'");
        return value;
    }
    int Integer(std::string_view word, int min) const {
        int value = 0;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A number too large for int sets ec and is refused like any malformed one.
        if (ec != std::errc() || end != word.data() + word.size() || value < min)
            Fail("bad number '" + std::string(word) + "' in '" + std::string(command_) +
                 "' (a whole number >= " + std::to_string(min) + " is needed)");
        return value;
    }

private:
    std::string_view source_;
    int line_;
    std::string_view command_;
};

// What follows the command word, for commands whose argument may contain spaces.
std::string_view Rest(std::string_view content, std::string_view command) {
    // The content is already trimmed and starts with the command, so the search hits at 0. Spacing
    // inside the argument survives: "text a  b" gives "a  b".
    const std::size_t at = content.find(command);
    return Trim(content.substr(at + command.size()));
}

std::string Number(float value) {
    // Without a precision, to_chars writes the shortest form that reads back as the same float, so
    // coordinates survive a trip through text.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

} // namespace

InputScript InputScript::Parse(std::string_view text, std::string_view sourceName) {
    std::vector<InputCommand> commands;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") // a UTF-8 mark some editors write
        text.remove_prefix(3);
    int lineNumber = 0;
    std::size_t pos = 0;
    // The end position counts as a line start, so a last line without a newline needs no special
    // case; after it pos becomes size + 1 and the loop ends. Trim removes the '\r' of CRLF
    // endings.
    while (pos <= text.size()) {
        const std::size_t eol = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
        pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
        ++lineNumber;
        const std::string_view content = Trim(StripComment(line));
        if (content.empty())
            continue;
        const auto words = Words(content);
        const std::string_view name = words[0];
        LineParser p(sourceName, lineNumber, name);
        InputCommand c;
        c.line = lineNumber;
        if (name == "frames") {
            p.Count(words, 1, 1, "a frame count");
            c.kind = InputCommand::Kind::Frames;
            c.frames = p.Integer(words[1], 0);
        } else if (name == "down" || name == "tap") {
            p.Count(words, 2, 2, "X Y");
            c.kind = name == "down" ? InputCommand::Kind::Down : InputCommand::Kind::Tap;
            c.position = {p.Coordinate(words[1]), p.Coordinate(words[2])};
        } else if (name == "move") {
            p.Count(words, 2, 3, "X Y [FRAMES]");
            c.kind = InputCommand::Kind::Move;
            c.position = {p.Coordinate(words[1]), p.Coordinate(words[2])};
            // Four words are the command, X, Y and FRAMES; with three, the move takes one frame.
            c.frames = words.size() == 4 ? p.Integer(words[3], 1) : 1;
        } else if (name == "up" || name == "back" || name == "close") {
            p.Count(words, 0, 0, "no arguments");
            c.kind = name == "up"     ? InputCommand::Kind::Up
                     : name == "back" ? InputCommand::Kind::Back
                                      : InputCommand::Kind::Close;
        } else if (name == "key" || name == "text" || name == "screenshot") {
            if (words.size() < 2)
                p.Fail("'" + std::string(name) + "' needs " +
                       (name == "key"    ? "a key name"
                        : name == "text" ? "some text"
                                         : "a file path"));
            c.kind = name == "key"    ? InputCommand::Kind::Key
                     : name == "text" ? InputCommand::Kind::Text
                                      : InputCommand::Kind::Screenshot;
            // Zero because a screenshot takes no frame of its own; the player goes by the kind and
            // does not read this number.
            c.frames = name == "screenshot" ? 0 : 1;
            c.text = std::string(Rest(content, name));
        } else {
            p.Fail("unknown command '" + std::string(name) + "'");
        }
        commands.push_back(std::move(c));
    }
    return InputScript(std::move(commands));
}

InputScript InputScript::LoadFile(const std::string& path) {
    std::string text;
    try {
        text = ReadRegularFile(path, MaxFileBytes);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("Input script " + std::string(e.what()));
    }
    // Outside the try, so a parse fault keeps its "source:line" form with the path as source,
    // without the prefix added above.
    return Parse(text, path);
}

std::string InputScript::ToText() const {
    std::string out;
    for (const InputCommand& c : commands_) {
        switch (c.kind) {
        case InputCommand::Kind::Frames:
            out += "frames " + std::to_string(c.frames);
            break;
        case InputCommand::Kind::Down:
        case InputCommand::Kind::Tap:
            out += (c.kind == InputCommand::Kind::Down ? "down " : "tap ") + Number(c.position.x) +
                   " " + Number(c.position.y);
            break;
        case InputCommand::Kind::Move:
            out += "move " + Number(c.position.x) + " " + Number(c.position.y);
            // A count of 1 is left out because Parse fills it in again.
            if (c.frames != 1) {
                // Appended in two steps: GCC 12 warns falsely (-Wrestrict) on " " + string.
                out += ' ';
                out += std::to_string(c.frames);
            }
            break;
        case InputCommand::Kind::Up:
            out += "up";
            break;
        case InputCommand::Kind::Back:
            out += "back";
            break;
        case InputCommand::Kind::Close:
            out += "close";
            break;
        case InputCommand::Kind::Key:
            out += "key " + c.text;
            break;
        case InputCommand::Kind::Text:
            out += "text " + c.text;
            break;
        case InputCommand::Kind::Screenshot:
            out += "screenshot " + c.text;
            break;
        }
        out += '\n';
    }
    return out;
}

// --- player

InputScriptPlayer::InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

// Both tests are needed: the cursor moves past a command when it starts, while a long one may
// still have frames to play.
bool InputScriptPlayer::Finished() const {
    return remaining_ == 0 && next_ >= script_.Commands().size();
}

void InputScriptPlayer::CollectScreenshots() {
    const auto& commands = script_.Commands();
    // Takes a whole run of consecutive screenshots, so several files can be asked of the same
    // frame.
    while (next_ < commands.size() && commands[next_].kind == InputCommand::Kind::Screenshot)
        screenshots_.push_back(commands[next_++].text);
}

bool InputScriptPlayer::BeginFrame(Input& input) {
    screenshots_.clear();
    const auto& commands = script_.Commands();
    // Static because current_ keeps its address after the call returns.
    static const InputCommand idle{};
    if (remaining_ == 0) {
        current_ = nullptr;
        while (next_ < commands.size()) {
            const InputCommand& c = commands[next_];
            // Screenshots behind a played command were already collected with its last frame, so
            // one met here opens the script or follows "frames 0". The cursor stays on it, and
            // CollectScreenshots picks it up at the end of this call.
            if (c.kind == InputCommand::Kind::Screenshot) {
                // Nothing has been drawn for it yet: run one frame without input first.
                current_ = &idle;
                remaining_ = 1;
                break;
            }
            ++next_;
            if (c.kind == InputCommand::Kind::Frames && c.frames == 0)
                continue;
            current_ = &c;
            remaining_ = c.kind == InputCommand::Kind::Frames || c.kind == InputCommand::Kind::Move
                             ? c.frames
                             : 1;
            // The start point is fixed once per command; pointer_ itself changes during a move and
            // would bend the interpolation.
            moveFrom_ = pointer_;
            break;
        }
        if (!current_)
            return false;
    }
    const InputCommand& c = *current_;
    switch (c.kind) {
    case InputCommand::Kind::Frames:
        break;
    case InputCommand::Kind::Down:
        pointer_ = c.position;
        input.SetMousePosition(pointer_);
        input.PressMouseButton(0);
        break;
    case InputCommand::Kind::Move: {
        // Steps run from 1 to c.frames. A 4-frame move from (0, 0) to (100, 40) has remaining_ 4
        // at first, so step 1 gives (25, 10). The last step takes the target itself, free of
        // rounding.
        const int step = c.frames - remaining_ + 1;
        pointer_ =
            step == c.frames
                ? c.position
                : Vector2::LerpUnclamped(moveFrom_, c.position,
                                         static_cast<float>(step) / static_cast<float>(c.frames));
        input.SetMousePosition(pointer_);
        break;
    }
    case InputCommand::Kind::Up:
        input.SetMousePosition(pointer_);
        input.ReleaseMouseButton(0);
        break;
    case InputCommand::Kind::Tap:
        pointer_ = c.position;
        input.SetMousePosition(pointer_);
        input.PressMouseButton(0);
        input.ReleaseMouseButton(0);
        break;
    case InputCommand::Kind::Back:
        input.PressBack();
        break;
    case InputCommand::Kind::Close:
        input.RequestClose();
        break;
    case InputCommand::Kind::Key:
        input.PressKey(c.text);
        break;
    case InputCommand::Kind::Text:
        input.EnterText(c.text);
        break;
    case InputCommand::Kind::Screenshot:
        break;
    }
    --remaining_;
    ++framesPlayed_;
    // Pictures belong to a command's last frame: after "frames 10" a screenshot shows the tenth.
    if (remaining_ == 0)
        CollectScreenshots();
    return true;
}

// --- recorder

void InputScriptRecorder::Idle() {
    if (idle_ > 0) {
        InputCommand c;
        c.kind = InputCommand::Kind::Frames;
        c.frames = idle_;
        commands_.push_back(c);
        idle_ = 0;
    }
}

void InputScriptRecorder::RecordFrame(const Input& input) {
    const std::size_t before = commands_.size();
    auto emit = [&](InputCommand::Kind kind, Vector2 position = {}, std::string text = {}) {
        // Waiting frames are written out only ahead of the frame's first command: five idle frames
        // and then a tap give "frames 5" and "tap".
        if (commands_.size() == before)
            Idle();
        InputCommand c;
        c.kind = kind;
        c.position = position;
        c.text = std::move(text);
        commands_.push_back(std::move(c));
    };
    const Vector2 position = input.MousePosition().XY();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    // Both edges in one frame: their order is told by whether the button is held now.
    if (input.GetMouseButtonRepressed(0))
        emit(InputCommand::Kind::Up);
    // At most one of these is written per frame. Tap and down carry the position themselves, so a
    // pointer that moved and pressed together needs no extra move.
    if (input.GetMouseButtonTapped(0))
        emit(InputCommand::Kind::Tap, position);
    else if (down)
        emit(InputCommand::Kind::Down, position);
    else if (!(position == last_))
        emit(InputCommand::Kind::Move, position);
    last_ = position;
    // With a press in the same frame the release is left to the branches above. A move with a
    // release gives "move" and then "up", which replay over two frames.
    if (up && !down)
        emit(InputCommand::Kind::Up);
    if (input.GetBackKeyDown())
        emit(InputCommand::Kind::Back);
    if (input.GetCloseRequested())
        emit(InputCommand::Kind::Close);
    for (const std::string& key : input.KeysDown())
        emit(InputCommand::Kind::Key, {}, key);
    if (!input.TextEntered().empty())
        emit(InputCommand::Kind::Text, {}, input.TextEntered());
    // A frame that produced no command only lengthens the current idle run.
    if (commands_.size() == before)
        ++idle_;
}

InputScript InputScriptRecorder::Script() const {
    // Works on a copy, adding the idle frames still being counted, so recording can go on
    // afterwards without splitting that run.
    std::vector<InputCommand> all = commands_;
    if (idle_ > 0) {
        InputCommand c;
        c.kind = InputCommand::Kind::Frames;
        c.frames = idle_;
        all.push_back(c);
    }
    return InputScript(std::move(all));
}

} // namespace Engine
