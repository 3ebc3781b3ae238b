/*
 * Checks the project's real sources against the order on its architecture page, then tries the
 * checker itself on small trees and hand-written blocks. Tree writes files into a temporary folder
 * and runs CheckIncludes over them with the project's order, so those cases depend on the folder
 * names the page declares. OrderOf wraps a block in its fences to test the parser alone.
 */
#include "layering/IncludeLayers.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

LayerOrder ProjectOrder() {
    std::ifstream page(std::string(QUILTOR_SOURCE_DIR) + "/docs/ARCHITECTURE.md");
    if (!page)
        throw std::runtime_error("cannot read docs/ARCHITECTURE.md");
    return ReadLayerOrder(page);
}

LayerOrder OrderOf(const std::string& block) {
    std::istringstream page("```layers\n" + block + "```\n");
    return ReadLayerOrder(page);
}

// A little source tree with the project's own layer order.
class Tree {
public:
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder_ / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Faults reads it.
        std::ofstream(folder_ / path) << text;
    }
    std::vector<std::string> Faults() const { return CheckIncludes(folder_.Path(), order_); }

private:
    TempFolder folder_{"quiltor-layers"};
    LayerOrder order_ = ProjectOrder();
};

// One fault to a line, for the failure messages.
std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += fault + "\n";
    return text;
}

} // namespace

TEST(Layers, SourcesFollowTheOrderOfTheArchitecturePage) {
    const std::vector<std::string> faults = CheckIncludes(QUILTOR_SOURCE_DIR, ProjectOrder());
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(Layers, SdlOutsideTheEngineIsNamedWithFileAndLine) {
    struct Case {
        const char* file;
        const char* include;
    };
    const Case cases[] = {
        {"src/model/A.h", "#include <SDL.h>"},
        {"src/model/B.h", "#include <SDL2/SDL.h>"},
        {"src/play/C.cpp", "#include \"SDL_ttf.h\""},
        {"src/view/D.cpp", "#  include <SDL2/SDL_mixer.h>"},
        {"src/engine/math/E.h", "#include<SDL_image.h>"}, // the engine's SDL-free part
        {"app/F.cpp", "#include <sdl2/sdl.h>"},
    };
    for (const Case& c : cases) {
        Tree tree;
        tree.Write(c.file, std::string("#pragma once\n\n") + c.include + "\n");
        const auto faults = tree.Faults();
        // An assertion, not an expectation, because faults[0] is read next.
        ASSERT_EQ(faults.size(), 1u) << c.include << "\n" << Lines(faults);
        EXPECT_EQ(faults[0].rfind(std::string(c.file) + ":3: includes ", 0), 0u) << faults[0];
        EXPECT_NE(faults[0].find("SDL stays inside"), std::string::npos) << faults[0];
    }

    Tree engine;
    // Two SDL includes from a folder of the sdl set, then one in a comment and a system header
    // that resolves to no project file: none may be reported.
    engine.Write("src/engine/render/G.cpp", "#include <SDL.h>\n#include \"SDL_ttf.h\"\n");
    engine.Write("src/model/H.h", "// #include <SDL.h> is a comment\n#include <string>\n");
    EXPECT_TRUE(engine.Faults().empty()) << Lines(engine.Faults());
}

TEST(Layers, IncludesAgainstTheOrderAreNamed) {
    Tree tree;
    // The included headers have to exist, since an include that resolves to no file is passed
    // over.
    tree.Write("src/play/Game.h", "#pragma once\n");
    tree.Write("src/frontend/Map.h", "#pragma once\n");
    tree.Write("src/engine/render/Camera.h", "#pragma once\n");
    tree.Write("src/scenes/Program.h", "#pragma once\n");
    // Downward is fine, in any spelling that reaches a project file.
    tree.Write("src/scenes/Program.cpp",
               "#include \"scenes/Program.h\"\n#include \"Program.h\"\n#include <play/Game.h>\n");
    tree.Write("src/view/Up.cpp",
               "#include \"engine/render/Camera.h\"\n\n#include \"play/Game.h\"\n");
    // Found only relative to the including file, which tests the lookup beside it.
    tree.Write("src/view/Beside.cpp", "#include \"../frontend/Map.h\"\n");
    tree.Write("src/model/Screen.h", "#include \"engine/render/Camera.h\"\n");
    tree.Write("src/gadgets/Thing.h", "#pragma once\n");

    // Comparing the whole list also proves that the downward includes of Program.cpp raise
    // nothing. The faults come sorted by path, so gadgets leads although it was written last.
    EXPECT_EQ(tree.Faults(),
              (std::vector<std::string>{
                  "src/gadgets/Thing.h: its folder is not in the layer order",
                  "src/model/Screen.h:1: includes \"engine/render/Camera.h\": the pure core "
                  "stays out of engine/render",
                  "src/view/Beside.cpp:1: includes \"../frontend/Map.h\": view may not include "
                  "frontend, which it does not stand on",
                  "src/view/Up.cpp:3: includes \"play/Game.h\": view may not include play, "
                  "which the layer order puts above it",
              }));
}

TEST(Layers, TheOrderItselfMustReadAndHaveNoCycle) {
    // The remark after '#' must be cut off, or its words would be read as folders. c reaches a
    // only by way of b.
    const LayerOrder order = OrderOf("a:\nb: a   # b stands on a\nc: b\n");
    EXPECT_TRUE(order.Reaches("c", "a"));
    EXPECT_FALSE(order.Reaches("a", "c"));

    const struct {
        const char* block;
        const char* message;
    } broken[] = {
        {"a: b\nb: c\nc: a\n", "the layer order has a cycle: a -> b -> c -> a"},
        {"a: z\n", "layer order line 2: unknown folder z"},
        {"a:\nsdl = a q\n", "layer order line 3: unknown folder q"},
        {"a:\na:\n", "layer order line 3: a is listed twice"},
        {"a b\n", "layer order line 2: wants \"folder: folders below\" or \"set = folders\""},
    };
    for (const auto& b : broken) {
        try {
            OrderOf(b.block);
            ADD_FAILURE() << "accepted: " << b.block;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), b.message);
        }
    }
    // A page without the block is an error, not an empty order.
    std::istringstream none("# no block here\n");
    EXPECT_THROW(ReadLayerOrder(none), std::runtime_error);
}
