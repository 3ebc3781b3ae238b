#pragma once

#include <string>

namespace Vantor::Quiltor {

// "hh:mm:ss" of a time in seconds: rounded half away from zero to whole
// milliseconds first, hours modulo a day (whole days are not shown).
std::string FormatDuration(float seconds);

} // namespace Vantor::Quiltor
