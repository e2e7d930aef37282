/*
 * Decides which files the open dialog lists by matching names in a proxy model instead of in Qt's
 * file model. Each change of the type list clears the file model's own filters and gives the proxy
 * that entry's patterns, after which the rows are judged again.
 */
#include "filter_proxy.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>

namespace win16ui {

void WindowsFilterProxy::SetPatterns(const QStringList& patterns) {
  patterns_.clear();
  for (const QString& pattern : patterns) {
    // The expression is anchored at both ends, so "*.txt" does not match "a.txt.bak".
    patterns_.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption));
  }
  invalidateFilter();
}

bool WindowsFilterProxy::ListsFile(const QString& fileName) const {
  if (patterns_.isEmpty()) return true;
  for (const QRegularExpression& pattern : patterns_) {
    if (pattern.match(fileName).hasMatch()) return true;
  }
  return false;
}

bool WindowsFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  const QModelIndex entry = sourceModel()->index(sourceRow, 0, sourceParent);
  // Directories pass whatever the patterns say, so the user can still move through them.
  return files == nullptr || files->isDir(entry) || ListsFile(files->fileName(entry));
}

void FilterLikeTheCommonDialog(QFileDialog& dialog, const QList<QStringList>& patterns) {
  auto* files = dialog.findChild<QFileSystemModel*>();
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  if (files == nullptr || types == nullptr) return;
  auto* proxy = new WindowsFilterProxy(&dialog);
  dialog.setProxyModel(proxy);
  auto follow = [files, proxy, patterns](int index) {
    // The dialog hands the selected filter to its file model first; taken
    // back here, so the model knows every file and the proxy does the showing.
    files->setNameFilters({});
    proxy->SetPatterns(index >= 0 && index < patterns.size() ? patterns[index] : QStringList());
  };
  QObject::connect(types, &QComboBox::currentIndexChanged, proxy, follow);
  // The signal reports changes only, so the entry already selected is applied by hand.
  follow(types->currentIndex());
}

}  // namespace win16ui
