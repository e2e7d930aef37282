// The Windows layer's windows, messages, painting and dialogs in the console
// form: no display, so nothing may wait, and what is painted is read back
// from the windows' backing images.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gradient_bands.h"
#include "intro_dialog.h"
#include "win16/dialogs.h"
#include "win16/fonts.h"
#include "win16/instance.h"
#include "win16/painting.h"
#include "win16/resources.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace win16 {
namespace {

using testing::Intro;
using testing::IntroProc;
using testing::kContinue;
using testing::kExit;

// What the window procedures of the tests were sent.
std::vector<UINT>& Seen() {
  // A function static, because the window procedures are plain functions with no way to reach the
  // fixture. It lives as long as the process, so SetUp has to clear it for each case.
  static std::vector<UINT> seen;
  return seen;
}

// Each comparison adds 0 or 1, so the result is how often the message was recorded since SetUp
// last cleared the list.
int Count(UINT message) {
  int count = 0;
  for (UINT seen : Seen()) count += seen == message;
  return count;
}

// The fixture behind the cases that need the console form. Window procedures report into Seen()
// and Intro(), which are shared by the whole process and reset in SetUp. Make() records windows in
// made_ so that TearDown can destroy them.
class Win16Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display: the console form, whatever the test run's environment.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WIN16_UI_SCRIPT", "WIN16_UI_LOG"})
      ::unsetenv(variable);
    // The last test in this file shows that the choice of backend sticks for the process, so the
    // variables must be gone before this first asks for it. A failed ASSERT here also keeps the
    // case's body from running.
    ASSERT_STREQ(ActiveUiBackend()->name, "console");
    Seen().clear();
    Intro() = {};
  }

  // The binary may run every case in one process: no window outlives its
  // case, and no quit is left posted.
  void TearDown() override {
    // Some of these may have been destroyed by the case already. That does no harm, because
    // DestroyWindow answers FALSE for a dead handle.
    for (HWND window : made_) DestroyWindow(window);
    // Comes after the windows are destroyed, since a WM_DESTROY handler may post a quit of its
    // own. Posting one here ensures that the loop below has a quit to end on, and the loop then
    // uses it up.
    PostQuitMessage(0);
    MSG message;
    while (GetMessage(&message, 0, 0, 0)) {
    }
  }

  // Creates a window without title, parent or menu. Only windows made through here are destroyed
  // by TearDown; a failed creation gives 0 and is not recorded.
  HWND Make(const char* className, DWORD style, int x, int y, int width, int height) {
    const HWND window = CreateWindow(className, "", style, x, y, width, height, 0, 0, 0, nullptr);
    if (window != 0) made_.push_back(window);
    return window;
  }

  // A class of its own for each window the test makes.
  static const char* NewClass(WNDPROC proc, HBRUSH background = 0, HCURSOR cursor = 0) {
    static std::vector<std::string> names;
    // The number is the count of names before this one is added: TestClass0, then TestClass1. The
    // list is static because a class name can be registered only once, and classes of earlier
    // cases may still be there.
    names.push_back("TestClass" + std::to_string(names.size()));
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hbrBackground = background;
    windowClass.hCursor = cursor;
    windowClass.lpszClassName = names.back().c_str();
    EXPECT_NE(RegisterClass(&windowClass), 0);
    // Good only until the next call: when the vector grows, its short strings move and their
    // characters with them. Callers hand the name straight to CreateWindow.
    return names.back().c_str();
  }

  // With every measure left at CW_USEDEFAULT the window has no size yet. Cases that need an area
  // to paint maximise it first.
  HWND NewPopup(WNDPROC proc, HBRUSH background = 0) {
    return Make(NewClass(proc, background), WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  }

 private:
  std::vector<HWND> made_;
};

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Recorded before the default handling, so messages that DefWindowProc sends in turn are listed
  // after the one that caused them.
  Seen().push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

// A creation handler that fails as the trial removal tool's does when DDE
// cannot start: it destroys its own window and answers 0.
LRESULT DestroyingOnCreateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Seen().push_back(message);
  if (message == WM_CREATE) {
    // Sends WM_DESTROY to this same procedure while WM_CREATE is still being handled. The 0
    // answered afterwards normally means success, so CreateWindow has to notice for itself that
    // the window is gone.
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProc(window, message, wParam, lParam);
}

LRESULT RefusingCreateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Seen().push_back(message);
  // Minus one is the answer by which a WM_CREATE handler refuses the window. Unlike the procedure
  // above, this one leaves the destroying to CreateWindow.
  return message == WM_CREATE ? -1 : DefWindowProc(window, message, wParam, lParam);
}

TEST_F(Win16Windows, ACreationHandlerThatDestroysItsWindowLeavesCreateWindowWithNone) {
  const HWND window = NewPopup(DestroyingOnCreateProc);
  EXPECT_EQ(window, 0);
  EXPECT_EQ(Seen(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
  MSG message;
  EXPECT_FALSE(GetMessage(&message, 0, 0, 0));  // the quit posted while it was destroyed
}

TEST_F(Win16Windows, ACreationHandlerAnsweringMinusOneLeavesNoWindow) {
  EXPECT_EQ(NewPopup(RefusingCreateProc), 0);
  // The procedure destroys nothing itself, so the WM_DESTROY seen here comes from CreateWindow
  // undoing the refused window.
  EXPECT_EQ(Seen(), (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
}

TEST_F(Win16Windows, ClassesAreFoundInAnyLetterCaseAndRegisteredOnce) {
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = RecordingProc;
  windowClass.lpszClassName = "Tabulon for Windows Demo Un-install";
  EXPECT_NE(RegisterClass(&windowClass), 0);
  // Only the letter case differs from the name registered above, so this counts as the same class
  // and is refused.
  windowClass.lpszClassName = "TABULON FOR WINDOWS DEMO UN-INSTALL";
  EXPECT_EQ(RegisterClass(&windowClass), 0);
  EXPECT_NE(CreateWindow("tabulon for windows demo un-install", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(CreateWindow("no such class", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
}

TEST_F(Win16Windows, APopupAtTheDefaultPlaceIsHiddenAndOfNoSizeUntilShownMaximised) {
  const HWND window = NewPopup(RecordingProc);
  ASSERT_NE(window, 0);
  RECT rect;
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  // ShowWindow answers whether the window was visible before the call: FALSE here, and TRUE when
  // it is repeated at the end of the case.
  EXPECT_FALSE(ShowWindow(window, SW_SHOWMAXIMIZED));
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
  GetClientRect(window, &rect);
  // A popup without border or caption has a client area as large as its window, so this is the
  // full screen size.
  EXPECT_EQ(rect.right, 640);  // the screen without a display
  EXPECT_EQ(rect.bottom, 480);
  EXPECT_TRUE(ShowWindow(window, SW_SHOWMAXIMIZED));
}

TEST_F(Win16Windows, UpdateWindowPaintsAtOnceAndOnlyWhatNeedsIt) {
  const HWND window = NewPopup(RecordingProc);
  UpdateWindow(window);  // hidden: nothing to paint
  EXPECT_EQ(Count(WM_PAINT), 0);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  UpdateWindow(window);
  EXPECT_EQ(Count(WM_PAINT), 1);
  // The background is erased once, as part of the one paint, and not again by the UpdateWindow
  // that follows.
  EXPECT_EQ(Count(WM_ERASEBKGND), 1);
  UpdateWindow(window);  // painted already
  EXPECT_EQ(Count(WM_PAINT), 1);
}

TEST_F(Win16Windows, OnceTheQuitIsPostedGetMessageGivesItBeforeAnyPaint) {
  const HWND window = NewPopup(RecordingProc);
  ShowWindow(window, SW_SHOWMAXIMIZED);  // needs painting
  PostQuitMessage(7);
  MSG message;
  EXPECT_FALSE(GetMessage(&message, 0, 0, 0));
  EXPECT_EQ(message.message, WM_QUIT);
  // The exit code given to PostQuitMessage arrives in wParam. Seven tells it apart from the 0 of a
  // quit that GetMessage makes up when nothing is left to come.
  EXPECT_EQ(message.wParam, 7);
  EXPECT_EQ(Count(WM_PAINT), 0);
}

TEST_F(Win16Windows, GetMessageGivesThePaintThenNeverWaitsWithoutAScreen) {
  const HWND window = NewPopup(RecordingProc);
  ShowWindow(window, SW_SHOWMAXIMIZED);
  MSG message;
  ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
  EXPECT_EQ(message.message, WM_PAINT);
  EXPECT_EQ(message.hwnd, window);
  // Without this the window would still need painting, and the next GetMessage would have a
  // WM_PAINT to give instead of the end.
  DispatchMessage(&message);  // DefWindowProc marks it painted
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(GetMessage(&message, 0, 0, 0));  // nothing can ever come
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 0);
  // The bound on the time is what shows that GetMessage returned at once rather than waiting for a
  // message.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(Win16Windows, SendingWmDestroyRunsTheHandlerButKeepsTheWindow) {
  const HWND window = NewPopup(RecordingProc);
  // Sending the message only calls the procedure. The window itself goes with DestroyWindow, which
  // sends WM_DESTROY once more, hence the count of 2 below.
  SendMessage(window, WM_DESTROY, 0, 0);
  EXPECT_EQ(Count(WM_DESTROY), 1);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(Count(WM_DESTROY), 2);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(DestroyWindow(window));
  // A dead handle reaches no procedure: the answer is 0 and the count stays at 2.
  EXPECT_EQ(SendMessage(window, WM_DESTROY, 0, 0), 0);
  EXPECT_EQ(Count(WM_DESTROY), 2);
}

TEST_F(Win16Windows, TheDefaultProcedureErasesWithTheClassBrushAndDestroysOnClose) {
  // Created visible, so it needs painting without a ShowWindow. It bypasses Make() and is
  // destroyed by the WM_CLOSE at the end of the case.
  const HWND window =
      CreateWindow(NewClass(DefWindowProc, CreateSolidBrush(RGB(10, 20, 30))), "", WS_POPUP | WS_VISIBLE, 5, 5,
                   40, 30, 0, 0, 0, nullptr);
  ASSERT_TRUE(IsWindow(window));
  MSG message;
  ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
  DispatchMessage(&message);
  const WindowImage image = GetWindowImage(window);
  ASSERT_EQ(image.width, 40);
  ASSERT_EQ(image.height, 30);
  EXPECT_EQ(image.At(0, 0), PixelOf(RGB(10, 20, 30)));
  // The opposite corner of the 40 by 30 image: together with the first pixel it shows that the
  // brush covered the whole client area.
  EXPECT_EQ(image.At(39, 29), PixelOf(RGB(10, 20, 30)));
  EXPECT_EQ(DefWindowProc(window, WM_COMMAND, 1, 0), 0);
  SendMessage(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
}

LRESULT BandsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Everything but painting takes the default course, including the erasing of the background with
  // the class's black brush.
  if (message != WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  EXPECT_EQ(testing::PaintGradientBands(window, paint.hdc, 64), 0);
  EndPaint(window, &paint);
  return 0;
}

TEST_F(Win16Windows, FilledBandsLieInTheBackingImageClippedAtTheBottom) {
  const HWND window = NewPopup(BandsProc, GetStockObject(BLACK_BRUSH));
  ShowWindow(window, SW_SHOWMAXIMIZED);
  UpdateWindow(window);
  const WindowImage image = GetWindowImage(window);
  ASSERT_EQ(image.height, 480);
  // Rounded up so that the bands cover the window: 480 / 64 + 1 is 8, and 64 bands of 8 rows would
  // need 512. The last four bands therefore fall below the bottom edge.
  const int bandHeight = 480 / 64 + 1;
  for (int y = 0; y < image.height; ++y) {
    // Each band is 3 steps bluer than the one above: row 7 is in band 0 with blue 0, row 8 in band
    // 1 with blue 3, and the last row, 479, in band 59 with blue 177.
    const std::uint32_t expected = PixelOf(RGB(0, 0, (y / bandHeight) * 3));
    ASSERT_EQ(image.At(0, y), expected) << y;
    ASSERT_EQ(image.At(image.width - 1, y), expected) << y;
  }
}

TEST_F(Win16Windows, FillingStaysInsideTheClientArea) {
  const HWND window = Make(NewClass(DefWindowProc), WS_POPUP | WS_VISIBLE, 0, 0, 20, 10);
  const HDC dc = GetDC(window);
  const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // In a 20 by 10 window these leave 3 x 2 pixels at the top left, 5 x 2 at the bottom right and
  // one full row of 20. The fourth lies wholly outside and the fifth is inverted, so neither
  // paints, yet FillRect still answers success for both.
  const RECT spills[] = {{-50, -50, 3, 2}, {15, 8, 5000, 5000}, {-5, 4, 30, 5}, {30, 30, 40, 40}, {8, 8, 2, 2}};
  for (const RECT& rect : spills) EXPECT_NE(FillRect(dc, &rect, red), 0);
  const WindowImage image = GetWindowImage(window);
  int redPixels = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) redPixels += image.At(x, y) == PixelOf(RGB(255, 0, 0));
  // The three visible parts lie in different rows, so no pixel is counted twice: 6 + 10 + 20 = 36.
  EXPECT_EQ(redPixels, 3 * 2 + 5 * 2 + 20 * 1);
  EXPECT_EQ(ReleaseDC(window, dc), 1);
  // The context went with the first release, so a second one finds nothing to release.
  EXPECT_EQ(ReleaseDC(window, dc), 0);
}

TEST_F(Win16Windows, DrawingOnAHiddenWindowDrawsNothing) {
  const HWND window = Make(NewClass(DefWindowProc), WS_POPUP, 0, 0, 4, 4);
  const HDC dc = GetDC(window);
  const RECT all = {0, 0, 4, 4};
  FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
  // The fill was white, so a black pixel shows that it never reached the backing image.
  EXPECT_EQ(GetWindowImage(window).At(1, 1), PixelOf(RGB(0, 0, 0)));
  ReleaseDC(window, dc);
}

// One way of using a handle after its object was deleted. The functions capture nothing, which
// lets the table hold them as plain function pointers.
struct InertCase {
  const char* name;
  // Draws with the deleted handle; gives what the call answered.
  int (*useDeleted)(HDC dc, HGDIOBJ deleted);
  int answer;
};

const InertCase kInertCases[] = {
    {"FillRect", [](HDC dc, HGDIOBJ deleted) {
       const RECT all = {0, 0, 8, 8};
       return FillRect(dc, &all, deleted);
     }, 0},
    {"SelectObject", [](HDC dc, HGDIOBJ deleted) { return int{SelectObject(dc, deleted)}; }, 0},
    {"DeleteObjectAgain", [](HDC, HGDIOBJ deleted) { return int{DeleteObject(deleted)}; }, FALSE},
    {"TextOutWithTheFontDeletedWhileSelected", [](HDC dc, HGDIOBJ) {
       // Ignores the handle it is given, because this case needs a font that is still selected in
       // the context when it is deleted. TextOut must then answer FALSE and draw nothing.
       LOGFONT description;
       description.lfHeight = 12;
       const HFONT font = CreateFontIndirect(&description);
       SelectObject(dc, font);
       DeleteObject(font);
       return int{TextOut(dc, 0, 0, "text", 4)};
     }, FALSE},
};

// GoogleTest calls this to describe the parameter in its messages; otherwise it would print the
// structure's raw bytes.
void PrintTo(const InertCase& c, std::ostream* out) { *out << c.name; }

class Win16DeletedObjects : public Win16Windows, public ::testing::WithParamInterface<InertCase> {};

TEST_P(Win16DeletedObjects, AreInert) {
  const HWND window = Make(NewClass(DefWindowProc), WS_POPUP | WS_VISIBLE, 0, 0, 8, 8);
  const HDC dc = GetDC(window);
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(DeleteObject(brush));
  // All 64 pixels of the 8 by 8 window are copied, so that the later comparison does not read the
  // same memory twice.
  const std::vector<std::uint32_t> before(GetWindowImage(window).pixels, GetWindowImage(window).pixels + 64);
  EXPECT_EQ(GetParam().useDeleted(dc, brush), GetParam().answer);
  const std::vector<std::uint32_t> after(GetWindowImage(window).pixels, GetWindowImage(window).pixels + 64);
  EXPECT_EQ(before, after);
  ReleaseDC(window, dc);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Handles, Win16DeletedObjects, ::testing::ValuesIn(kInertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win16Windows, SelectingGivesWhatWasSelectedAndStockObjectsStay) {
  const HWND window = Make(NewClass(DefWindowProc), WS_POPUP | WS_VISIBLE, 0, 0, 2, 2);
  const HDC dc = GetDC(window);
  LOGFONT description;
  const HFONT font = CreateFontIndirect(&description);
  // SelectObject answers the object it replaces, so the first call reveals what a fresh context
  // holds: the system font here, and the white brush further down.
  EXPECT_EQ(SelectObject(dc, font), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), font);
  const HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, dc), 0);  // a context is no brush or font
  // Deleting a stock object reports success but leaves the object in place, which the FillRect
  // below confirms.
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
  const RECT all = {0, 0, 2, 2};
  EXPECT_NE(FillRect(dc, &all, GetStockObject(BLACK_BRUSH)), 0);
  EXPECT_EQ(GetStockObject(99), 0);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // An unknown mode is refused with 0, whereas a valid one answers the mode it replaces.
  EXPECT_EQ(SetBkMode(dc, 9), 0);
  EXPECT_EQ(SetTextColor(dc, RGB(0, 255, 0)), RGB(0, 0, 0));
  EXPECT_FALSE(DeleteObject(dc));
  ReleaseDC(window, dc);
}

TEST_F(Win16Windows, WithoutARasteriserTextIsLeftUnpaintedAndItsHeightStillAnswered) {
  const HWND window = Make(NewClass(DefWindowProc), WS_POPUP | WS_VISIBLE, 0, 0, 50, 20);
  const HDC dc = GetDC(window);
  // Yellow on a black window: if any text were painted, the check of all the pixels at the end
  // would find it.
  SetTextColor(dc, RGB(255, 255, 0));
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(DrawText(dc, "Deleting", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 16);
  LOGFONT description;
  description.lfHeight = 52;
  SelectObject(dc, CreateFontIndirect(&description));
  EXPECT_TRUE(TextOut(dc, 5, 5, "Tabulon", 7));
  // Only three characters are drawn, and the answer is still the full line height, here the 52
  // asked for in lfHeight.
  EXPECT_EQ(DrawText(dc, "Tabulon", 3, &client, DT_LEFT), 52);
  const WindowImage image = GetWindowImage(window);
  for (int i = 0; i < image.width * image.height; ++i) ASSERT_EQ(image.pixels[i], PixelOf(RGB(0, 0, 0)));
  ReleaseDC(window, dc);
}

TEST_F(Win16Windows, MessageBoxWithoutCaptionShowsWindowsDefaultCaption) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(0, "Windows shell has closed connection.", nullptr, MB_ICONHAND), IDOK);
  EXPECT_EQ(MessageBox(0, "text", "", MB_OK), IDOK);
  // A null caption becomes "Error", while an empty one stays empty, so the second line starts with
  // the bare colon.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: Windows shell has closed connection.\n: text\n");
}

struct DialogCase {
  const char* name;
  // May be a number packed by MAKEINTRESOURCE instead of a pointer to text, so it must not be read
  // as a string; the name above serves for printing.
  LPCSTR templateName;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class Win16DialogTemplates : public Win16Windows, public ::testing::WithParamInterface<DialogCase> {};

// Nobody can answer: Esc, which the intro ignores, then its default button.
TEST_P(Win16DialogTemplates, GetEscThenTheirDefaultButtonWithoutADisplay) {
  const HINSTANCE instance = RegisterInstance(&testing::kIntroResources);
  ::testing::internal::CaptureStderr();
  const auto start = std::chrono::steady_clock::now();
  // The result is the default button's, because the IDCANCEL sent first does not end the intro.
  // The recorded commands below confirm that order.
  EXPECT_EQ(DialogBox(instance, GetParam().templateName, 0, IntroProc), kExit);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string(testing::kIntroCaption) + ": " + testing::kIntroFirstText + " " + testing::kIntroSecondText +
                "\n");
  EXPECT_EQ(Intro().commands, (std::vector<WORD>{IDCANCEL, kExit}));
}

// Four ways to name one template: by number, by name, by name in another letter case, and by the
// text "#1", which stands for the number 1.
INSTANTIATE_TEST_SUITE_P(Names, Win16DialogTemplates,
                         ::testing::Values(DialogCase{"ById", MAKEINTRESOURCE(1)}, DialogCase{"ByName", "INTRO"},
                                           DialogCase{"ByNameInAnyCase", "intro"}, DialogCase{"ByNumberText", "#1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Win16Windows, ADialogIsLaidOutInDialogUnitsAndCentredByItsProcedure) {
  const HINSTANCE instance = RegisterInstance(&testing::kIntroResources);
  ::testing::internal::CaptureStderr();
  DialogBox(instance, MAKEINTRESOURCE(1), 0, IntroProc);
  ::testing::internal::GetCapturedStderr();
  // Base units 8 and 16 without a display: 171 x 88 units are 342 x 176
  // pixels of client area, in a frame with a caption.
  const RECT& before = Intro().templateRect;
  // The template's position is that of the client area, 32 and 44 pixels in. The frame lies
  // outside it, so the window starts one border further left and one caption height further up.
  EXPECT_EQ(before.left, 32 - 1);
  EXPECT_EQ(before.top, 44 - GetSystemMetrics(SM_CYCAPTION));
  const int width = 342 + 2 * GetSystemMetrics(SM_CXBORDER);
  const int height = 176 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
  EXPECT_EQ(before.right - before.left, width);
  EXPECT_EQ(before.bottom - before.top, height);
  const RECT& after = Intro().centredRect;
  // With a border one pixel wide the width is 344, so the centred window starts at (640 - 344) / 2
  // = 148.
  EXPECT_EQ(after.left, (640 - width) / 2);
  EXPECT_EQ(after.top, (480 - height) / 2);
  EXPECT_EQ(after.right - after.left, width);
}

// Answers TRUE to WM_INITDIALOG alone, so neither the command from Esc nor the one from the
// default button is taken.
BOOL IgnoringEverythingProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(Win16Windows, ADialogThatTakesNeitherEscNorItsDefaultIsClosedAsCancelled) {
  const HINSTANCE instance = RegisterInstance(&testing::kIntroResources);
  ::testing::internal::CaptureStderr();
  // Once both commands have gone unanswered the dialog is closed with IDCANCEL, so that it cannot
  // hold up a run without a display.
  EXPECT_EQ(DialogBox(instance, "INTRO", 0, IgnoringEverythingProc), IDCANCEL);
  ::testing::internal::GetCapturedStderr();
}

BOOL EndingAtOnceProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Ends the dialog before it is shown. DialogBox must still hand back the 42, and must write
  // nothing to stderr, where a shown dialog puts its text.
  if (message == WM_INITDIALOG) EndDialog(dialog, 42);
  return TRUE;
}

TEST_F(Win16Windows, ADialogEndedInItsInitialisationNeverShows) {
  const HINSTANCE instance = RegisterInstance(&testing::kIntroResources);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(DialogBox(instance, "INTRO", 0, EndingAtOnceProc), 42);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(Win16Windows, AMissingTemplateGivesMinusOne) {
  const HINSTANCE instance = RegisterInstance(&testing::kIntroResources);
  EXPECT_EQ(DialogBox(instance, MAKEINTRESOURCE(2), 0, IntroProc), -1);
  EXPECT_EQ(DialogBox(instance, "OUTRO", 0, IntroProc), -1);
  // Instance 0 has no resources of its own, so even a number that exists in the intro's resources
  // is not found.
  EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(1), 0, IntroProc), -1);
  EXPECT_TRUE(Intro().commands.empty());
}

constexpr IconColor kPalette[] = {{'#', RGB(0, 0, 128)}};
const char* const kRows[] = {"#.", ".#"};
constexpr IconResource kIcons[] = {{1, "UNINSTAL", 2, 2, kPalette, kRows}};
// The first member is left empty, so this module offers icons alone.
constexpr ModuleResources kIconResources = {{}, kIcons};

TEST_F(Win16Windows, IconsAndCursorsAreFoundByTheirNames) {
  const HINSTANCE instance = RegisterInstance(&kIconResources);
  const HICON icon = LoadIcon(instance, "uninstal");
  ASSERT_NE(icon, 0);
  EXPECT_EQ(LoadIcon(instance, MAKEINTRESOURCE(1)), icon);
  // The handle leads back to the very entry in the table above, not to a copy, so the table has to
  // outlive its use; as a namespace constant it does.
  EXPECT_EQ(IconOfHandle(icon), &kIcons[0]);
  EXPECT_EQ(LoadIcon(instance, "other"), 0);
  EXPECT_EQ(LoadIcon(0, "uninstal"), 0);
  // The standard cursors belong to the system and are asked for with instance 0, unlike the
  // program's own icons.
  EXPECT_NE(LoadCursor(0, IDC_WAIT), 0);
  EXPECT_NE(LoadCursor(0, IDC_WAIT), LoadCursor(0, IDC_ARROW));
  EXPECT_EQ(LoadCursor(0, "hourglass"), 0);
}

int ProcedureAnswer() { return 5; }

TEST_F(Win16Windows, AProcedureIsItsOwnInstance) {
  const FARPROC instance = MakeProcInstance(ProcedureAnswer, 0);
  // What MakeProcInstance gives can be called just like the procedure, without any instance data
  // being set up.
  EXPECT_EQ(instance(), 5);
  FreeProcInstance(instance);
}

struct WinMainSeen {
  HINSTANCE instance = 0;
  std::string commandLine;
  // A value that SW_SHOWNORMAL does not have, so the check below fails if the start function was
  // never called.
  int showCommand = -1;
};

WinMainSeen& Started() {
  static WinMainSeen seen;
  return seen;
}

int RecordingWinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
  // The command line is copied into a string here, so the check after RunWinMain does not depend
  // on how long the caller's buffer lasts.
  Started() = {instance, commandLine, showCommand};
  return 3;
}

TEST_F(Win16Windows, RunWinMainHandsOverTheInstanceAndCommandLine) {
  ::setenv("XDG_RUNTIME_DIR", std::filesystem::current_path().c_str(), 1);
  char program[] = "zaptrial";
  char first[] = "one";
  // The last two bytes are an accented e in UTF-8. WinMain is to get it as the single byte E9 of
  // the Windows code page.
  char second[] = "two words \xc3\xa9";
  char* argv[] = {program, first, second, nullptr};
  EXPECT_EQ(RunWinMain(3, argv, "WINMAINTEST", &testing::kIntroResources, RecordingWinMain), 3);
  // The program's name is left out and the arguments are joined by single spaces, with no quotes
  // around the one that contains a space.
  EXPECT_EQ(Started().commandLine, "one two words \xe9");
  EXPECT_EQ(Started().showCommand, SW_SHOWNORMAL);
  EXPECT_NE(FindDialogTemplate(Started().instance, "INTRO"), nullptr);
}

// With a display named, a program whose windows stay hidden still paints
// them, and Qt is not loaded for it.
TEST(Win16WindowsUnseen, HiddenWindowsLoadNoQt) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A plain TEST, since the fixture's SetUp would unset the variable just set. If an earlier case
  // in this process has already fixed the console form, there is nothing to check here.
  if (std::string(ActiveUiBackend()->name) != "qt") GTEST_SKIP() << "the console form was chosen earlier in this process";
  WNDCLASS windowClass;
  windowClass.lpfnWndProc = DefWindowProc;
  windowClass.lpszClassName = "Unseen";
  RegisterClass(&windowClass);
  // Has no WS_VISIBLE and is never shown, so the drawing calls that follow all work on a hidden
  // window.
  const HWND window = CreateWindow("Unseen", "", WS_POPUP, 0, 0, 30, 20, 0, 0, 0, nullptr);
  const HDC dc = GetDC(window);
  const RECT all = {0, 0, 30, 20};
  FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
  TextOut(dc, 0, 0, "unseen", 6);
  ReleaseDC(window, dc);
  UpdateWindow(window);
  DestroyWindow(window);
  // With RTLD_NOLOAD, dlopen loads nothing and gives a handle only for a library already in the
  // process, so null means that nothing above brought it in.
  EXPECT_EQ(dlopen("libQt6Widgets.so.6", RTLD_LAZY | RTLD_NOLOAD), nullptr);
  EXPECT_EQ(dlopen("libwin16_qt.so", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace win16
