// A LOGFONT as one of this host's fonts.
#pragma once

#include <QFont>

#include "win16/ui_backend.h"

namespace win16ui {

// The face Windows named, or the metric-compatible face of this host that
// stands in for it ("Times New Roman": Liberation Serif).
QString HostFace(const QString& windowsFace);

// The font of the description: the face (or its stand-in), the family as a
// style hint for when the face is missing, the height in pixels (a cell
// height as Windows measures it, or the character height when negative),
// the average width as a stretch, the weight, italic, underline and
// strike-out.  The face "System" is the font Qt shows dialogs in.
QFont FontFor(const Win16FontRequest& request);

}  // namespace win16ui
