// Input script text: the parser, its text form read back, and the player
// feeding an Input frame by frame.
#include "engine/host/InputScript.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz_input_script: %s\n", what);
    std::abort();
}

// A script may ask for any number of frames; playing them all is its right,
// so the harness plays only the first ones.
constexpr int FramesPlayed = 5000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::InputScript script;
    try {
        script = Engine::InputScript::Parse(text, "fuzz.txt");
    } catch (const std::runtime_error& error) {
        if (std::string_view(error.what()).find('\n') != std::string_view::npos)
            Broken("a fault takes more than one line");
        return 0;
    }

    const Engine::InputScript again = Engine::InputScript::Parse(script.ToText(), "again.txt");
    if (again.Commands().size() != script.Commands().size())
        Broken("the text form reads back with another number of commands");
    for (std::size_t i = 0; i < again.Commands().size(); ++i) {
        auto expected = script.Commands()[i];
        expected.line = static_cast<int>(i) + 1;
        if (!(again.Commands()[i] == expected))
            Broken("the text form reads back as another command");
    }

    Engine::Input input;
    input.SetScreenSize(540, 960);
    Engine::InputScriptPlayer player(std::move(script));
    for (int frame = 0; frame < FramesPlayed && player.BeginFrame(input); ++frame) {
        const Engine::Vector3 at = input.MousePosition();
        if (!std::isfinite(at.x) || !std::isfinite(at.y))
            Broken("the pointer left the finite numbers");
        input.EndFrame();
    }
    return 0;
}
