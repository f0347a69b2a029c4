// PNG files for screenshots and the checks that look at them; libpng stays inside png_file.cpp.
#pragma once

#include <filesystem>

#include "engine/core/status.h"
#include "engine/render/gl/rgba_image.h"

namespace engine {

Status write_png(const std::filesystem::path& file, const RgbaImage& image);
Status read_png(const std::filesystem::path& file, RgbaImage& image);

}  // namespace engine
