#pragma once
// PNG files of RGBA pixels (rows from the top), through libpng: screenshots, and images
// read back by the tests and tools.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::desktop {

// False (logged) when the file cannot be written.
bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);
// Any PNG as 8-bit RGBA; false (logged) when it is not one.
bool ReadPng(const std::string& path, int32_t& width, int32_t& height, std::vector<uint8_t>& rgba);

}  // namespace engine::desktop
