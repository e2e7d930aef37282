// The open-file dialog's "|"-separated filter list in Qt's form.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace win16ui {

struct NameFilter {
  // What the filter list shows and Qt takes its patterns from: the
  // description followed by the patterns in parentheses.
  QString qtFilter;
  QStringList patterns;
};

// "Text files (txt)|*.txt|All files (*)|*.*||" becomes one filter per pair.
// Patterns separated by ';' stay separate patterns, and "*.*" is "*", every
// file, as in Windows.  The list ends at the first empty description, as the
// Windows list ends at its double zero.
QList<NameFilter> ParseWindowsFilter(const QString& windowsFilter);

// The 1-based filter of the request as an index into the list: the first
// filter for 0 or a position beyond the list, as the common dialog does.
int PreselectedFilterIndex(unsigned filterIndex, int filterCount);

}  // namespace win16ui
