// A background painted the way the trial removal tool paints its window:
// steps + 1 bands from black to blue, each a brush made, used and deleted,
// the bands below the client area clipped away.
#pragma once

#include "win16/painting.h"
#include "win16/window.h"

namespace win16::testing {

// Gives the number of fills and deletions that failed.
inline int PaintGradientBands(HWND window, HDC dc, int steps) {
  RECT client;
  GetClientRect(window, &client);
  RECT band = {0, 0, client.right, 0};
  const int bandHeight = client.bottom / steps + 1;
  int failures = 0;
  for (int i = 0; i <= steps; ++i) {
    const HBRUSH brush = CreateSolidBrush(RGB(0, 0, (i * (255 / steps)) & 0xFF));
    band.top = client.top + i * bandHeight;
    band.bottom = client.top + (i + 1) * bandHeight;
    failures += FillRect(dc, &band, brush) == 0;
    failures += DeleteObject(brush) == FALSE;
  }
  return failures;
}

}  // namespace win16::testing
