#include "filter_list.h"

namespace win16ui {

QStringList QtNameFilters(const QString& windowsFilter) {
  const QStringList parts = windowsFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    QString patterns = parts[i + 1];
    if (description.isEmpty()) break;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // "*.*" means every file to the common dialog, also one without a dot.
    if (patterns == QLatin1String("*.*")) patterns = QStringLiteral("*");
    filters << description + QLatin1String(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

int PreselectedFilterIndex(unsigned filterIndex, int filterCount) {
  if (filterIndex == 0 || filterIndex > static_cast<unsigned>(filterCount)) return 0;
  return static_cast<int>(filterIndex) - 1;
}

}  // namespace win16ui
