// PNG files through Debian's stb_image_write, its deflate done by zlib at the strongest level
// (stb's own deflate makes files about twice as large). The PNG is made in memory and written
// here, so that a short write or a failed close is seen (stbi_write_png does not check them).
#include "picture/png_file.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// The compressor stb_image_write calls: a zlib stream of the data, in memory that stb frees
// with free(); null when zlib fails.
unsigned char* zlib_compress(unsigned char* data, int size, int* out_size, int) {
  uLongf length = compressBound(static_cast<uLong>(size));
  auto* out = static_cast<unsigned char*>(std::malloc(length));
  if (out == nullptr) return nullptr;
  if (compress2(out, &length, data, static_cast<uLong>(size), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *out_size = static_cast<int>(length);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS zlib_compress
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <vector>

namespace {

void append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool write_file(const char* path, const std::vector<uint8_t>& data) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

std::vector<uint8_t> png_data(const Image& image) {
  const std::size_t size = static_cast<std::size_t>(image.width) * image.height * image.channels;
  if (image.empty() || image.pixels.size() != size) return {};
  std::vector<uint8_t> png;
  const int made = stbi_write_png_to_func(append, &png, image.width, image.height, image.channels,
                                          image.pixels.data(), image.width * image.channels);
  if (made == 0) png.clear();
  return png;
}

bool write_png(const char* path, const Image& image) {
  const std::vector<uint8_t> png = png_data(image);
  return !png.empty() && write_file(path, png);
}
