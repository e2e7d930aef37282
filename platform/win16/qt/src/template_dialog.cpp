#include "template_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cstdio>
#include <string>
#include <vector>

#include "application.h"
#include "automation.h"
#include "layer_host.h"
#include "qt_rect.h"
#include "script_lines.h"
#include "window_view.h"
#include "win16/windows.h"

namespace win16ui {

using namespace win16;  // the constants under their Windows names
namespace {

QString WithoutMnemonic(const QString& text) {
  // "&&" shows one '&'; any other '&' only marks the letter after it.
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
      shown += text[++i];
    }
  }
  return shown;
}

Qt::Alignment StaticAlignment(std::uint32_t style) {
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: return Qt::AlignHCenter | Qt::AlignTop;
    case SS_RIGHT: return Qt::AlignRight | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

Qt::WindowFlags FlagsOfStyle(std::uint32_t style) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) != WS_CAPTION) return flags | Qt::FramelessWindowHint;
  flags |= Qt::WindowTitleHint;
  if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  return flags;
}

class TemplateDialog : public QDialog, public LayerWindow {
 public:
  TemplateDialog(const Win16DialogRequest& request, QWidget* owner)
      : QDialog(owner, FlagsOfStyle(request.style)), handle_(request.dialog) {
    setWindowTitle(QString::fromUtf8(request.caption ? request.caption : ""));
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    setObjectName(QStringLiteral("win16-dialog-%1").arg(request.dialog));
    QWidget* firstTabStop = nullptr;
    for (std::size_t i = 0; i < request.controlCount; ++i) {
      const Win16DialogControl& control = request.controls[i];
      const QString text = QString::fromUtf8(control.text ? control.text : "");
      texts_.push_back(control.text ? control.text : "");
      QWidget* widget = control.isButton ? AddButton(control, text) : AddStatic(control, text);
      widget->setGeometry(QtRect(control.rect));
      if (control.isButton && (control.style & WS_TABSTOP) && firstTabStop == nullptr) firstTabStop = widget;
    }
    Place(request.frame, request.client);
    if (request.focusFirstTabStop && firstTabStop != nullptr) firstTabStop->setFocus(Qt::OtherFocusReason);
  }

  QWidget* Widget() override { return this; }
  void Apply(const Win16WindowView& view) override { Place(view.frame, view.client); }

  void End() {
    ended_ = true;
    done(0);
  }
  bool Ended() const { return ended_; }

  // What a user does, sent to the dialog procedure and remembered for the log.
  void Command(std::uint16_t id, const std::string& description) {
    if (ended_) return;
    answers_.push_back(description);
    SendDialogCommand(handle_, id);
  }

  // A script line as the keys or the click it stands for; false when it
  // fits nothing in the dialog.
  bool Answer(const ScriptAnswer& answer) {
    switch (answer.kind) {
      case ScriptAnswer::Kind::Ok: Press(Qt::Key_Return); return true;
      case ScriptAnswer::Kind::Cancel: Press(Qt::Key_Escape); return true;
      case ScriptAnswer::Kind::Button:
        if (QPushButton* button = ButtonNamed(answer.argument)) {
          button->click();
          return true;
        }
        return false;
      default: return false;
    }
  }

  // With nobody there and no line left: Esc, then the default button; a
  // dialog that takes neither is closed, so that nothing waits.
  void AnswerForNobody() {
    Press(Qt::Key_Escape);
    if (ended_) return;
    if (QPushButton* button = DefaultButton()) {
      button->click();
    } else {
      Press(Qt::Key_Return);
    }
    if (ended_) return;
    std::fprintf(stderr, "win16: the dialog \"%s\" took neither Esc nor its default button; it is closed\n",
                 qPrintable(windowTitle()));
    answers_.push_back("closed");
    done(0);
  }

  std::vector<std::string> LogFields() const {
    std::vector<std::string> fields = {"dialog", windowTitle().toStdString()};
    fields.insert(fields.end(), texts_.begin(), texts_.end());
    fields.insert(fields.end(), answers_.begin(), answers_.end());
    return fields;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Escape: Command(IDCANCEL, "cancel"); return;
      case Qt::Key_Enter:
      case Qt::Key_Return:
        // The button with the focus is the default one while it has it.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
          focused->click();
        } else if (QPushButton* button = DefaultButton()) {
          button->click();
        } else {
          Command(IDOK, "ok");
        }
        return;
      default: QDialog::keyPressEvent(event);
    }
  }

  // Esc comes here too in Qt's own handling.
  void reject() override { Command(IDCANCEL, "cancel"); }

  // The window manager's close button is Esc; the dialog stays unless its
  // procedure ends it.
  void closeEvent(QCloseEvent* event) override {
    Command(IDCANCEL, "cancel");
    if (!ended_) event->ignore();
  }

 private:
  QWidget* AddButton(const Win16DialogControl& control, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setAutoDefault(true);
    if ((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) button->setDefault(true);
    button->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    const std::uint16_t id = control.id;
    const std::string description = "button " + WithoutMnemonic(text).toStdString();
    connect(button, &QPushButton::clicked, this, [this, id, description] { Command(id, description); });
    buttons_.push_back(button);
    return button;
  }

  QWidget* AddStatic(const Win16DialogControl& control, const QString& text) {
    auto* label = new QLabel((control.style & SS_NOPREFIX) ? text : WithoutMnemonic(text), this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(StaticAlignment(control.style));
    label->setContentsMargins(0, 0, 0, 0);
    FitInto(*label, QtRect(control.rect).size());
    return label;
  }

  // The template was laid out for Windows' system font; in this host's font
  // the words of a text may need a line more than its rectangle holds.  The
  // text then takes a smaller size of the font, down to three quarters,
  // rather than lose its last line.
  static void FitInto(QLabel& label, const QSize& size) {
    QFont font = label.font();
    const int natural = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (int pixels = natural; pixels * 4 >= natural * 3; --pixels) {
      font.setPixelSize(pixels);
      label.setFont(font);
      if (label.heightForWidth(size.width()) <= size.height()) return;
    }
  }

  void Place(const Win16Rect& frame, const Win16Rect& client) {
    setFixedSize(client.right - client.left, client.bottom - client.top);
    move(frame.left, frame.top);
  }

  void Press(Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QWidget* target = key == Qt::Key_Return && focusWidget() ? focusWidget() : this;
    QApplication::sendEvent(target, &press);
  }

  QPushButton* DefaultButton() const {
    for (QPushButton* button : buttons_)
      if (button->isDefault()) return button;
    return nullptr;
  }

  QPushButton* ButtonNamed(const std::string& text) const {
    for (QPushButton* button : buttons_) {
      if (WithoutMnemonic(button->text()).compare(QString::fromStdString(text), Qt::CaseInsensitive) == 0)
        return button;
    }
    return nullptr;
  }

  std::uint16_t handle_;
  std::vector<std::string> texts_;
  std::vector<QPushButton*> buttons_;
  std::vector<std::string> answers_;
  bool ended_ = false;
};

// Nobody sees an offscreen dialog: its caption and texts go to standard
// error as the console form writes them, so that they are not lost.
void TellStandardError(const Win16DialogRequest& request) {
  std::string texts;
  for (std::size_t i = 0; i < request.controlCount; ++i) {
    const Win16DialogControl& control = request.controls[i];
    if (control.isButton) continue;
    if (!texts.empty()) texts += ' ';
    texts += control.text ? control.text : "";
  }
  std::fprintf(stderr, "%s: %s\n", request.caption ? request.caption : "", texts.c_str());
  std::fflush(stderr);
}

void FollowScript(TemplateDialog& dialog) {
  TakeScriptLine(&dialog, [&dialog](const std::optional<ScriptAnswer>& line) {
    if (dialog.Ended()) return;
    if (!line) {
      dialog.AnswerForNobody();
      return;
    }
    if (!dialog.Answer(*line)) {
      std::fprintf(stderr, "win16: script answer \"%s\" fits nothing in the dialog\n",
                   DescribeAnswer(*line).c_str());
    }
    if (!dialog.Ended()) FollowScript(dialog);
  });
}

}  // namespace

int DialogBaseUnits(std::int32_t* x, std::int32_t* y) {
  if (!EnsureApplication()) return 0;
  const QFontMetrics metrics(QApplication::font());
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  *x = (letters / 26 + 1) / 2;
  *y = metrics.height();
  return 1;
}

int RunTemplateDialog(const Win16DialogRequest* request) {
  if (!EnsureApplication()) return 0;
  TemplateDialog dialog(*request, WidgetOfWindow(request->owner));
  RegisterLayerWindow(request->dialog, &dialog);
  if (NobodyCanAnswer()) TellStandardError(*request);
  if (ScriptIsSet() || NobodyCanAnswer()) FollowScript(dialog);
  WatchEventSources();
  if (!dialog.Ended()) dialog.exec();
  ForgetLayerWindow(request->dialog);
  AppendLogLine(dialog.LogFields());
  return 1;
}

void EndTemplateDialog(std::uint16_t handle) {
  if (auto* dialog = dynamic_cast<TemplateDialog*>(LayerWindowOf(handle))) dialog->End();
}

}  // namespace win16ui
