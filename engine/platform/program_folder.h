// Where the running program's file is, so an installed game finds its data beside it wherever the
// package was unpacked. The answer comes from the system through the window backend (sdl/).
#pragma once

#include <filesystem>

namespace engine {

// The folder holding the program's file; empty when the system cannot tell (a platform whose
// data lives inside the application package instead).
std::filesystem::path program_folder();

}  // namespace engine
