// The Windows layer's windows, text, dialogs and waits in the Qt form, on
// Qt's offscreen platform: the layer chooses the form, opens the plugin
// beside it and the test looks at the real widgets and the backing images.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "colour_extent.h"
#include "intro_dialog.h"
#include "plugin_driver.h"
#include "win16/dialogs.h"
#include "win16/event_sources.h"
#include "win16/fonts.h"
#include "win16/painting.h"
#include "win16/resources.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace win16 {
namespace {

using testing::Extent;
using testing::ExtentOf;
using testing::Intro;
using testing::IntroProc;
using testing::kContinue;
using testing::kExit;
using win16ui::testing::ScriptedSession;
using win16ui::testing::SplitFields;

// Cases call the Windows-style functions and compare the results with the Qt widgets that appear
// and with the pixels of a window's backing image. A shared fixture brings the application up,
// registers one window class and destroys leftover windows; two parameterised suites build on it
// and run the intro dialog from tables of script lines or key presses. Modal calls block, so a
// case queues its script lines or a single-shot timer first and only then opens the box or dialog.
// What the dialog procedure saw comes back through the shared Intro() record, which SetUp clears
// before each case.
constexpr char kClassName[] = "Tabulon for Windows Demo Un-install";
constexpr COLORREF kBright = RGB(0, 255, 0);
constexpr COLORREF kShadow = RGB(0, 100, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A static, because the window procedure is handed only a window and a message and cannot reach
// the fixture. It is 0 until MaximisedWindow assigns it, which has to happen before the window
// paints.
HFONT& TitleFont() {
  static HFONT font = 0;
  return font;
}

// The width is the average character width, so callers can stretch the text while the height stays
// at 52. A positive height means the whole character cell: a line drawn at y 55 ends by 107.
HFONT MakeTitleFont(int width) {
  LOGFONT description;
  description.lfHeight = 52;
  description.lfWidth = width;
  description.lfWeight = 900;
  description.lfPitchAndFamily = FF_ROMAN;
  std::strcpy(description.lfFaceName, "Times New Roman");
  return CreateFontIndirect(&description);
}

// Paints as the trial removal tool's main window does: black, the shadow,
// then the bright title.
LRESULT TitleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The default procedure gets everything but painting. The close case depends on that, since
  // WM_CLOSE destroys the window there.
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  // In opaque mode the bright copy would fill its character cells with the background colour and
  // wipe out the shadow under it.
  SetBkMode(paint.hdc, TRANSPARENT);
  SelectObject(paint.hdc, TitleFont());
  SetTextColor(paint.hdc, kShadow);
  // TextOut takes a length and does not look for the zero: this text has 19 characters and the
  // next one 15, so a changed text needs a changed count in both colours.
  TextOut(paint.hdc, 7, 7, "Tabulon for Windows", 19);
  TextOut(paint.hdc, 7, 57, "Demo Un-install", 15);
  SetTextColor(paint.hdc, kBright);
  TextOut(paint.hdc, 5, 5, "Tabulon for Windows", 19);
  TextOut(paint.hdc, 5, 55, "Demo Un-install", 15);
  EndPaint(window, &paint);
  return 0;
}

// Finds the widget by the handle's number in its object name: handle 3 is looked for as
// win16-window-3. The result is null when no top-level widget has that name.
QWidget* WidgetOf(HWND window) {
  const QString name = QStringLiteral("win16-window-%1").arg(window);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == name) return widget;
  return nullptr;
}

// Runs `look` once the modal loop that is about to start has run for `ms`.
void WhileOpen(int ms, std::function<void()> look) { QTimer::singleShot(ms, qApp, std::move(look)); }

// MaximisedWindow records its windows in made_ and TearDown destroys those still listed. A case
// that gets rid of a window earlier must also take it off the list.
class Win16QtWindows : public ::testing::Test {
 protected:
  // Qt reads this variable when the application is constructed, so it has to be set before the
  // first SetUp. The 1 replaces a value already in the environment.
  static void SetUpTestSuite() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no case goes looking for
    // widgets under another form.
    ASSERT_STREQ(ActiveUiBackend()->name, "qt");
    // The screen's size brings the application up, so that timers can run.
    screenWidth_ = GetSystemMetrics(SM_CXSCREEN);
    screenHeight_ = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_NE(qApp, nullptr);
    Intro() = {};
    // SetUp runs for every case, but Windows accepts a class name only once in a process. The flag
    // is set after the registration has succeeded, so a failed attempt is made again by the next
    // case.
    static bool registered = false;
    if (!registered) {
      WNDCLASS windowClass;
      windowClass.lpfnWndProc = TitleProc;
      windowClass.hCursor = LoadCursor(0, IDC_WAIT);
      windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
      // The name is given in lower case while the resource is called UNINSTAL, so the lookup has
      // to ignore letter case for the window to get its icon.
      windowClass.hIcon = LoadIcon(RegisterInstance(&kResources), "uninstal");
      windowClass.lpszClassName = kClassName;
      ASSERT_NE(RegisterClass(&windowClass), 0);
      registered = true;
    }
  }

  void TearDown() override {
    for (HWND window : made_) DestroyWindow(window);
  }

  HWND MaximisedWindow(int fontWidth = 27) {
    TitleFont() = MakeTitleFont(fontWidth);
    const HWND window = CreateWindow(kClassName, kClassName, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, nullptr);
    made_.push_back(window);
    ShowWindow(window, SW_SHOWMAXIMIZED);
    // Has the window painted at once instead of leaving WM_PAINT to a message loop. Cases that
    // read the image straight afterwards run no such loop.
    UpdateWindow(window);
    return window;
  }

  static constexpr IconColor kPalette[] = {{'#', RGB(0, 0, 160)}};
  static constexpr const char* kRows[] = {"##", "##"};
  static constexpr IconResource kIcons[] = {{1, "UNINSTAL", 2, 2, kPalette, kRows}};
  // Registered by address for a class that outlives the first case's fixture object, so these
  // tables need static lifetime.
  static constexpr ModuleResources kResources = {{}, kIcons};

  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::vector<HWND> made_;
};

TEST_F(Win16QtWindows, AMaximisedPopupCoversTheScreenWithTheHourglassOverIt) {
  const HWND window = MaximisedWindow();
  QWidget* widget = WidgetOf(window);
  ASSERT_NE(widget, nullptr);
  EXPECT_TRUE(widget->isVisible());
  // The window was created with CW_USEDEFAULT for its place and size, so covering the screen is
  // the work of SW_SHOWMAXIMIZED alone.
  EXPECT_EQ(widget->geometry(), QRect(0, 0, screenWidth_, screenHeight_));
  EXPECT_TRUE(widget->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(widget->cursor().shape(), Qt::WaitCursor);
  EXPECT_EQ(widget->windowTitle(), QString::fromLatin1(kClassName));
  EXPECT_FALSE(widget->windowIcon().isNull());
  RECT client;
  GetClientRect(window, &client);
  // A client rectangle starts at 0, 0, so right and bottom are its width and height. They equal
  // the screen's because the popup has no frame.
  EXPECT_EQ(client.right, screenWidth_);
  EXPECT_EQ(client.bottom, screenHeight_);
}

TEST_F(Win16QtWindows, TextOutDrawsItsColourWhereItWasAskedWithTheShadowBelowRight) {
  const WindowImage image = GetWindowImage(MaximisedWindow());
  const Extent bright = ExtentOf(image, kBright);
  const Extent shadow = ExtentOf(image, kShadow);
  // The counts come first because the edges compared below mean little if hardly a pixel was
  // found.
  ASSERT_GT(bright.count, 1000);
  ASSERT_GT(shadow.count, 100);  // what the bright copy leaves of it
  // Both lines, the second 50 pixels below the first, at the top left.
  EXPECT_GE(bright.left, 5);
  EXPECT_LT(bright.left, 12);
  EXPECT_GE(bright.top, 5);
  // The first line's cell ends at 57 (5 plus the height of 52), so a bottom edge beyond 75 proves
  // that the second line was drawn too. Its own cell ends at 107.
  EXPECT_GT(bright.bottom, 55 + 20);
  EXPECT_LE(bright.bottom, 55 + 52);
  // The shadow is drawn at x 7 and the bright copy at x 5, so their right edges differ by exactly
  // 2; the bottom edges do the same.
  EXPECT_EQ(shadow.right - bright.right, 2);
  EXPECT_EQ(shadow.bottom - bright.bottom, 2);
  // Nothing is drawn below the lines.
  for (int y = 120; y < image.height; ++y) ASSERT_EQ(image.At(image.width / 2, y), PixelOf(RGB(0, 0, 0)));
}

TEST_F(Win16QtWindows, TheAverageWidthOfTheFontStretchesItsText) {
  const Extent narrow = ExtentOf(GetWindowImage(MaximisedWindow(14)), kBright);
  // Destroyed by hand and therefore taken off the list, or TearDown would destroy the same handle
  // a second time.
  DestroyWindow(made_.back());
  made_.pop_back();
  const Extent wide = ExtentOf(GetWindowImage(MaximisedWindow(28)), kBright);
  // Twice the average width, 28 against 14, should give about twice the extent. The limits leave a
  // tenth either way for the rounding of glyph widths.
  const double ratio = double(wide.right - wide.left) / (narrow.right - narrow.left);
  EXPECT_GT(ratio, 1.8);
  EXPECT_LT(ratio, 2.2);
  EXPECT_EQ(wide.bottom - wide.top, narrow.bottom - narrow.top);  // the height stays
}

TEST_F(Win16QtWindows, DrawTextCentresItsLineAndShowsBeforeTheBoxWithoutReleasingTheContext) {
  ScriptedSession session;
  // The answer has to be queued before MessageBox is called, as that call does not return until
  // the box is answered.
  session.Script({"ok"});
  const HWND window = MaximisedWindow();
  const HDC dc = GetDC(window);
  RECT client;
  GetClientRect(window, &client);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kYellow);
  // The length of -1 means that the text ends at its zero. DT_VCENTER takes effect only together
  // with DT_SINGLELINE.
  EXPECT_GT(DrawText(dc, "Deleting demo files and icon.  Please wait...", -1, &client,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE),
            8);
  const Extent yellow = ExtentOf(GetWindowImage(window), kYellow);
  ASSERT_GT(yellow.count, 20);  // a small font: most of its pixels are blended
  // The extent covers inked pixels, not character cells, so its middle can lie a little off the
  // screen's; hence the tolerances.
  EXPECT_NEAR((yellow.left + yellow.right) / 2.0, screenWidth_ / 2.0, 4);
  EXPECT_NEAR((yellow.top + yellow.bottom) / 2.0, screenHeight_ / 2.0, 6);
  MessageBox(window, "Un-install was successful!", kClassName, MB_ICONEXCLAMATION);
  // The window shows the line already, while the context is still held.
  const QImage shown = WidgetOf(window)->grab().toImage();
  // The grab renders the widget itself, so its count is an independent check on the one from the
  // backing image. The mask drops the alpha byte. Qt keeps red in the high byte, which makes
  // yellow 0xFFFF00 here, while the COLORREF has red in the low byte and is 0x00FFFF.
  int yellowShown = 0;
  for (int y = yellow.top; y < yellow.bottom; ++y)
    for (int x = yellow.left; x < yellow.right; ++x) yellowShown += (shown.pixel(x, y) & 0xFFFFFF) == 0xFFFF00;
  EXPECT_EQ(yellowShown, yellow.count);
  ReleaseDC(window, dc);
}

TEST_F(Win16QtWindows, TheWindowManagersCloseIsWmCloseToTheWindowProcedure) {
  const HWND window = MaximisedWindow();
  WidgetOf(window)->close();
  // Qt's close only leads to a message: the window lives until WM_CLOSE has been fetched and
  // dispatched.
  EXPECT_TRUE(IsWindow(window));
  MSG message;
  ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
  EXPECT_EQ(message.message, WM_CLOSE);
  EXPECT_EQ(message.hwnd, window);
  DispatchMessage(&message);  // DefWindowProc destroys it
  EXPECT_FALSE(IsWindow(window));
  // The window is already gone, so TearDown must not be left with its handle.
  made_.clear();
}

TEST_F(Win16QtWindows, AnOwnedBoxIsModalToItsOwnerAndABoxWithoutCaptionSaysError) {
  ScriptedSession session;
  // The wait keeps the box open well past the 20 ms after which the timer looks at it.
  session.Script({"wait 100", "ok"});
  const HWND window = MaximisedWindow();
  QWidget* parent = nullptr;
  Qt::WindowModality modality = Qt::NonModal;
  // The values are copied out and compared after the box has closed. A failed ASSERT in here
  // leaves only the lambda; parent then stays null and the comparison below fails as well.
  WhileOpen(20, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    parent = box->parentWidget();
    modality = box->windowModality();
  });
  EXPECT_EQ(MessageBox(window, "Unable to establish connection with Windows shell.", nullptr, MB_ICONHAND), IDOK);
  EXPECT_EQ(parent, WidgetOf(window));
  EXPECT_EQ(modality, Qt::WindowModal);
  const std::vector<std::string> fields = session.OnlyLogFields();
  // Guards the index below. The box was given a null caption, for which Windows shows "Error".
  ASSERT_GE(fields.size(), 2u);
  EXPECT_EQ(fields[1], "Error");
}

// Returns the value the procedure ended the dialog with. The instance is registered on the first
// call and reused by later ones; an owner of 0 means none.
int RunIntro(HWND owner = 0) {
  static const HINSTANCE instance = RegisterInstance(&testing::kIntroResources);
  return DialogBox(instance, MAKEINTRESOURCE(1), owner, IntroProc);
}

// One scripted run and what it should leave behind. The commands are what the procedure received,
// in order, and the logged answers are what follows the dialog's own texts in the log. Esc appears
// as IDCANCEL in the first and as "cancel" in the second; a line that fits nothing appears in
// neither.
struct ScriptCase {
  const char* name;
  std::vector<std::string> script;
  int result;
  std::vector<WORD> commands;
  std::vector<std::string> answersLogged;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class Win16QtDialogScripts : public Win16QtWindows, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(Win16QtDialogScripts, DriveTheTemplatesDialog) {
  const ScriptCase& c = GetParam();
  ScriptedSession session;
  session.Script(c.script);
  EXPECT_EQ(RunIntro(), c.result);
  EXPECT_EQ(Intro().commands, c.commands);
  // The log keeps the ampersands of the button texts here, but scripts and logged answers leave
  // them out: "button exit" matches E&xit in any letter case and is logged as "button Exit".
  std::vector<std::string> expected = {"dialog", testing::kIntroCaption, testing::kIntroFirstText,
                                       testing::kIntroSecondText, "E&xit", "&Continue"};
  expected.insert(expected.end(), c.answersLogged.begin(), c.answersLogged.end());
  EXPECT_EQ(session.OnlyLogFields(), expected);
}

// Esc alone never ends this dialog, because the procedure ignores IDCANCEL. An empty script
// therefore gives two commands, IDCANCEL and then kExit from the default button. The case names
// become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, Win16QtDialogScripts,
    ::testing::Values(
        ScriptCase{"AButtonByItsText", {"button Continue"}, kContinue, {kContinue}, {"button Continue"}},
        ScriptCase{"EscIgnoredThenAButton", {"cancel", "button exit"}, kExit, {IDCANCEL, kExit},
                   {"cancel", "button Exit"}},
        ScriptCase{"EnterPressesTheDefault", {"ok"}, kExit, {kExit}, {"button Exit"}},
        ScriptCase{"NoLineLeftGivesEscThenTheDefault", {}, kExit, {IDCANCEL, kExit}, {"cancel", "button Exit"}},
        ScriptCase{"ALineThatFitsNothingIsPassedOver", {"button Maybe", "file /x", "button Continue"}, kContinue,
                   {kContinue}, {"button Continue"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Nobody sees Qt's offscreen screen: the dialog's caption and texts go to
// standard error as the console form writes them.
TEST_F(Win16QtWindows, OffscreenADialogTellsStandardErrorItsCaptionAndTexts) {
  ScriptedSession session;
  ::testing::internal::CaptureStderr();
  // With nothing scripted the dialog gets Esc and then its default button, hence kExit.
  EXPECT_EQ(RunIntro(), kExit);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string(testing::kIntroCaption) + ": " + testing::kIntroFirstText + " " + testing::kIntroSecondText +
                "\n");
}

TEST_F(Win16QtWindows, AWaitLineHoldsTheDialogBeforeTheNextLine) {
  ScriptedSession session;
  // The cancel does not end the dialog, so both waits fall within one run and add up to the 500 ms
  // demanded below.
  session.Script({"wait 300", "cancel", "wait 200", "button Continue"});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunIntro(), kContinue);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(Intro().commands, (std::vector<WORD>{IDCANCEL, kContinue}));
}

TEST_F(Win16QtWindows, TheDialogShowsCentredOnTheScreenInItsTemplatesLayout) {
  ScriptedSession session;
  session.Script({"wait 200", "button Continue"});
  const HWND owner = MaximisedWindow();
  QRect placed;
  QString focused;
  std::vector<QRect> controls;
  bool wrapped = false;
  // The dialog can be examined only while it is open, so its geometry is copied out here and
  // checked after RunIntro has returned.
  WhileOpen(50, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    placed = QRect(dialog->pos(), dialog->size());
    if (auto* button = qobject_cast<QPushButton*>(dialog->focusWidget())) focused = button->text();
    // Direct children only, so that widgets nested inside a control do not add to the four
    // expected. The checks below go by position: 0 and 1 are the texts, 2 is Exit and 3 is
    // Continue.
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      controls.push_back(child->geometry());
      if (auto* label = qobject_cast<QLabel*>(child)) {
        wrapped = wrapped || label->wordWrap();
        // None of a text is cut off at the foot of its rectangle.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
      }
    }
    EXPECT_EQ(dialog->parentWidget(), WidgetOf(owner));
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  });
  EXPECT_EQ(RunIntro(owner), kContinue);
  const RECT& centred = Intro().centredRect;
  EXPECT_EQ(Intro().screenWidth, screenWidth_);
  // On a screen 800 wide, a frame 300 wide starts at (800 - 300) / 2 = 250. Integer division drops
  // an odd half pixel.
  EXPECT_EQ(centred.left, (screenWidth_ - (centred.right - centred.left)) / 2);
  EXPECT_EQ(centred.top, (screenHeight_ - (centred.bottom - centred.top)) / 2);
  EXPECT_EQ(placed.topLeft(), QPoint(centred.left, centred.top));
  // The client area is the frame less the caption and the border.
  EXPECT_EQ(placed.width(), centred.right - centred.left - 2 * GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(focused, QStringLiteral("E&xit"));  // the first tab stop
  ASSERT_EQ(controls.size(), 4u);
  EXPECT_TRUE(wrapped);
  // The buttons side by side at the bottom, Continue left of Exit, as the
  // template has them; the texts above them.
  EXPECT_LT(controls[3].left(), controls[2].left());
  EXPECT_EQ(controls[3].top(), controls[2].top());
  EXPECT_LT(controls[1].bottom(), controls[2].top());
  EXPECT_EQ(controls[2].width(), controls[3].width());
}

struct KeyPress {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

// The commands must not be empty: the last one also serves as the result expected from the dialog.
struct KeyCase {
  const char* name;
  std::vector<KeyPress> keys;
  std::vector<WORD> commands;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class Win16QtDialogKeys : public Win16QtWindows, public ::testing::WithParamInterface<KeyCase> {};

// The keys go to the real dialog while the script holds it open.
TEST_P(Win16QtDialogKeys, WorkAsInWindows) {
  ScriptedSession session;
  // Far longer than the keys need. The run has to finish within 2500 ms, so a pass shows that the
  // keys ended the dialog and not the end of the script.
  session.Script({"wait 3000"});
  const KeyCase& c = GetParam();
  WhileOpen(20, [&c] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    // Shortcuts reach the active window only; the platform activates a
    // window shown in its own time.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    for (const KeyPress& press : c.keys) {
      // Looked up anew for each press because Tab moves the focus. The dialog itself takes the key
      // when nothing has the focus.
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
      QTest::keyClick(target, press.key, press.modifiers);
    }
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RunIntro(), c.commands.back());
  EXPECT_EQ(Intro().commands, c.commands);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500)) << "ended by the keys";
}

// The focus starts on Exit. One Tab moves it to Continue, so Return gives kContinue; a second Tab
// comes back round to Exit, so Enter gives kExit. The Esc case needs a further key because
// IDCANCEL leaves the dialog open.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, Win16QtDialogKeys,
    ::testing::Values(KeyCase{"EnterPressesTheDefaultButton", {{Qt::Key_Return, Qt::NoModifier}}, {kExit}},
                      KeyCase{"TabMovesToTheNextButton",
                              {{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}},
                              {kContinue}},
                      KeyCase{"TabGoesRoundTheButtons",
                              {{Qt::Key_Tab, Qt::NoModifier},
                               {Qt::Key_Tab, Qt::NoModifier},
                               {Qt::Key_Enter, Qt::NoModifier}},
                              {kExit}},
                      KeyCase{"AltWithTheUnderlinedLetter", {{Qt::Key_C, Qt::AltModifier}}, {kContinue}},
                      KeyCase{"AltWithTheOtherLetter", {{Qt::Key_X, Qt::AltModifier}}, {kExit}},
                      KeyCase{"EscSendsCancelWhichTheProcedureIgnores",
                              {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_C, Qt::AltModifier}},
                              {IDCANCEL, kContinue}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win16QtWindows, TheCloseButtonOfADialogSendsCancel) {
  ScriptedSession session;
  session.Script({"wait 3000"});
  WhileOpen(20, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_FALSE(dialog->close());  // the procedure ignores IDCANCEL: it stays
    EXPECT_TRUE(dialog->isVisible());
    // The dialog is still open after the refused close, so a button has to end it. That is why
    // kExit follows IDCANCEL in the commands.
    QTest::keyClick(dialog, Qt::Key_X, Qt::AltModifier);
  });
  EXPECT_EQ(RunIntro(), kExit);
  EXPECT_EQ(Intro().commands, (std::vector<WORD>{IDCANCEL, kExit}));
}

// A source with data waiting whose handler notes that it ran and removes
// itself, as a DDE connection that hears its peer.
class PendingSource {
 public:
  PendingSource() {
    EXPECT_EQ(::pipe(fds_), 0);
    // The byte makes the read end ready from the start, so the handler is due as soon as the layer
    // waits for events. Nobody reads the byte, so the source would stay ready if the handler did
    // not remove it.
    EXPECT_EQ(::write(fds_[1], "x", 1), 1);
    // The handler holds this object's address, so the object must stay where it is while the
    // source is registered.
    id_ = AddEventSource(fds_[0], [this] {
      ran_ = true;
      RemoveEventSource(id_);
      if (onRun_) onRun_();
    });
  }
  ~PendingSource() {
    // Needed when the handler never ran. It comes before the descriptors are closed, so that no
    // closed one is left registered.
    RemoveEventSource(id_);
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  bool Ran() const { return ran_; }
  // To be set before the wait begins, since the handler removes its source on the first run and
  // the callback gets no second chance.
  void OnRun(std::function<void()> onRun) { onRun_ = std::move(onRun); }

 private:
  int fds_[2] = {-1, -1};
  EventSourceId id_ = 0;
  bool ran_ = false;
  std::function<void()> onRun_;
};

TEST_F(Win16QtWindows, EventSourcesAreServedWhileADialogWaits) {
  ScriptedSession session;
  session.Script({"wait 200", "button Continue"});
  PendingSource source;
  bool ranBeforeTheCommand = false;
  // Evaluated inside the handler: an empty command list there means the source was served during
  // the wait and not after the button was pressed.
  source.OnRun([&] { ranBeforeTheCommand = Intro().commands.empty(); });
  EXPECT_EQ(RunIntro(), kContinue);
  EXPECT_TRUE(source.Ran());
  EXPECT_TRUE(ranBeforeTheCommand);
}

TEST_F(Win16QtWindows, EventSourcesAreServedWhileABoxWaits) {
  ScriptedSession session;
  session.Script({"wait 200", "ok"});
  PendingSource source;
  MessageBox(0, "text", "caption", MB_OK);
  EXPECT_TRUE(source.Ran());
}

TEST_F(Win16QtWindows, GetMessageServesEventSourcesWhileAWindowIsShown) {
  MaximisedWindow();
  MSG message;
  PendingSource source;
  // The quit message is what ends the wait: GetMessage returns false for it and passes the exit
  // code 4 in wParam.
  source.OnRun([] { PostQuitMessage(4); });
  EXPECT_FALSE(GetMessage(&message, 0, 0, 0));
  EXPECT_EQ(message.wParam, 4);
  EXPECT_TRUE(source.Ran());
}

}  // namespace
}  // namespace win16
