// Fonts and text: the LOGFONT kept as given, the text drawn by the form's
// rasteriser on the window's image.
#include "win16/fonts.h"

#include <cstring>
#include <string>

#include "gdi_objects.h"
#include "win16/painting.h"
#include "win16/text.h"
#include "win16/ui.h"

namespace win16 {
namespace detail {
namespace {

// What a line of text takes when no rasteriser can measure it: the height
// the font asks for, or the system font's.
constexpr int kSystemFontHeight = 16;

int LineHeightAsked(const LOGFONT& font) {
  if (font.lfHeight == 0) return kSystemFontHeight;
  return font.lfHeight > 0 ? font.lfHeight : -font.lfHeight;
}

constexpr std::uint32_t ColorOf(COLORREF color) { return PixelOf(color) & 0xFFFFFF; }

// Draws the text as `format` places it in `layout`; gives the height of the
// text, or -1 when nothing was drawn and the height is not known.
int DrawOnContext(HDC handle, std::string_view ansiText, const RECT& layout, UINT format) {
  const DeviceContext* dc = GdiObjectOf<DeviceContext>(handle);
  const Font* font = dc ? GdiObjectOf<Font>(dc->font) : nullptr;
  if (font == nullptr) return -1;  // its font was deleted: nothing is drawn
  const std::optional<DrawingTarget> target = DrawingTargetOf(handle);
  if (!target) return LineHeightAsked(font->description);
  const LOGFONT& description = font->description;
  const std::string face = AnsiToUtf8(description.lfFaceName);
  const std::string text = AnsiToUtf8(ansiText);
  Window& window = *target->window;
  const Win16TextRequest request{
      {window.pixels.data(), window.imageWidth, window.imageHeight},
      SeamRect(target->clip),
      SeamRect(layout),
      format,
      {description.lfHeight, description.lfWidth, description.lfWeight, description.lfItalic,
       description.lfUnderline, description.lfStrikeOut, description.lfPitchAndFamily, face.c_str()},
      ColorOf(dc->textColor),
      dc->backgroundMode == OPAQUE,
      ColorOf(dc->backgroundColor),
      text.c_str(),
  };
  const int height = ActiveUiBackend()->drawText(&request);
  if (height < 0) return LineHeightAsked(description);  // no rasteriser: left unpainted
  window.imageChanged = true;
  return height;
}

}  // namespace

LOGFONT SystemFontDescription() {
  LOGFONT font;
  std::strcpy(font.lfFaceName, "System");
  return font;
}

}  // namespace detail

using namespace detail;

HFONT CreateFontIndirect(const LOGFONT* description) {
  if (description == nullptr) return 0;
  Font font{*description};
  font.description.lfFaceName[LF_FACESIZE - 1] = '\0';
  return AddGdiObject(font);
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  if (text == nullptr || count < 0) return FALSE;
  // Never past the text's zero, whatever count says.
  const std::string_view shown(text, strnlen(text, static_cast<std::size_t>(count)));
  constexpr int kFar = 1 << 20;
  return DrawOnContext(dc, shown, {x, y, x + kFar, y + kFar}, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP) >= 0
             ? TRUE
             : FALSE;
}

int DrawText(HDC dc, LPCSTR text, int count, RECT* rect, UINT format) {
  if (text == nullptr || rect == nullptr) return 0;
  const std::size_t length = count < 0 ? std::strlen(text) : strnlen(text, static_cast<std::size_t>(count));
  const int height = DrawOnContext(dc, std::string_view(text, length), *rect, format);
  return height < 0 ? 0 : height;
}

}  // namespace win16
