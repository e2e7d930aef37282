/*
 * Looks the host program's icon up by its executable's file name, letting the icon theme win over
 * a file on disk.
 */
#include "program_icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace win16ui {

QString ProgramIconFile(const QString& programPath) {
  const QFileInfo program(programPath);
  const QDir icons(program.absolutePath() + QStringLiteral("/../share/icons"));
  for (const char* extension : {"svg", "png", "xpm"}) {
    const QString candidate = icons.filePath(program.fileName() + QLatin1Char('.') + QLatin1String(extension));
    // For /opt/app/bin/edit the candidate is /opt/app/bin/../share/icons/edit.svg, which cleaning
    // turns into /opt/app/share/icons/edit.svg.
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return {};
}

QIcon ProgramIcon() {
  const QString program = QCoreApplication::applicationFilePath();
  const QIcon themed = QIcon::fromTheme(QFileInfo(program).fileName());
  if (!themed.isNull()) return themed;
  const QString file = ProgramIconFile(program);
  return file.isEmpty() ? QIcon() : QIcon(file);
}

}  // namespace win16ui
