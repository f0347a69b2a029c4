/*
 * Picks the first font file that exists, from the environment's choice and then a fixed list in
 * order of preference; an empty path tells the caller to fall back.
 */
#include "engine/ui/imgui/interface_font.h"

#include <array>
#include <cstdlib>
#include <system_error>

namespace engine {

std::filesystem::path find_interface_font() {
    // CONVOY_FONT first, so a player or a test can choose; then fonts-dejavu-core's files.
    if (const char* chosen = std::getenv("CONVOY_FONT"); chosen && *chosen) {
        // With an error code, a path that cannot be examined counts as missing instead of
        // throwing.
        std::error_code ec;
        // A choice that is not a regular file falls through to the list.
        if (std::filesystem::is_regular_file(chosen, ec)) return chosen;
    }
    constexpr std::array kCandidates = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    };
    for (const char* file : kCandidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace engine
