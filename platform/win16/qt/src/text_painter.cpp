/*
 * Draws a text straight into the caller's pixels through a QImage that wraps them without a copy,
 * and returns the height of the text's bounding rectangle, or -1 without a Qt application.
 */
#include "text_painter.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "application.h"
#include "fonts.h"
#include "qt_rect.h"
#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

// Windows places a line vertically only when it is a single line.
int AlignmentOf(std::uint32_t format) {
  int flags = 0;
  // DT_CENTER wins when DT_RIGHT is set as well.
  if (format & DT_CENTER) {
    flags |= Qt::AlignHCenter;
  } else if (format & DT_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignLeft;
  }
  if ((format & DT_SINGLELINE) == 0) return flags | Qt::AlignTop;
  flags |= Qt::TextSingleLine;
  if (format & DT_VCENTER) return flags | Qt::AlignVCenter;
  if (format & DT_BOTTOM) return flags | Qt::AlignBottom;
  return flags | Qt::AlignTop;
}

}  // namespace

int DrawTextOnImage(const Win16TextRequest* request) {
  if (!EnsureApplication()) return -1;
  const Win16Image& target = request->target;
  // Rows are packed at four bytes a pixel, so a width of 100 means a stride of 400 bytes.
  QImage image(reinterpret_cast<uchar*>(target.pixels), target.width, target.height,
               target.width * 4, QImage::Format_RGB32);
  QPainter painter(&image);
  const QRect layout = QtRect(request->layout);
  QRect clip = QtRect(request->clip);
  // A layout spanning 0 to 50 and a clip spanning 20 to 80 leave 20 to 50; DT_NOCLIP keeps the
  // whole clip.
  if ((request->format & DT_NOCLIP) == 0) clip &= layout;
  painter.setClipRect(clip);
  painter.setFont(FontFor(request->font));
  painter.setPen(QColor::fromRgb(request->color));
  if (request->opaque) {
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor::fromRgb(request->background));
  }
  QRect drawn;
  painter.drawText(layout, AlignmentOf(request->format), QString::fromUtf8(request->text), &drawn);
  return drawn.height();
}

}  // namespace win16ui
