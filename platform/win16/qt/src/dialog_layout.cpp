#include "dialog_layout.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace win16ui {
namespace {

// In characters of the dialog's font: a long report name, a size such as
// "1023.9 KiB", a type such as "plain text document" and a date with its
// time, and the places list, the margins and the buttons around them.
constexpr int kColumnsWide = 132;
constexpr int kLinesHigh = 34;

// The size, date and type columns as wide as their widest entry; the name
// column gets the rest of the list's width, and at least its own widest
// entry.
void FitColumns(QTreeView& list) {
  QHeaderView* header = list.header();
  if (header == nullptr || header->count() == 0) return;
  int others = 0;
  for (int column = 1; column < header->count(); ++column) {
    list.resizeColumnToContents(column);
    others += header->sectionSize(column);
  }
  list.resizeColumnToContents(0);
  const int rest = list.viewport()->width() - others;
  if (rest > header->sectionSize(0)) header->resizeSection(0, rest);
}

}  // namespace

void ShowFileDetailsInFull(QFileDialog& dialog) {
  const QFontMetrics metrics(dialog.font());
  QSize size(metrics.averageCharWidth() * kColumnsWide, metrics.lineSpacing() * kLinesHigh);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size() * 9 / 10;
    size = size.boundedTo(room);
  }
  dialog.resize(size);

  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (list == nullptr || files == nullptr) return;
  list->header()->setStretchLastSection(false);
  QObject::connect(files, &QFileSystemModel::directoryLoaded, list, [list] { FitColumns(*list); });
}

}  // namespace win16ui
