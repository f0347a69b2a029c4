// Where the interface's font comes from: a bold sans TrueType file from Debian's font packages,
// looked for at run time (the build ships no font). Empty when none is installed.
#pragma once

#include <filesystem>

namespace engine {

std::filesystem::path find_interface_font();

}  // namespace engine
