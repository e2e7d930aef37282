// The host program's window icon, for the boxes and dialogs of a host that
// has no Qt application of its own.
#pragma once

#include <QIcon>
#include <QString>

namespace win16ui {

// The icon file of the program at `programPath`: NAME.svg, NAME.png or
// NAME.xpm (NAME the program's file name) in share/icons beside the
// program's bin directory, as a build or an installation lays it out; empty
// when there is none.
QString ProgramIconFile(const QString& programPath);

// The icon theme's icon of the program's name, else its icon file; null
// when it has neither.
QIcon ProgramIcon();

}  // namespace win16ui
