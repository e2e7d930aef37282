/*
 * Builds a Qt font from a Windows font request. The order of steps matters: face, weight and style
 * are set before the height is measured, and the width comes last because its stretch is relative
 * to the average width at the final size.
 */
#include "fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

QFont::StyleHint HintOfFamily(std::uint8_t pitchAndFamily) {
  // The high four bits hold the family; FontFor reads the pitch from the low two.
  switch (pitchAndFamily & 0xF0) {
    case FF_ROMAN: return QFont::Serif;
    case FF_SWISS: return QFont::SansSerif;
    case FF_MODERN: return QFont::TypeWriter;
    case FF_SCRIPT: return QFont::Cursive;
    case FF_DECORATIVE: return QFont::Decorative;
    default: return QFont::AnyStyle;
  }
}

// Windows' cell height is the font's ascent plus descent: the pixel size
// that gives it is found from one measurement, since the two scale together.
void SetCellHeight(QFont& font, int cellHeight) {
  font.setPixelSize(cellHeight);
  const int measured = QFontMetrics(font).height();
  if (measured > 0 && measured != cellHeight) {
    // If 20 is asked for and 20 pixels measure 25, the size becomes 20 * 20 / 25 = 16. The minimum
    // of 1 is there because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(cellHeight) * cellHeight / measured))));
  }
}

}  // namespace

QString HostFace(const QString& windowsFace) {
  static const struct {
    const char* windows;
    const char* host;
  } kStandIns[] = {
      {"Times New Roman", "Liberation Serif"},
  };
  for (const auto& standIn : kStandIns) {
    if (windowsFace.compare(QLatin1String(standIn.windows), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(standIn.host);
  }
  return windowsFace;
}

QFont FontFor(const Win16FontRequest& request) {
  const QString face = QString::fromUtf8(request.faceName ? request.faceName : "");
  const bool system = face.isEmpty() || face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0;
  QFont font = system ? QApplication::font() : QFont(HostFace(face));
  if (!system) font.setStyleHint(HintOfFamily(request.pitchAndFamily));
  if ((request.pitchAndFamily & 0x03) == FIXED_PITCH) font.setFixedPitch(true);
  // A weight of 0 leaves the font's own weight alone.
  if (request.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(request.weight, 100, 900)));
  font.setItalic(request.italic != 0);
  font.setUnderline(request.underline != 0);
  font.setStrikeOut(request.strikeOut != 0);
  // A height of 0 matches neither branch and keeps the font's default size.
  if (request.height > 0) {
    SetCellHeight(font, request.height);
  } else if (request.height < 0) {
    font.setPixelSize(-request.height);
  }
  if (request.width > 0) {
    const int natural = QFontMetrics(font).averageCharWidth();
    // Stretch is a percentage: a width of 6 against a natural 8 gives 75. The clamp keeps to the
    // range Qt accepts.
    if (natural > 0) font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * request.width / natural)), 1, 4000));
  }
  return font;
}

}  // namespace win16ui
