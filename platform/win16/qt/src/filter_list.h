// The open-file dialog's "|"-separated filter list in Qt's form.
#pragma once

#include <QString>
#include <QStringList>

namespace win16ui {

// "Text files (txt)|*.txt|All files (*)|*.*||" becomes one Qt name filter per
// pair, the description followed by its patterns in parentheses, which is
// where Qt takes them from: "Text files (txt) (*.txt)".  Patterns separated
// by ';' stay
// separate patterns, and "*.*" is "*", every file, as in Windows.  The list ends at the first empty description with an
// empty pattern, as the Windows list ends at its double zero.
QStringList QtNameFilters(const QString& windowsFilter);

// The 1-based filter of the request as an index into the list: the first
// filter for 0 or a position beyond the list, as the common dialog does.
int PreselectedFilterIndex(unsigned filterIndex, int filterCount);

}  // namespace win16ui
