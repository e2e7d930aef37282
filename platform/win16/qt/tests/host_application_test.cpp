// A host that runs a Qt application of its own: the plugin uses it, puts the
// hourglass over it, and never makes a second one.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCursor>

#include "plugin_driver.h"
#include "win16/windows.h"

namespace win16ui {
namespace {

using namespace win16;
using testing::QtBackend;
using testing::ScriptedSession;

class Win16QtHostApplication : public ::testing::Test {
 protected:
  // The application exists before the plugin is first used, so the plugin finds it through
  // QCoreApplication::instance.
  static void SetUpTestSuite() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "host";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
  }
  // The fixture owns the application and deletes it, so the plugin must neither replace nor delete
  // it.
  static void TearDownTestSuite() {
    delete application_;
    application_ = nullptr;
  }
  static QApplication* application_;
};

QApplication* Win16QtHostApplication::application_ = nullptr;

TEST_F(Win16QtHostApplication, BoxesRunInTheHostsApplication) {
  ScriptedSession session;
  session.Script({"ok"});
  const Win16MessageBoxRequest request{"Tabulon", "text", MB_ICONEXCLAMATION, 0};
  EXPECT_EQ(QtBackend()->messageBox(&request), IDOK);
  // The same object as before the box means that no second application was made.
  EXPECT_EQ(QCoreApplication::instance(), application_);
  EXPECT_EQ(session.LogLines().size(), 1u);
}

TEST_F(Win16QtHostApplication, TheHourglassShowsUntilTheLastEnd) {
  // Override cursors form one stack for the whole application, so the test first makes sure that
  // it is empty.
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  QtBackend()->beginWaitCursor();
  QtBackend()->beginWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Two begins and one end leave one override, so the hourglass stays.
  QtBackend()->endWaitCursor();
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  QtBackend()->endWaitCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Win16QtHostApplication, AnEndWithoutABeginLeavesTheHostsCursorAlone) {
  QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
  // The plugin has set no cursor at this point, so its count is zero and the end must not take the
  // host's cross off the stack.
  QtBackend()->endWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  // Takes the test's own cursor away again, so that the other tests find the stack empty in
  // whatever order they run.
  QApplication::restoreOverrideCursor();
}

}  // namespace
}  // namespace win16ui
