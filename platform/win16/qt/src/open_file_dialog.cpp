#include "open_file_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "application.h"
#include "automation.h"
#include "dialog_layout.h"
#include "layer_host.h"
#include "script_lines.h"
#include "filter_list.h"
#include "filter_proxy.h"
#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text ? text : ""); }

// Where the dialog opens and what its file name box holds.  A file name with
// a directory in it (the previous choice, shown again) opens in that
// directory; a start directory that does not exist leaves the dialog in the
// current directory, as the common dialog does.
void PlaceStart(QFileDialog& dialog, const QString& initialDir, const QString& initialFile) {
  QString directory = initialDir;
  QString fileName = initialFile;
  if (initialFile.contains(QLatin1Char('/'))) {
    const QFileInfo file(initialFile);
    if (QFileInfo(file.path()).isDir()) directory = file.path();
    fileName = file.fileName();
  }
  if (directory.isEmpty() || !QFileInfo(directory).isDir()) directory = QDir::currentPath();
  dialog.setDirectory(directory);
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
}

void SetUpFilters(QFileDialog& dialog, const QString& windowsFilter, unsigned filterIndex) {
  const QList<NameFilter> filters = ParseWindowsFilter(windowsFilter);
  if (filters.isEmpty()) return;
  QStringList shown;
  QList<QStringList> patterns;
  for (const NameFilter& filter : filters) {
    shown << filter.qtFilter;
    patterns << filter.patterns;
  }
  dialog.setNameFilters(shown);
  dialog.selectNameFilter(shown[PreselectedFilterIndex(filterIndex, shown.size())]);
  FilterLikeTheCommonDialog(dialog, patterns);
}

QLineEdit* FileNameBox(QFileDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QAbstractButton* DialogButton(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  return buttons ? buttons->button(which) : nullptr;
}

// The fields of the log line that say what the dialog shows as it opens.
std::vector<std::string> DescribeDialog(QFileDialog& dialog, const char* windowsFilter) {
  // The list the user sees: its entries are the request's filters in order.
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  const int selected = types ? types->currentIndex() : -1;
  QLineEdit* fileName = FileNameBox(dialog);
  return {"filedialog",
          dialog.windowTitle().toStdString(),
          dialog.directory().absolutePath().toStdString(),
          fileName ? fileName->text().toStdString() : std::string(),
          dialog.defaultSuffix().toStdString(),
          std::to_string(selected < 0 ? 0 : selected + 1),
          windowsFilter ? windowsFilter : ""};
}

// Answers the dialog from the script, one line per try, as a user would:
// a name typed into the file name box and Open pressed.  A try that leaves
// the dialog open (no such file, a directory entered) is recorded and the
// next line taken; with no line left the dialog is cancelled.
class ScriptedUser {
 public:
  explicit ScriptedUser(QFileDialog& dialog) : dialog_(dialog) {}

  void Answer(const std::optional<ScriptAnswer>& answer) {
    if (!answer || answer->kind == ScriptAnswer::Kind::Cancel) {
      dialog_.reject();
      return;
    }
    last_ = DescribeAnswer(*answer);
    QAbstractButton* press = nullptr;
    if (answer->kind == ScriptAnswer::Kind::File) {
      TypeFileName(Utf8(answer->argument.c_str()));
      press = DialogButton(dialog_, QDialogButtonBox::Open);
    } else if (answer->kind == ScriptAnswer::Kind::Ok) {
      press = DialogButton(dialog_, QDialogButtonBox::Open);
    } else if (answer->kind == ScriptAnswer::Kind::Button) {
      press = ButtonNamed(answer->argument);
    }
    if (press == nullptr) {
      std::fprintf(stderr, "win16: script answer \"%s\" fits nothing in the file dialog\n",
                   last_.c_str());
    }
    // The dialog's own "file not found" box opens inside the press; it is
    // closed as soon as it is up.
    QTimer::singleShot(0, &dialog_, [this] { CloseInnerBox(); });
    if (press != nullptr && press->isEnabled()) press->click();
    if (dialog_.isVisible()) {
      refused_.push_back(last_ + " (refused)");
      TakeScriptLine(&dialog_, [this](const std::optional<ScriptAnswer>& next) { Answer(next); });
    }
  }

  const std::vector<std::string>& Refused() const { return refused_; }

 private:
  // Typing into the box takes the place of the file selected in the list
  // (the shown previous choice); the dialog does so only while the box has
  // the keyboard focus, which a script does not give it.
  void TypeFileName(const QString& name) {
    for (QAbstractItemView* view : dialog_.findChildren<QAbstractItemView*>()) {
      if (view->selectionModel() != nullptr) view->selectionModel()->clearSelection();
    }
    if (QLineEdit* fileName = FileNameBox(dialog_)) fileName->setText(name);
  }

  QAbstractButton* ButtonNamed(const std::string& text) {
    for (QAbstractButton* button : dialog_.findChildren<QAbstractButton*>()) {
      QString shown = button->text();
      if (shown.remove(QLatin1Char('&')).compare(Utf8(text.c_str()), Qt::CaseInsensitive) == 0) {
        return button;
      }
    }
    return nullptr;
  }

  void CloseInnerBox() {
    if (!dialog_.isVisible()) return;
    auto* inner = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (inner != nullptr && inner != static_cast<QWidget*>(&dialog_)) inner->done(QMessageBox::Ok);
  }

  QFileDialog& dialog_;
  std::string last_;
  std::vector<std::string> refused_;
};

// Copies the path with its zero when it fits, as COMMDLG does; a path that
// does not fit is a failure of the dialog, and the buffer is left alone.
bool CopyPath(const QString& path, char* buffer, std::size_t size) {
  const QByteArray bytes = QFile::encodeName(path);
  if (buffer == nullptr || static_cast<std::size_t>(bytes.size()) + 1 > size) return false;
  std::memcpy(buffer, bytes.constData(), static_cast<std::size_t>(bytes.size()) + 1);
  return true;
}

// The dialog itself, gone when this returns.
int RunOpenFileDialog(Win16OpenFileRequest* request) {
  QFileDialog dialog(nullptr, request->title && *request->title ? Utf8(request->title)
                                                                 : QStringLiteral("Open"));
  // Qt's own dialog everywhere: the same widgets for the user and the script.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((request->flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
  dialog.setWindowModality(Qt::ApplicationModal);
  SetUpFilters(dialog, Utf8(request->filter), request->filterIndex);
  PlaceStart(dialog, Utf8(request->initialDir), Utf8(request->initialFile));
  if (request->defaultExt && *request->defaultExt) dialog.setDefaultSuffix(Utf8(request->defaultExt));
  ShowFileDetailsInFull(dialog);

  std::vector<std::string> logLine = DescribeDialog(dialog, request->filter);
  ScriptedUser user(dialog);
  if (ScriptIsSet() || NobodyCanAnswer()) {
    TakeScriptLine(&dialog, [&user](const std::optional<ScriptAnswer>& first) { user.Answer(first); });
  }
  WatchEventSources();
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();

  logLine.insert(logLine.end(), user.Refused().begin(), user.Refused().end());
  int result = 0;
  if (!chosen) {
    logLine.push_back("cancel");
  } else {
    const QString path = dialog.selectedFiles().first();
    result = CopyPath(path, request->fileBuffer, request->fileBufferSize) ? 1 : 0;
    logLine.push_back("file " + path.toStdString() + (result ? "" : " (does not fit the buffer)"));
  }
  AppendLogLine(logLine);
  return result;
}

}  // namespace

int ShowOpenFileDialog(Win16OpenFileRequest* request) {
  if (NothingToShowFor() || !EnsureApplication()) return 0;
  const int result = RunOpenFileDialog(request);
  // The dialog's file model reads icons and file details on Qt's pooled
  // threads.  Joining them here leaves the host with no thread of ours once
  // the dialog is closed, so nothing still runs while the host exits or forks.
  QThreadPool::globalInstance()->waitForDone();
  return result;
}

}  // namespace win16ui
