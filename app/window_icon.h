// The game's icon, drawn in code: the window shows it and the build writes it out as the desktop's
// icon files in every size, so there is no picture to keep in step with the program.
#pragma once

#include <cstdint>
#include <vector>

namespace app {

// size x size pixels, RGBA, 8 bits each, rows top first; transparent outside the rounded square.
std::vector<std::uint8_t> draw_window_icon(int size);

}  // namespace app
