// How the dialog and the boxes look: the file list's columns shown in full,
// and the host program's icon found where a build or an installation puts it.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

#include "dialog_layout.h"
#include "program_icon.h"

namespace win16ui {
namespace {

// ASSERT_TRUE needs a void function and leaves only this helper, so after a failed open the
// calling test is marked as failed but goes on. The file is flushed and closed on return.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// QApplication keeps references to argc and argv, so both are static. The platform has to be set
// before the application is constructed, and the object is never deleted, so later callers get the
// same one.
QApplication& Application() {
  static int argc = 1;
  static char name[] = "appearance_test";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

TEST(Win16QtAppearance, TheFileListShowsNameSizeTypeAndDateInFull) {
  Application();
  QDir::current().mkdir(QStringLiteral("reports"));
  for (const char* name : {"placement-statement.txt", "quarterly-results.txt", "june.txt"})
    WriteFile(QStringLiteral("reports/") + QLatin1String(name), QByteArray(321, 'x'));
  QFileDialog dialog;
  // A native dialog would have no Qt children for findChild to return.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDirectory(QDir::current().filePath(QStringLiteral("reports")));
  ShowFileDetailsInFull(dialog);
  auto* files = dialog.findChild<QFileSystemModel*>();
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(files, nullptr);
  ASSERT_NE(list, nullptr);
  bool loaded = false;
  // The model reads the directory in the background, so the widths are compared only after this
  // signal, for which the loop below processes events up to ten seconds.
  QObject::connect(files, &QFileSystemModel::directoryLoaded, [&loaded] { loaded = true; });
  dialog.show();
  QElapsedTimer waited;
  waited.start();
  while (!loaded && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  QApplication::processEvents();
  ASSERT_TRUE(loaded);
  int total = 0;
  for (int column = 0; column < 4; ++column) {
    // QTreeView makes sizeHintForColumn protected; it is public in the base class, hence the
    // reference.
    const QAbstractItemView& view = *list;
    // A column has to hold both its widest entry and its own heading.
    const int needed = std::max(view.sizeHintForColumn(column), list->header()->sectionSizeHint(column));
    EXPECT_GE(list->columnWidth(column), needed) << "column " << column;
    total += list->columnWidth(column);
  }
  EXPECT_LE(total, list->viewport()->width()) << "all four in view at once";
  dialog.close();
}

TEST(Win16QtAppearance, TheProgramIconLiesInShareIconsBesideBin) {
  const QString root = QDir::current().filePath(QStringLiteral("install"));
  QDir().mkpath(root + QStringLiteral("/bin"));
  QDir().mkpath(root + QStringLiteral("/share/icons"));
  const QString program = root + QStringLiteral("/bin/viewer");
  // The three calls build on each other: nothing is found at first, then viewer.xpm although
  // other.png lies beside it, since the icon must bear the program's name, and last viewer.png
  // ahead of the XPM.
  EXPECT_EQ(ProgramIconFile(program), QString()) << "none there";
  WriteFile(root + QStringLiteral("/share/icons/viewer.xpm"), "/* XPM */");
  WriteFile(root + QStringLiteral("/share/icons/other.png"), "");
  EXPECT_EQ(ProgramIconFile(program), root + QStringLiteral("/share/icons/viewer.xpm"));
  WriteFile(root + QStringLiteral("/share/icons/viewer.png"), "");
  EXPECT_EQ(ProgramIconFile(program), root + QStringLiteral("/share/icons/viewer.png")) << "a PNG before an XPM";
}

}  // namespace
}  // namespace win16ui
