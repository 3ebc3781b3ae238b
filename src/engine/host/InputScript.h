#pragma once

#include "engine/math/Vector2.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Input;

// One line of an input script.
struct InputCommand {
    enum class Kind { Frames, Down, Move, Up, Back, Key, Screenshot, Tap, Text, Close };
    Kind kind = Kind::Frames;
    int frames = 1;   // Frames: N (>= 0); Move: FRAMES (>= 1); others: 1 or 0
    Vector2 position; // Down, Move, Tap: screen pixels, x right, y up
    std::string text; // Key: key name; Text: the text; Screenshot: path
    int line = 0;     // 1-based line in the source
    bool operator==(const InputCommand&) const = default;
};

// Scripted input, one command per line, '#' starts a comment (at a line start or after
// whitespace), blank lines are skipped:
//   frames N          N frames without input (N >= 0)
//   down X Y          pointer to (X, Y) and button down, one frame
//   move X Y [F]      straight move from the current point to (X, Y) over F frames
//                     (default 1), reaching (X, Y) in the last
//   up                button up where the pointer is, one frame
//   tap X Y           pointer to (X, Y), button down and up again within one frame
//   back              the back key, one frame
//   close             the window's close button, one frame
//   key NAME          a key press by key name (the rest of the line), one frame
//   text TEXT         typed text, UTF-8 (the rest of the line), one frame
//   screenshot PATH   a picture of the frame just run (the rest of the line); first in a
//                     script, after one frame without input
// Coordinates are screen pixels with y up. An unknown command, a bad or missing number or
// extra words is refused with a general error "<source>:<line>: <fault>".
class InputScript {
public:
    InputScript() = default;
    explicit InputScript(std::vector<InputCommand> commands) : commands_(std::move(commands)) {}

    static InputScript Parse(std::string_view text, std::string_view sourceName = "input script");
    // A file that cannot be read is a general error naming it; so is anything but
    // a regular file, and one past MaxFileBytes (hours of recorded input).
    static InputScript LoadFile(const std::string& path);
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;

    const std::vector<InputCommand>& Commands() const { return commands_; }
    // The script in its text format, one command per line.
    std::string ToText() const;

private:
    std::vector<InputCommand> commands_;
};

// Plays a script frame by frame. Before each frame, the host calls BeginFrame (after the
// previous frame ended, so the edges of the last frame are already cleared); after the
// frame is drawn it takes the pictures Screenshots() names.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(InputScript script);

    // Feeds the next frame's input; false when the script has no frame left.
    bool BeginFrame(Input& input);
    // Pictures wanted of the frame last begun.
    const std::vector<std::string>& Screenshots() const { return screenshots_; }
    bool Finished() const;
    // Frames begun so far.
    int FramesPlayed() const { return framesPlayed_; }

private:
    void CollectScreenshots();

    InputScript script_;
    std::size_t next_ = 0; // next command to start
    int remaining_ = 0;    // frames left of the command in progress
    const InputCommand* current_ = nullptr;
    Vector2 moveFrom_;
    Vector2 pointer_;
    std::vector<std::string> screenshots_;
    int framesPlayed_ = 0;
};

// Writes what a host's Input saw, frame by frame, as a script that replays it: idle frames
// become "frames N", pointer moves "move X Y", presses "down X Y" / "up", a press and its
// release in one frame "tap X Y", and so on. A frame with several other events replays
// them on consecutive frames.
class InputScriptRecorder {
public:
    // Once per frame, after the host has fed the frame's input.
    void RecordFrame(const Input& input);
    // Everything recorded so far.
    InputScript Script() const;
    std::string Text() const { return Script().ToText(); }

private:
    void Idle();
    std::vector<InputCommand> commands_;
    int idle_ = 0;
    Vector2 last_;
};

} // namespace Engine
