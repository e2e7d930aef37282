/*
 * Turns a Windows filter string into Qt name filters, and the 1-based selection into an index.
 */
#include "filter_list.h"

namespace win16ui {

QList<NameFilter> ParseWindowsFilter(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  QList<NameFilter> filters;
  // A part without a partner is dropped: "A|*.a|" splits into three and gives one filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    if (description.isEmpty()) break;
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    filters.append({description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) +
                        QLatin1Char(')'),
                    patterns});
  }
  return filters;
}

int PreselectedFilterIndex(unsigned filterIndex, int filterCount) {
  // With 3 filters, 2 gives index 1 and 5 gives 0.
  if (filterIndex == 0 || filterIndex > static_cast<unsigned>(filterCount)) return 0;
  return static_cast<int>(filterIndex) - 1;
}

}  // namespace win16ui
