#include "LevelTool.h"
#include "RenderCommand.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Drawing takes options of its own, so it is dispatched before the tool's parser.
    if (Vantor::Quiltor::LevelTool::IsRenderCommand(arguments))
        return Vantor::Quiltor::LevelTool::RenderCommand(arguments, std::cout, std::cerr,
                                                         QUILTOR_ASSETS_DIR);
    return Vantor::Quiltor::LevelTool::Run(arguments, std::cout, std::cerr, QUILTOR_ASSETS_DIR);
}
