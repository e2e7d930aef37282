// ZAPTRIAL's window run in-process on Qt's offscreen platform: what its
// backing image holds while the intro dialog and the final box are up, what
// its destroy notification leaves, and the shell's end of a conversation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "colour_extent.h"
#include "plugin_driver.h"
#include "trial_fixture.h"
#include "uninstal.h"
#include "win16/painting.h"
#include "win16/ui.h"
#include "win16/window.h"

namespace zaptrial::testing {
namespace {

using win16::testing::Extent;
using win16::testing::ExtentOf;
using win16ui::testing::ScriptedSession;
using win16ui::testing::SplitFields;

constexpr COLORREF kBright = RGB(0, 255, 0);
constexpr COLORREF kShadow = RGB(0, 100, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// A backing image copied as it stood.
struct Snapshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Snapshot Take(HWND window) {
  const WindowImage image = GetWindowImage(window);
  Snapshot copy{image.width, image.height, {}};
  copy.pixels.assign(image.pixels, image.pixels + static_cast<std::size_t>(image.width) * image.height);
  return copy;
}

// The handle behind a widget of the Qt form, from the name it gives it
// ("win16-window-7", "win16-dialog-8").
HWND HandleOf(const QWidget* widget) {
  if (widget == nullptr) return 0;
  const QString name = widget->objectName();
  return static_cast<HWND>(name.mid(name.lastIndexOf(QLatin1Char('-')) + 1).toUShort());
}

// 65 bands from black down to blue, 3 steps of blue apart, each the client
// height / 64 + 1 pixels high; those below the client area are clipped.
void ExpectBands(const Snapshot& image, int x) {
  const int bandHeight = image.height / 64 + 1;
  for (int y = 0; y < image.height; ++y)
    ASSERT_EQ(image.At(x, y), PixelOf(RGB(0, 0, static_cast<BYTE>(y / bandHeight * 3)))) << x << "," << y;
}

// Both title lines at the top left, the dark green shadow two pixels right of
// and below the bright green text, in the title font of 52 pixels, which
// reaches well below the second line's top at 55.
void ExpectTitle(const Snapshot& image) {
  const Extent bright = ExtentOf(image, kBright);
  const Extent shadow = ExtentOf(image, kShadow);
  ASSERT_GT(bright.count, 1000);
  ASSERT_GT(shadow.count, 100);
  EXPECT_GE(bright.left, 5);
  EXPECT_LT(bright.left, 12);
  EXPECT_GE(bright.top, 5);
  EXPECT_LT(bright.top, 20);
  EXPECT_EQ(shadow.right - bright.right, 2);
  EXPECT_EQ(shadow.bottom - bright.bottom, 2);
  EXPECT_GT(bright.bottom, 55 + 20);
  EXPECT_LE(bright.bottom, 55 + 52);
}

// What the test saw while a dialog or box of the run was up.
struct Seen {
  HWND mainWindow = 0;
  std::optional<Snapshot> atIntro;
  RECT introRect{};
  bool hourglass = false;
  bool iconShown = false;
  std::optional<Snapshot> atFinalBox;
  bool trialThereAtFinalBox = true;
};

class ZaptrialWindow : public TrialInstallation {
 protected:
  void SetUp() override {
    TrialInstallation::SetUp();
    ASSERT_STREQ(ActiveUiBackend()->name, "qt");
    screenWidth_ = GetSystemMetrics(SM_CXSCREEN);  // brings the application up, so timers run
    screenHeight_ = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_NE(qApp, nullptr);
  }

  void TearDown() override {
    if (seen_.mainWindow != 0) {
      DestroyWindow(seen_.mainWindow);
      MSG quit;
      while (GetMessage(&quit, 0, 0, 0)) DispatchMessage(&quit);  // to the quit that its end posts
    }
    TrialInstallation::TearDown();
  }

  // Runs the program from WINMAIN, looking at the window whenever a dialog
  // or a box is up.
  int RunWinMain() {
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [this] { Look(); });
    watcher.start(10);
    static const HINSTANCE instance = RegisterInstance(&kResources);
    return WINMAIN(instance, 0, const_cast<LPSTR>(""), SW_SHOWNORMAL);
  }

  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    seen_.mainWindow = HandleOf(modal->parentWidget());
    if (seen_.mainWindow == 0) return;
    if (qobject_cast<QMessageBox*>(modal) != nullptr) {
      if (seen_.atFinalBox) return;
      seen_.atFinalBox = Take(seen_.mainWindow);
      seen_.trialThereAtFinalBox = fs::exists(OnDriveC("QLXDEMO"));
    } else if (!seen_.atIntro) {
      seen_.atIntro = Take(seen_.mainWindow);
      GetWindowRect(HandleOf(modal), &seen_.introRect);
      seen_.hourglass = modal->parentWidget()->cursor().shape() == Qt::WaitCursor;
      seen_.iconShown = !modal->parentWidget()->windowIcon().isNull();
    }
  }

  int screenWidth_ = 0;
  int screenHeight_ = 0;
  Seen seen_;
};

TEST_F(ZaptrialWindow, ShowsBandsAndTitleAndTheProgressLineWhileTheFilesGo) {
  StartProgman();
  MakeTrial(OnDriveC("QLXDEMO"));
  ScriptedSession session;
  session.Script({"wait 300", "button Continue", "wait 300", "ok"});
  EXPECT_EQ(RunWinMain(), 0);
  ASSERT_TRUE(seen_.atIntro.has_value()) << "the intro dialog showed";
  ASSERT_TRUE(seen_.atFinalBox.has_value()) << "the final box showed";

  const Snapshot& intro = *seen_.atIntro;
  EXPECT_EQ(intro.width, screenWidth_);
  EXPECT_EQ(intro.height, screenHeight_);
  ExpectBands(intro, 0);
  ExpectBands(intro, intro.width - 1);
  ExpectTitle(intro);
  EXPECT_EQ(ExtentOf(intro, kYellow).count, 0) << "no progress line before Continue";
  EXPECT_TRUE(seen_.hourglass);
  EXPECT_TRUE(seen_.iconShown);
  const int dialogWidth = seen_.introRect.right - seen_.introRect.left;
  const int dialogHeight = seen_.introRect.bottom - seen_.introRect.top;
  EXPECT_EQ(seen_.introRect.left, (screenWidth_ - dialogWidth) / 2);
  EXPECT_EQ(seen_.introRect.top, (screenHeight_ - dialogHeight) / 2);

  // The removal drew its line before it deleted the files, and nothing has
  // painted over it since.
  const Snapshot& box = *seen_.atFinalBox;
  EXPECT_FALSE(seen_.trialThereAtFinalBox);
  const Extent yellow = ExtentOf(box, kYellow);
  ASSERT_GT(yellow.count, 20);
  EXPECT_NEAR((yellow.left + yellow.right) / 2.0, screenWidth_ / 2.0, 4);
  EXPECT_NEAR((yellow.top + yellow.bottom) / 2.0, screenHeight_ / 2.0, 6);
  EXPECT_LT(yellow.bottom - yellow.top, 30) << "one line";
  ExpectBands(box, box.width - 1);
  ExpectTitle(box);

  const std::vector<std::string> log = session.LogLines();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(SplitFields(log[1])[2], "Un-install was successful!");
}

// WINMAIN sends the destroy notification to a window that stays: when it
// comes again nothing is released twice, and a later paint draws the title
// without the font that is gone.
TEST_F(ZaptrialWindow, ADestroyNotificationAgainReleasesNothingAndALatePaintHasNoFont) {
  ScriptedSession session;
  session.Script({"wait 100", "button Exit"});
  EXPECT_EQ(RunWinMain(), 0);
  ASSERT_NE(seen_.mainWindow, 0);
  EXPECT_EQ(hnewsfont, 0);
  EXPECT_EQ(idInst, 0u);
  EXPECT_EQ(fnDdeCallBack, nullptr);

  EXPECT_EQ(SendMessage(seen_.mainWindow, WM_DESTROY, 0, 0), 0);
  MSG quit;
  EXPECT_FALSE(GetMessage(&quit, 0, 0, 0)) << "the quit message is posted again";

  ShowWindow(seen_.mainWindow, SW_HIDE);
  ShowWindow(seen_.mainWindow, SW_SHOWMAXIMIZED);
  UpdateWindow(seen_.mainWindow);
  const Snapshot repainted = Take(seen_.mainWindow);
  ExpectBands(repainted, repainted.width - 1);
  // The system font's small lines, both of them above where the title
  // font's second line would end.
  const Extent bright = ExtentOf(repainted, kBright);
  EXPECT_GT(bright.count, 0);
  EXPECT_GT(ExtentOf(repainted, kShadow).count, 0);
  EXPECT_GT(bright.bottom, 55);
  EXPECT_LE(bright.bottom, 55 + 20);
}

struct CallbackCase {
  const char* name;
  UINT type;
  bool tells;
};

void PrintTo(const CallbackCase& c, std::ostream* out) { *out << c.name; }

class ZaptrialCallback : public ZaptrialWindow, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(ZaptrialCallback, TellsOnlyTheEndOfTheConversation) {
  ScriptedSession session;
  EXPECT_EQ(DDECALLBACKPROC(GetParam().type, 0, nullptr, nullptr, nullptr, nullptr, 0, 0), nullptr);
  const std::vector<std::string> log = session.LogLines();
  if (!GetParam().tells) {
    EXPECT_TRUE(log.empty());
    return;
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(SplitFields(log[0]), (std::vector<std::string>{"messagebox", "Error", "Windows shell has closed connection.",
                                                           "MB_OK|MB_ICONSTOP|MB_APPLMODAL", "ok"}));
}

INSTANTIATE_TEST_SUITE_P(Types, ZaptrialCallback,
                         ::testing::Values(CallbackCase{"Disconnect", XTYP_DISCONNECT, true},
                                           CallbackCase{"Error", XTYP_ERROR, false},
                                           CallbackCase{"TransactionComplete", XTYP_XACT_COMPLETE, false},
                                           CallbackCase{"Execute", XTYP_EXECUTE, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zaptrial::testing
