// A LOGFONT as this host's font: the stand-in face, the cell height, the
// average width and the weight as Windows measures them.
#include "fonts.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>

namespace win16ui {
namespace {

class Win16QtFonts : public ::testing::Test {
 protected:
  // Qt needs a running application before fonts can be measured. It is made once for the suite,
  // after the platform is set, and stays until the process ends.
  static void SetUpTestSuite() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "fonts";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
  }
};

TEST_F(Win16QtFonts, TimesNewRomanIsLiberationSerifAtTheCellHeightAndWidthAsked) {
  // A positive height is that of the cell, ascent and descent together, so it is compared with the
  // metrics' height. The tolerances allow for rounding to whole pixels.
  const Win16FontRequest request{52, 27, 900, 0, 0, 0, 0x10, "Times New Roman"};
  const QFont font = FontFor(request);
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Serif"));
  EXPECT_GE(QFontInfo(font).weight(), QFont::Bold);
  const QFontMetrics metrics(font);
  EXPECT_NEAR(metrics.height(), 52, 1);
  EXPECT_NEAR(metrics.averageCharWidth(), 27, 2);
}

TEST_F(Win16QtFonts, ANegativeHeightIsTheCharacterHeight) {
  // The minus sign selects the character height, which becomes a pixel size of 20. A width of 0
  // asks for none, so the stretch stays unset.
  const QFont font = FontFor({-20, 0, 0, 1, 1, 0, 0, "Times New Roman"});
  EXPECT_EQ(font.pixelSize(), 20);
  EXPECT_TRUE(font.italic());
  EXPECT_TRUE(font.underline());
  EXPECT_EQ(font.stretch(), QFont::AnyStretch);
}

TEST_F(Win16QtFonts, TheSystemFontIsTheOneDialogsShowIn) {
  // Compared with the application's font, since its family depends on the host.
  const QFont font = FontFor({0, 0, 0, 0, 0, 0, 0, "System"});
  EXPECT_EQ(font.family(), QApplication::font().family());
  EXPECT_EQ(QFontMetrics(font).height(), QFontMetrics(QApplication::font()).height());
}

TEST_F(Win16QtFonts, AFaceWithoutStandInIsAskedForAsItIs) {
  // The face is looked up without regard to letter case.
  EXPECT_EQ(HostFace(QStringLiteral("times new roman")), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(HostFace(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
}

}  // namespace
}  // namespace win16ui
