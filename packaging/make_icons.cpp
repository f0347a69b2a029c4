// Writes the game's icon as the desktop's icon theme wants it: OUT/NxN/apps/convoy.png for each
// size N given, drawn by the same code as the window's icon.
#include <png.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/window_icon.h"

namespace {

bool write_icon(const std::filesystem::path& folder, int size) {
    const std::filesystem::path dir = folder / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    std::error_code ec;
    // The error code is not looked at here: without the folder the write below fails, and that is
    // what gets reported.
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / "convoy.png";
    const std::vector<std::uint8_t> pixels = app::draw_window_icon(size);
    png_image png;
    // libpng's simplified interface expects a zeroed struct with its version set before the call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(size);
    png.height = static_cast<png_uint_32>(size);
    png.format = PNG_FORMAT_RGBA;
    // The first 0 asks for no conversion to 8 bits, the second for rows packed without padding, so
    // pixels must hold size * size * 4 bytes.
    if (png_image_write_to_file(&png, file.c_str(), 0, pixels.data(), 0, nullptr)) return true;
    std::cerr << "make_icons: cannot write " << file << ": " << png.message << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_icons OUT SIZE...\n";
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is no number, so this test refuses words as well as zero and
        // negative sizes.
        if (size <= 0 || size > 1024) {
            std::cerr << "make_icons: bad size \"" << argv[i] << "\"\n";
            return 2;
        }
        // Sizes are written in order, so icons before a bad or failing size stay on disk.
        if (!write_icon(argv[1], size)) return 1;
    }
    return 0;
}
