// The file list's filter, done the way the common dialog does it.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>

class QComboBox;
class QFileDialog;

namespace win16ui {

// Shows the directories and the files that match the selected filter's
// patterns, in any letter case as DOS names match.  Qt's own filtering would
// also keep a typed name that the filter does not list from being opened;
// the common dialog opens any existing file whose name is typed, so the
// patterns only decide what the list shows.
class WindowsFilterProxy : public QSortFilterProxyModel {
 public:
  explicit WindowsFilterProxy(QObject* parent) : QSortFilterProxyModel(parent) {}
  void SetPatterns(const QStringList& patterns);
  // Whether a file of this name is listed under the patterns set.
  bool ListsFile(const QString& fileName) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QList<QRegularExpression> patterns_;
};

// Puts the proxy between the dialog's file model and its views and keeps it
// on the filter selected in the list, `patterns` holding each entry's.
void FilterLikeTheCommonDialog(QFileDialog& dialog, const QList<QStringList>& patterns);

}  // namespace win16ui
