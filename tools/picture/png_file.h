// Writing an image as a PNG file.
#pragma once

#include "picture/image.h"

// A compressed PNG of the image at the path; false for an empty image or a file that cannot be
// written.
bool write_png(const char* path, const Image& image);
