#include "message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <string>

#include "application.h"
#include "automation.h"
#include "layer_host.h"
#include "script_lines.h"
#include "window_view.h"
#include "win16/message_box_buttons.h"
#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

struct ButtonChoice {
  QMessageBox::StandardButton button;
  int id;
};

// The Qt button that stands for each Windows button id.
QMessageBox::StandardButton QtButtonFor(int id) {
  using B = QMessageBox::StandardButton;
  switch (id) {
    case IDCANCEL: return B::Cancel;
    case IDABORT: return B::Abort;
    case IDRETRY: return B::Retry;
    case IDIGNORE: return B::Ignore;
    case IDYES: return B::Yes;
    case IDNO: return B::No;
    default: return B::Ok;
  }
}

std::vector<ButtonChoice> ChoicesOfStyle(std::uint16_t style) {
  const MessageBoxButtons buttons = ButtonsOfStyle(style);
  std::vector<ButtonChoice> choices;
  for (std::size_t i = 0; i < buttons.count; ++i) choices.push_back({QtButtonFor(buttons.ids[i]), buttons.ids[i]});
  return choices;
}

QMessageBox::Icon IconOfStyle(std::uint16_t style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// The button that a script answer presses, or null when the answer names none
// of this box's buttons.  "cancel" is what Esc does in Windows: the Cancel
// button, or OK on a box that has only OK; a box with neither ignores Esc.
QAbstractButton* ButtonForAnswer(QMessageBox& box, const ScriptAnswer& answer) {
  switch (answer.kind) {
    case ScriptAnswer::Kind::Ok: return box.button(QMessageBox::Ok);
    case ScriptAnswer::Kind::Cancel:
      if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) return cancel;
      return box.buttons().size() == 1 ? box.button(QMessageBox::Ok) : nullptr;
    case ScriptAnswer::Kind::Button:
      for (QAbstractButton* button : box.buttons()) {
        if (WithoutMnemonic(button->text())
                .compare(QString::fromStdString(answer.argument), Qt::CaseInsensitive) == 0) {
          return button;
        }
      }
      return nullptr;
    default: return nullptr;
  }
}

// Applies the script's answer, or the default when there is none or it fits
// no button, so that the box always closes.
void AnswerBox(QMessageBox& box, const std::optional<ScriptAnswer>& answer) {
  if (answer) {
    if (QAbstractButton* button = ButtonForAnswer(box, *answer)) {
      button->click();
      return;
    }
    std::fprintf(stderr, "win16: script answer \"%s\" fits no button of this box\n",
                 DescribeAnswer(*answer).c_str());
  }
  box.defaultButton()->click();
}

std::string DescribeButton(QMessageBox& box, QAbstractButton* button) {
  switch (box.standardButton(button)) {
    case QMessageBox::Ok: return "ok";
    case QMessageBox::Cancel: return "cancel";
    default: return "button " + WithoutMnemonic(button->text()).toStdString();
  }
}

void ConfigureModality(QMessageBox& box, std::uint16_t style, bool owned) {
  // A box with an owner window is modal to it; without one, for the whole
  // program.  A system-modal box also stays above every other window.
  box.setWindowModality(owned ? Qt::WindowModal : Qt::ApplicationModal);
  if ((style & MB_MODEMASK) == MB_SYSTEMMODAL) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
}

// Nobody sees an offscreen box: its message goes to standard error as the
// console form writes it, so that it is not lost.
void TellStandardError(const Win16MessageBoxRequest* request) {
  std::fprintf(stderr, "%s: %s\n", request->caption ? request->caption : "",
               request->text ? request->text : "");
  std::fflush(stderr);
}

}  // namespace

int ShowMessageBox(const Win16MessageBoxRequest* request) {
  const std::uint16_t style = request->style;
  if (NothingToShowFor()) {
    TellStandardError(request);
    return DefaultAnswer(style);
  }
  if (!EnsureApplication()) return 0;
  QWidget* owner = WidgetOfWindow(request->owner);
  QMessageBox box(owner);
  box.setWindowTitle(QString::fromUtf8(request->caption ? request->caption : ""));
  box.setText(QString::fromUtf8(request->text ? request->text : ""));
  box.setIcon(IconOfStyle(style));
  const std::vector<ButtonChoice> choices = ChoicesOfStyle(style);
  for (const ButtonChoice& choice : choices) box.addButton(choice.button);
  box.setDefaultButton(choices[DefaultButtonIndex(style)].button);
  ConfigureModality(box, style, owner != nullptr);

  if (NobodyCanAnswer()) TellStandardError(request);
  // Pressed once the box is up, so the real widget does what a click does.
  // A script that has run out answers with the default too, so nothing waits.
  if (ScriptIsSet() || NobodyCanAnswer()) {
    TakeScriptLine(&box, [&box](const std::optional<ScriptAnswer>& answer) { AnswerBox(box, answer); });
  }
  WatchEventSources();
  box.exec();

  QAbstractButton* clicked = box.clickedButton();
  if (clicked == nullptr) clicked = box.defaultButton();
  int result = IDOK;
  for (const ButtonChoice& choice : choices) {
    if (box.standardButton(clicked) == choice.button) result = choice.id;
  }
  AppendLogLine({"messagebox", request->caption ? request->caption : "",
                 request->text ? request->text : "", MessageBoxStyleNames(style),
                 DescribeButton(box, clicked)});
  return result;
}

}  // namespace win16ui
