#pragma once

#include "levels/Level.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Vantor::Quiltor::LevelTool {

// Whether the command of a command line (the first word that is not
// "--assets DIR") is "render".
bool IsRenderCommand(const std::vector<std::string>& arguments);

// `render ID | --generated N | --file FILE --out PNG [--size WxH]`, with
// `--assets DIR` anywhere: draws the level's built board with every figure
// lying on the cells it was cut from into a PNG. Returns the exit status of
// the level tool (1 a level that cannot be built or a picture that cannot be
// written, 2 a bad command line, told on `err`).
int RenderCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::filesystem::path& defaultAssets);

// The drawing itself, headless, at width x height pixels.
void RenderLevel(const Level& level, int width, int height, const std::filesystem::path& png);

} // namespace Vantor::Quiltor::LevelTool
