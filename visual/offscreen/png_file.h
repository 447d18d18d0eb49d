#pragma once
// 8-bit RGB PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace tobrelle::visual {

// rgb: width x height x 3 bytes, rows from the top down. False when the file cannot be written.
bool WritePngFile(const std::string& path, std::int32_t width, std::int32_t height,
                  const std::vector<std::uint8_t>& rgb);

struct PngImage {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> rgb;  // rows from the top down
};

// Reads an 8-bit RGB or RGBA PNG (alpha dropped); false when it is missing or not such a file.
bool ReadPngFile(const std::string& path, PngImage& image);

}  // namespace tobrelle::visual
