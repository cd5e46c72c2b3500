/*
 * Reads and writes whole PNG images through libpng's simplified interface, which reports failure
 * by its return value and image.message instead of a long jump. Both directions use tightly packed
 * 8-bit RGBA.
 */
#include "engine/desktop/Png.h"

#include <png.h>

#include "engine/core/Log.h"

namespace engine::desktop {

bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
    // libpng gets only a pointer, so the size must match exactly: 2x2 needs 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Errorf("desktop: no pixels to write to {}", path);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        Log::Errorf("desktop: cannot write {} ({})", path, image.message);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int32_t& width, int32_t& height, std::vector<uint8_t>& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Errorf("desktop: {} is not a PNG ({})", path, image.message);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer from the format.
    image.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        Log::Errorf("desktop: cannot read {} ({})", path, image.message);
        // Releases what the begin call allocated. On this path the pixels are emptied, and width
        // and height keep the caller's values.
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    width = static_cast<int32_t>(image.width);
    height = static_cast<int32_t>(image.height);
    return true;
}

}  // namespace engine::desktop
