#include "platform/win32/display/icon.h"

#include <cstdint>
#include <vector>

namespace platform::win32 {
namespace {

// The pixels as a 32-bit top-down DIB of B, G, R, A.
HBITMAP colour_bitmap(const IconImage& icon) {
  BITMAPV5HEADER h{};
  h.bV5Size = sizeof h;
  h.bV5Width = icon.width;
  h.bV5Height = -icon.height;
  h.bV5Planes = 1;
  h.bV5BitCount = 32;
  h.bV5Compression = BI_BITFIELDS;
  h.bV5RedMask = 0x00FF0000;
  h.bV5GreenMask = 0x0000FF00;
  h.bV5BlueMask = 0x000000FF;
  h.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP b = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&h), DIB_RGB_COLORS, &bits,
                               nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (b == nullptr) return nullptr;
  auto* out = static_cast<uint32_t*>(bits);
  const int n = icon.width * icon.height;
  for (int i = 0; i < n; ++i) {
    const unsigned char* px = icon.rgba + 4 * i;
    out[i] = (uint32_t{px[3]} << 24) | (uint32_t{px[0]} << 16) | (uint32_t{px[1]} << 8) | px[2];
  }
  return b;
}

// The smallest image at least `side` pixels wide; the largest when none is.
const IconImage& image_for(int side) {
  for (int n = 0; n < window_icon_count; ++n) {
    if (window_icons[n].width >= side) return window_icons[n];
  }
  return largest_window_icon();
}

}  // namespace

HICON make_window_icon(int side) {
  const IconImage& icon = image_for(side);
  HBITMAP colour = colour_bitmap(icon);
  if (colour == nullptr) return nullptr;
  // The alpha channel decides; the AND mask is all clear (rows of whole 16-bit words).
  const std::vector<uint8_t> clear(static_cast<size_t>((icon.width + 15) / 16 * 2 * icon.height),
                                   0);
  HBITMAP mask = CreateBitmap(icon.width, icon.height, 1, 1, clear.data());
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON made = CreateIconIndirect(&info);
  DeleteObject(mask);
  DeleteObject(colour);
  return made;
}

}  // namespace platform::win32
