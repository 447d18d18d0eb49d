/*
 * Writes and reads 8-bit RGB images with libpng, as unpadded rows from the top down. Both
 * functions answer false on failure, after destroying whatever libpng structures they made; the
 * file closes itself through File. A failed write can leave a partial file behind, and a failed
 * read a partly filled image.
 */
#include "visual/offscreen/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tobrelle::visual {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool WritePngFile(const std::string& path, std::int32_t width, std::int32_t height,
                  const std::vector<std::uint8_t>& rgb) {
  // Tested before opening, since "wb" empties an existing file, and because the rows are later
  // read through raw pointers: a 2 x 2 image must bring exactly 12 bytes.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return false;
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call jumps back here, and setjmp then returns nonzero.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (std::int32_t y = 0; y < height; ++y) {
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * stride);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Bytes still buffered may fail to reach a full disk, so the flush decides the answer;
  // FileCloser drops the result of fclose.
  return std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
}

bool ReadPngFile(const std::string& path, PngImage& image) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  const png_byte colorType = png_get_color_type(png, info);
  // Grey, palette and 16-bit images are refused, not converted.
  if (png_get_bit_depth(png, info) != 8 ||
      (colorType != PNG_COLOR_TYPE_RGB && colorType != PNG_COLOR_TYPE_RGBA)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Alpha is discarded without blending. The update call after it puts this into effect, so that
  // rows arrive at 3 bytes a pixel and match the stride.
  if (colorType == PNG_COLOR_TYPE_RGBA) png_set_strip_alpha(png);
  png_read_update_info(png, info);
  image.width = static_cast<std::int32_t>(png_get_image_width(png, info));
  image.height = static_cast<std::int32_t>(png_get_image_height(png, info));
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  // Zeroed at full size first: if a later row fails, the rows not yet reached stay black.
  image.rgb.assign(stride * static_cast<std::size_t>(image.height), 0);
  for (std::int32_t y = 0; y < image.height; ++y) {
    png_read_row(png, image.rgb.data() + static_cast<std::size_t>(y) * stride, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace tobrelle::visual
