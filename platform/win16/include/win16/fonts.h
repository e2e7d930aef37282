// Fonts and text on a display context.
//
// A font is described by a LOGFONT as Windows takes it; the Qt form maps it
// to one of this host's fonts (Times New Roman to the metric-compatible
// Liberation Serif) and draws the text on the window's backing image.
// Without a display there is no rasteriser: text is left unpainted, and
// DrawText still answers the height the font's line would take.
#pragma once

#include "win16/windows.h"

namespace win16 {

struct LOGFONT {
  int lfHeight = 0;       // > 0: cell height, < 0: character height, in pixels; 0: the default
  int lfWidth = 0;        // average character width; 0: as the face has it
  int lfEscapement = 0;
  int lfOrientation = 0;
  int lfWeight = 0;       // FW_*; 0: normal
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;  // a pitch (low bits) with a family FF_*
  char lfFaceName[LF_FACESIZE] = {};
};

// 0 for no description.
HFONT CreateFontIndirect(const LOGFONT* font);

// Draws `count` characters (code page 1252) with the top left of their cell
// at (x, y), in the context's font, text colour and background mode.
BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count);

// Draws the text (count -1: up to its zero) in the rectangle, placed as
// `format` says: DT_LEFT, DT_CENTER or DT_RIGHT; with DT_SINGLELINE also
// DT_TOP, DT_VCENTER or DT_BOTTOM; clipped to the rectangle unless
// DT_NOCLIP.  Gives the height of the text.
int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format);

}  // namespace win16
