#include "LevelTool.h"

#include <iostream>

int main(int argc, char* argv[]) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Vantor::Quiltor::LevelTool::Run(arguments, std::cout, std::cerr, QUILTOR_ASSETS_DIR);
}
