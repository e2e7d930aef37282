// DialogBox: a dialog window made from its template, laid out in dialog
// units, initialised by its procedure and run by the form until EndDialog.
#include "win16/dialogs.h"

#include <cstdio>
#include <string>
#include <vector>

#include "case_blind.h"
#include "win16/resources.h"
#include "win16/text.h"
#include "win16/ui.h"
#include "window_table.h"

namespace win16 {
namespace detail {
namespace {

// The dialog base units of Windows 3.1's system font on a VGA screen, for
// when no form can measure the font of its dialogs.
constexpr int kHeadlessBaseUnitX = 8;
constexpr int kHeadlessBaseUnitY = 16;

struct BaseUnits {
  int x;
  int y;
};

BaseUnits DialogBaseUnits() {
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (ActiveUiBackend()->dialogBaseUnits(&x, &y) && x > 0 && y > 0) return {x, y};
  return {kHeadlessBaseUnitX, kHeadlessBaseUnitY};
}

// value * numerator / denominator, rounded to the nearest, as Windows'
// MulDiv rounds.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// A horizontal dialog unit is a quarter of the base unit, a vertical one an
// eighth.
RECT InPixels(int x, int y, int cx, int cy, BaseUnits units) {
  const int left = MulDiv(x, units.x, 4);
  const int top = MulDiv(y, units.y, 8);
  return {left, top, left + MulDiv(cx, units.x, 4), top + MulDiv(cy, units.y, 8)};
}

bool IsClass(LPCSTR name, const char* wanted) { return name != nullptr && SameIgnoringCase(name, wanted); }

// The dialog manager's window procedure: every message goes to the dialog
// procedure, and what it leaves alone needs nothing more here.
LRESULT DialogWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  const Window* window = WindowOf(handle);
  if (window == nullptr || !window->dialog) return 0;
  const DLGPROC proc = window->dialog->proc;
  return proc(handle, message, wParam, lParam);
}

HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner, DLGPROC proc) {
  const BaseUnits units = DialogBaseUnits();
  RECT client = InPixels(dialog.x, dialog.y, dialog.cx, dialog.cy, units);
  if ((dialog.style & DS_ABSALIGN) == 0) {
    if (const Window* ownerWindow = WindowOf(owner)) {
      const RECT origin = ClientOnScreen(*ownerWindow);
      client = {client.left + origin.left, client.top + origin.top, client.right + origin.left,
                client.bottom + origin.top};
    }
  }
  Window& window =
      NewWindow(dialog.style, dialog.caption ? dialog.caption : "", owner, FrameAround(dialog.style, client));
  window.proc = DialogWindowProc;
  window.dialog = std::make_unique<DialogState>();
  window.dialog->proc = proc;
  for (const DialogItemTemplate& item : dialog.items) {
    const bool isButton = IsClass(item.className, "BUTTON");
    // Only push buttons and static texts exist here; hidden controls show nothing.
    if ((!isButton && !IsClass(item.className, "STATIC")) || (item.style & WS_VISIBLE) == 0) continue;
    window.dialog->controls.push_back({static_cast<WORD>(item.id), isButton, item.style,
                                       InPixels(item.x, item.y, item.cx, item.cy, units),
                                       item.text ? item.text : ""});
  }
  return window.handle;
}

bool Ended(HWND dialog) {
  const Window* window = WindowOf(dialog);
  return window == nullptr || !window->dialog || window->dialog->ended;
}

void SendCommand(HWND dialog, WORD id) {
  SendMessage(dialog, WM_COMMAND, id, static_cast<LPARAM>(MAKELONG(0, BN_CLICKED)));
}

WORD DefaultButtonId(const DialogState& dialog) {
  for (const DialogControl& control : dialog.controls) {
    if (control.isButton && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return control.id;
  }
  return IDOK;  // what Enter sends in a dialog without a default button
}

// Nobody can press anything: the dialog gets what a user who wants it gone
// would give, Esc and then the default button.  Its texts go to standard
// error, as a box's do, so that they are not lost.
void AnswerWithoutDisplay(HWND handle) {
  const Window* window = WindowOf(handle);
  std::string texts;
  for (const DialogControl& control : window->dialog->controls) {
    if (!control.isButton) texts += (texts.empty() ? "" : " ") + control.text;
  }
  std::fprintf(stderr, "%s: %s\n", AnsiToUtf8(window->title).c_str(), AnsiToUtf8(texts).c_str());
  std::fflush(stderr);
  const WORD defaultId = DefaultButtonId(*window->dialog);
  SendCommand(handle, IDCANCEL);
  if (!Ended(handle)) SendCommand(handle, defaultId);
}

// Hands the dialog to the form, which runs it until EndDialog; false when
// the form cannot show it.
bool RunInForm(HWND handle, bool focusFirstTabStop) {
  Window& window = *WindowOf(handle);
  const std::string caption = AnsiToUtf8(window.title);
  std::vector<std::string> texts;
  for (const DialogControl& control : window.dialog->controls) texts.push_back(AnsiToUtf8(control.text));
  std::vector<Win16DialogControl> controls;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const DialogControl& control = window.dialog->controls[i];
    controls.push_back({control.id, control.isButton, control.style, SeamRect(control.rect), texts[i].c_str()});
  }
  const Win16DialogRequest request{handle,
                                   window.owner,
                                   caption.c_str(),
                                   window.style,
                                   SeamRect(window.frame),
                                   SeamRect(ClientOnScreen(window)),
                                   controls.data(),
                                   controls.size(),
                                   focusFirstTabStop};
  window.dialog->running = true;
  window.visible = true;
  const bool shown = ActiveUiBackend()->runDialog(&request) != 0;
  if (Window* after = WindowOf(handle)) {
    after->dialog->running = false;
    after->visible = false;
  }
  return shown;
}

}  // namespace

void DialogCommand(HWND dialog, WORD id) {
  if (!Ended(dialog)) SendCommand(dialog, id);
}

}  // namespace detail

using namespace detail;

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC dialogProc) {
  const DialogTemplate* dialog = FindDialogTemplate(instance, templateName);
  if (dialog == nullptr || dialogProc == nullptr) return -1;
  PresentPaintedWindows();
  const HWND handle = CreateDialogWindow(*dialog, owner, dialogProc);
  const bool focusFirstTabStop = SendMessage(handle, WM_INITDIALOG, 0, 0) != 0;
  if (!Ended(handle) && !RunInForm(handle, focusFirstTabStop) && !Ended(handle)) AnswerWithoutDisplay(handle);
  const Window* window = WindowOf(handle);
  if (window == nullptr) return -1;  // its procedure destroyed it
  // A dialog that took neither Esc nor its default button is closed all the
  // same when nobody can answer it, as if cancelled.
  const int result = window->dialog->ended ? window->dialog->result : IDCANCEL;
  DestroyWindow(handle);
  return result;
}

void EndDialog(HWND dialog, int result) {
  Window* window = WindowOf(dialog);
  if (window == nullptr || !window->dialog || window->dialog->ended) return;
  window->dialog->ended = true;
  window->dialog->result = result;
  if (window->dialog->running) ActiveUiBackend()->endDialog(dialog);
}

}  // namespace win16
