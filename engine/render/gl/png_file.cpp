// PNG files through libpng's simplified API, which does the row and format work for us.
#include <png.h>

#include <cstring>

#include "engine/render/gl/png_file.h"

namespace engine {

Status write_png(const std::filesystem::path& file, const RgbaImage& image) {
    // libpng is given no buffer length, so the size has to match exactly or it could read past the
    // end; the cast comes first to keep the product from overflowing int.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return Status::error("cannot write \"" + file.string() + "\": the image is empty");
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        return Status::error("cannot write \"" + file.string() + "\": " + png.message);
    }
    return Status::ok();
}

// If the file cannot be opened, image is left as it was; a failure while decoding leaves it with
// the new size and incomplete pixels.
Status read_png(const std::filesystem::path& file, RgbaImage& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        return Status::error("cannot read \"" + file.string() + "\": " + png.message);
    }
    // The format is set between the two read calls: it makes libpng convert grey or palette files
    // alike to 8-bit RGBA, and PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return Status::error("cannot read \"" + file.string() + "\": " + png.message);
    }
    return Status::ok();
}

}  // namespace engine
