/*
 * Covers scripts of input from both ends: parsing text into commands, playing them into an Input
 * frame by frame, and recording live input as text that can be played again. Within a frame the
 * order is fixed: feed the input, read or record its state, then call EndFrame, which drops what
 * lasts a single frame, such as button edges and entered text. The states gathered that way are
 * compared with worked-out values, or those of a replay with those of the live run.
 */
#include "engine/host/InputScript.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Engine;
using Kind = InputCommand::Kind;

namespace {

// Returns the message of the error that parsing raises. The name play.txt is passed in so that it
// shows up in front of the line number, and text that parses gives "(accepted)", which matches no
// expected message and so fails the comparison.
std::string ParseError(const std::string& text) {
    try {
        InputScript::Parse(text, "play.txt");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(accepted)";
}

// What the player fed in one frame.
struct FrameState {
    Vector2 position;
    // down and up are edges, true in one frame; held is the state after them, so it is already
    // false in the frame of a release. The brace lists that fill this struct go by field order.
    bool down, held, up, back;
    std::vector<std::string> keys, screenshots;
};

std::vector<FrameState> Play(const InputScript& script) {
    InputScriptPlayer player(script);
    Input input;
    std::vector<FrameState> frames;
    // BeginFrame feeds one frame and returns false when none is left. The state has to be read
    // before EndFrame, which clears the edges and keys.
    while (player.BeginFrame(input)) {
        frames.push_back({input.MousePosition().XY(), input.GetMouseButtonDown(0),
                          input.GetMouseButton(0), input.GetMouseButtonUp(0),
                          input.GetBackKeyDown(), input.KeysDown(), player.Screenshots()});
        input.EndFrame();
    }
    EXPECT_TRUE(player.Finished());
    EXPECT_EQ(player.FramesPlayed(), static_cast<int>(frames.size()));
    return frames;
}

} // namespace

TEST(InputScript, ParsesEveryCommandAndSkipsComments) {
    const InputScript script = InputScript::Parse("# a drag from the pool\n"
                                                  "frames 3\n"
                                                  "\n"
                                                  "down 540 300.5   # press\n"
                                                  "move 540 1200 10\n"
                                                  "move -5 6\n"
                                                  "up\r\n"
                                                  "back\n"
                                                  "key Left Shift\n"
                                                  "tap 12 34.25\n"
                                                  "text Ux Test: \"\xC3\xA9t\xC3\xA9\"!\n"
                                                  "close\n"
                                                  "screenshot shots/board #1.png\n");
    const auto& c = script.Commands();
    ASSERT_EQ(c.size(), 11u);
    // These three bytes are the UTF-8 byte order mark, which is skipped and not read as part of
    // the first word.
    EXPECT_EQ(InputScript::Parse("\xEF\xBB\xBF"
                                 "up\n")
                  .Commands()
                  .size(),
              1u);
    EXPECT_EQ(c[0], (InputCommand{Kind::Frames, 3, {}, "", 2}));
    EXPECT_EQ(c[1], (InputCommand{Kind::Down, 1, {540, 300.5f}, "", 4}));
    EXPECT_EQ(c[2], (InputCommand{Kind::Move, 10, {540, 1200}, "", 5}));
    // A move without a frame count takes 1 frame.
    EXPECT_EQ(c[3], (InputCommand{Kind::Move, 1, {-5, 6}, "", 6}));
    EXPECT_EQ(c[4].kind, Kind::Up);
    EXPECT_EQ(c[5].kind, Kind::Back);
    EXPECT_EQ(c[6], (InputCommand{Kind::Key, 1, {}, "Left Shift", 9}));
    EXPECT_EQ(c[7], (InputCommand{Kind::Tap, 1, {12, 34.25f}, "", 10}));
    // The text is kept whole, with its quotes, inner spaces and UTF-8 bytes.
    EXPECT_EQ(c[8], (InputCommand{Kind::Text, 1, {}, "Ux Test: \"\xC3\xA9t\xC3\xA9\"!", 11}));
    EXPECT_EQ(c[9].kind, Kind::Close);
    // A # starts a comment even inside a path, so "shots/board #1.png" is cut to "shots/board",
    // without the space before the #. A screenshot takes 0 frames.
    EXPECT_EQ(c[10], (InputCommand{Kind::Screenshot, 0, {}, "shots/board", 13}));
    // Written out and read back, it is the same script.
    const InputScript again = InputScript::Parse(script.ToText());
    // Equal sizes come first, so that the index is valid in both lists. The line field is not
    // compared: comments and blank lines are not commands, so a command may stand on another line
    // in the written text.
    ASSERT_EQ(again.Commands().size(), c.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(again.Commands()[i].kind, c[i].kind);
        EXPECT_EQ(again.Commands()[i].position, c[i].position);
        EXPECT_EQ(again.Commands()[i].frames, c[i].frames);
        EXPECT_EQ(again.Commands()[i].text, c[i].text);
    }
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"jump 1 2", "play.txt:1: unknown command 'jump'"},
        {"frames 2\n\n# note\ndown 10 x", "play.txt:4: bad number 'x' in 'down'"},
        {"frames -1", "play.txt:1: bad number '-1' in 'frames' (a whole number >= 0 is needed)"},
        {"frames 1.5", "play.txt:1: bad number '1.5' in 'frames' (a whole number >= 0 is needed)"},
        {"frames 99999999999",
         "play.txt:1: bad number '99999999999' in 'frames' (a whole number >= 0 is needed)"},
        {"move 1 2 0", "play.txt:1: bad number '0' in 'move' (a whole number >= 1 is needed)"},
        {"down 1e40 2", "play.txt:1: bad number '1e40' in 'down'"},
        {"down nan 2", "play.txt:1: bad number 'nan' in 'down'"},
        {"up\ndown 1", "play.txt:2: 'down' takes X Y, got 1 argument(s)"},
        {"up now", "play.txt:1: 'up' takes no arguments, got 1 argument(s)"},
        {"move 1 2 3 4", "play.txt:1: 'move' takes X Y [FRAMES], got 4 argument(s)"},
        {"key", "play.txt:1: 'key' needs a key name"},
        {"tap 5", "play.txt:1: 'tap' takes X Y, got 1 argument(s)"},
        {"text  ", "play.txt:1: 'text' needs some text"},
        {"close now", "play.txt:1: 'close' takes no arguments, got 1 argument(s)"},
        {"screenshot   ", "play.txt:1: 'screenshot' needs a file path"},
        {"Down 1 2", "play.txt:1: unknown command 'Down'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

TEST(InputScript, LoadsFilesAndNamesThemInErrors) {
    const auto dir = std::filesystem::path(QUILTOR_BINARY_DIR) / "test_input_script";
    std::filesystem::create_directories(dir);
    const auto good = (dir / "good.txt").string();
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // it is read.
    std::ofstream(good) << "down 1 2\nup\n";
    EXPECT_EQ(InputScript::LoadFile(good).Commands().size(), 2u);
    const auto bad = (dir / "bad.txt").string();
    std::ofstream(bad) << "down 1 2\nfly\n";
    EXPECT_EQ(
        [&] {
            // ParseError uses a fixed name, so the file error is caught here. If the file were
            // accepted, the empty string would fail the comparison.
            try {
                InputScript::LoadFile(bad);
            } catch (const std::runtime_error& e) {
                return std::string(e.what());
            }
            return std::string();
        }(),
        bad + ":2: unknown command 'fly'");
    EXPECT_THROW(InputScript::LoadFile((dir / "missing.txt").string()), std::runtime_error);
}

TEST(InputScriptPlayer, FeedsOneFrameAtATimeWithStraightMoves) {
    const auto frames = Play(InputScript::Parse("down 0 0\n"
                                                "move 100 50 4\n"
                                                "screenshot held.png\n"
                                                "frames 2\n"
                                                "up\n"
                                                "back\n"
                                                "key r\n"
                                                "screenshot a.png\n"
                                                "screenshot b.png\n"));
    // 1 for down, 4 for the move, 2 idle and 1 each for up, back and key make 10; the screenshots
    // add none.
    ASSERT_EQ(frames.size(), 10u);
    EXPECT_TRUE(frames[0].down);
    EXPECT_EQ(frames[0].position, Vector2(0, 0));
    // The way from (0, 0) is cut into 4 equal steps of (25, 12.5), the first already taken in the
    // move's first frame. These values are exact in a float, so they can be compared for equality.
    const Vector2 moved[] = {{25, 12.5f}, {50, 25}, {75, 37.5f}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(frames[1 + i].position, moved[i]) << "move frame " << i + 1;
        EXPECT_TRUE(frames[1 + i].held);
        EXPECT_FALSE(frames[1 + i].down);
    }
    // Frame 4 is the last of the move, the one just before the screenshot command; the idle frame
    // after it has none.
    EXPECT_EQ(frames[4].screenshots, (std::vector<std::string>{"held.png"}));
    EXPECT_TRUE(frames[5].screenshots.empty());
    EXPECT_TRUE(frames[7].up);
    // up gives no position, so the pointer stays where the move ended.
    EXPECT_EQ(frames[7].position, Vector2(100, 50));
    EXPECT_FALSE(frames[7].held);
    EXPECT_TRUE(frames[8].back);
    EXPECT_EQ(frames[9].keys, (std::vector<std::string>{"r"}));
    // Two screenshots in a row share the frame before them, in script order.
    EXPECT_EQ(frames[9].screenshots, (std::vector<std::string>{"a.png", "b.png"}));
}

TEST(InputScriptPlayer, ATapPressesAndReleasesWithinOneFrame) {
    InputScriptPlayer player(InputScript::Parse("tap 30 40\ntext \xC3\xA9t\xC3\xA9 !\nclose\n"));
    Input input;
    ASSERT_TRUE(player.BeginFrame(input));
    EXPECT_EQ(input.MousePosition().XY(), Vector2(30, 40));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // The press and release are both over within the frame, so the button is not held. A tap is a
    // press and then a release; the reverse order would count as repressed.
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonTapped(0));
    EXPECT_FALSE(input.GetMouseButtonRepressed(0));
    input.EndFrame();
    ASSERT_TRUE(player.BeginFrame(input));
    EXPECT_EQ(input.TextEntered(), "\xC3\xA9t\xC3\xA9 !");
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    input.EndFrame();
    // Entered text lasts one frame, like the edges: EndFrame empties it.
    EXPECT_EQ(input.TextEntered(), "");
    ASSERT_TRUE(player.BeginFrame(input));
    EXPECT_TRUE(input.GetCloseRequested());
    input.EndFrame();
    EXPECT_FALSE(input.GetCloseRequested());
    // Three commands of one frame each, so a fourth frame is refused.
    EXPECT_FALSE(player.BeginFrame(input));
}

TEST(InputScriptPlayer, AScreenshotFirstGetsAFrameToShow) {
    const auto frames = Play(InputScript::Parse("screenshot start.png\nframes 0\nframes 1\n"));
    // With no frame before it, the screenshot gets one of its own; frames 0 adds none and frames 1
    // adds the second.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].screenshots, (std::vector<std::string>{"start.png"}));
    EXPECT_FALSE(frames[0].down);
    EXPECT_TRUE(Play(InputScript::Parse("# nothing\nframes 0\n")).empty());
}

TEST(InputScriptRecorder, RecordsWhatReplaysTheSameFrames) {
    // A press, a drag over three frames, a release, idle frames, a back press and a key.
    Input live;
    InputScriptRecorder recorder;
    std::vector<FrameState> seen;
    // Runs one live frame: feed, record, note the state, end. Recording after EndFrame would miss
    // the edges and keys. The last field stays empty, as live input has no screenshots.
    auto frame = [&](auto feed) {
        feed();
        recorder.RecordFrame(live);
        seen.push_back({live.MousePosition().XY(),
                        live.GetMouseButtonDown(0),
                        live.GetMouseButton(0),
                        live.GetMouseButtonUp(0),
                        live.GetBackKeyDown(),
                        live.KeysDown(),
                        {}});
        live.EndFrame();
    };
    frame([] {});
    frame([&] {
        live.SetMousePosition({10, 20});
        live.PressMouseButton(0);
    });
    for (float x : {30.0f, 50.5f, 70.0f})
        frame([&] { live.SetMousePosition({x, 20}); });
    frame([&] { live.ReleaseMouseButton(0); });
    frame([] {});
    frame([] {});
    frame([&] { live.PressBack(); });
    frame([&] { live.PressKey("R"); });
    frame([] {});

    const std::string text = recorder.Text();
    // Idle frames in a row are merged, so the two after the release become "frames 2", and the
    // idle one at the end is written too. The drag keeps a line for each frame, since its steps
    // are not even. In all that is 1 + 1 + 3 + 1 + 2 + 1 + 1 + 1 = 11 frames, as many as were fed.
    EXPECT_EQ(text, "frames 1\ndown 10 20\nmove 30 20\nmove 50.5 20\nmove 70 20\nup\nframes 2\n"
                    "back\nkey R\nframes 1\n");
    const auto replayed = Play(InputScript::Parse(text));
    ASSERT_EQ(replayed.size(), seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(replayed[i].down, seen[i].down) << "frame " << i;
        EXPECT_EQ(replayed[i].held, seen[i].held) << "frame " << i;
        EXPECT_EQ(replayed[i].up, seen[i].up) << "frame " << i;
        EXPECT_EQ(replayed[i].back, seen[i].back) << "frame " << i;
        EXPECT_EQ(replayed[i].keys, seen[i].keys) << "frame " << i;
        // The position is checked only while the button is held or let go; for the other frames
        // this test makes no claim about it.
        if (seen[i].held || seen[i].up) {
            EXPECT_EQ(replayed[i].position, seen[i].position) << "frame " << i;
        }
    }
}

// Both edges of the button in one frame are written as what they were: a quick
// click as one "tap", a release and a new press as "up" then "down".
TEST(InputScriptRecorder, BothEdgesInOneFrameKeepTheirOrder) {
    Input live;
    InputScriptRecorder recorder;
    auto frame = [&](auto feed) {
        feed();
        recorder.RecordFrame(live);
        live.EndFrame();
    };
    frame([&] {
        live.SetMousePosition({10, 20});
        live.PressMouseButton(0);
        live.ReleaseMouseButton(0);
    });
    frame([&] {
        live.SetMousePosition({15, 20});
        live.PressMouseButton(0);
    });
    frame([&] {
        // The release belongs to the press at (15, 20) and the new press to (40, 50), so the order
        // of these three calls is what the recorder has to keep.
        live.ReleaseMouseButton(0);
        live.SetMousePosition({40, 50});
        live.PressMouseButton(0);
    });
    frame([&] { live.ReleaseMouseButton(0); });
    frame([&] {
        // Two pieces entered in one frame are joined into a single text line.
        live.EnterText("Ux ");
        live.EnterText("Test!");
    });
    frame([&] { live.RequestClose(); });
    const std::string text = recorder.Text();
    // Six live frames give seven commands of one frame each: the release and new press of the
    // third frame are written as up and down, so a replay spreads them over two frames.
    EXPECT_EQ(text, "tap 10 20\ndown 15 20\nup\ndown 40 50\nup\ntext Ux Test!\nclose\n");

    // Replayed, the quick click is one frame again.
    InputScriptPlayer player(InputScript::Parse(text));
    Input input;
    ASSERT_TRUE(player.BeginFrame(input));
    EXPECT_TRUE(input.GetMouseButtonTapped(0));
    EXPECT_EQ(input.MousePosition().XY(), Vector2(10, 20));
}
