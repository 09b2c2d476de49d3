// Writing an image as a PNG file.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/image.h"

// The image as the bytes of a compressed PNG file; empty for an empty image.
std::vector<uint8_t> png_data(const Image& image);
// A compressed PNG of the image at the path; false for an empty image or a file that cannot be
// written.
bool write_png(const char* path, const Image& image);
