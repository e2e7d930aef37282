// The layout editors in a real terminal: tmux runs the editor program of the
// tests on a file at 80 by 25, keys are sent as a person would type them,
// and the screen is read back with capture-pane.
#include "tmux_session.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class EditorInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tabulon_test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    tmux_ = std::make_unique<tabulon_test::TmuxSession>("zivo_editors");
  }

  // The pane's terminal is tmux's own, so the keys it sends are the keys
  // the terminal description names.
  void start(const std::string& editor, const std::string& file) {
    ASSERT_TRUE(tmux_->start(std::string(EDITOR_TRY_PATH) + " " + editor + " " + file + "; sleep 30", 80, 25));
  }
  std::string screen() { return tmux_->screen(); }
  void send(const std::string& keys) { tmux_->send(keys); }
  void send(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += " " + key;
    send(keys);
  }
  bool wait_for(const std::string& text, bool shown = true) { return tmux_->wait_for(text, shown); }

  std::unique_ptr<tabulon_test::TmuxSession> tmux_;
};

TEST_F(EditorInTmux, RecordLengthIsSetAndAccepted) {
  std::string records;
  for (int i = 0; i < 40; ++i) records += "REC " + std::to_string(10 + i) + " ABCDEFGH\r\n";
  zivo_test::write_file("records.bin", records);
  start("nr", "records.bin");
  ASSERT_TRUE(wait_for("Indicate RECORD LENGTH by positioning the cursor")) << screen();
  std::string shown = screen();
  EXPECT_NE(shown.find("ZIVO (FOR TABULON) - DEFINE              RECORDS.BIN"), std::string::npos) << shown;
  EXPECT_NE(shown.find("┌───"), std::string::npos);
  EXPECT_NE(shown.find("│  REC 10 ABCDEFGH··REC 11 ABCDEFGH··"), std::string::npos) << shown;

  send("Right", 17);
  ASSERT_TRUE(wait_for("   18\n")) << screen();
  send("Enter");
  ASSERT_TRUE(wait_for("RECORD LENGTH has been applied")) << screen();
  shown = screen();
  EXPECT_NE(shown.find("│  REC 10 ABCDEFGH··¶"), std::string::npos) << shown;
  // The down light: more lines lie below the view.
  EXPECT_NE(shown.find("│▼ REC 21 ABCDEFGH··¶"), std::string::npos) << shown;
  EXPECT_NE(shown.find("│  F2=Reset   F3=Accept"), std::string::npos) << shown;
  send("F3");
  ASSERT_TRUE(wait_for("result 1 type 3 no_return_width 17")) << screen();
}

TEST_F(EditorInTmux, CutIsSetOnALaterRecord) {
  zivo_test::write_file("report.txt", "REPORT HEADER\r\nSECOND LINE\r\nDATA 1 first\r\nDATA 2 second\r\n");
  start("cut", "report.txt");
  ASSERT_TRUE(wait_for("Indicate cut point of data to be kept")) << screen();
  send("F6 F6");
  ASSERT_TRUE(wait_for("│  DATA 1 first")) << screen();
  send("Right", 5);
  send("Enter Right");
  ASSERT_TRUE(wait_for("│  DATA ¶")) << screen();
  EXPECT_NE(screen().find("   35\n"), std::string::npos) << screen();  // the byte at offset 34
  send("F3");
  ASSERT_TRUE(wait_for("result 1 type 5 no_return_width 0 max_lines 0 cutplace 33")) << screen();
}

TEST_F(EditorInTmux, AnOverlongLineIsRefusedInAWindow) {
  std::string line;
  for (int i = 0; i < 300; ++i) line += static_cast<char>('a' + i % 26);
  zivo_test::write_file("long.txt", line + "\r\n");
  start("long", "long.txt");
  ASSERT_TRUE(wait_for("Break long RECORD LENGTH into shorter lines")) << screen();
  send("F3");
  ASSERT_TRUE(wait_for("Shorter lines must")) << screen();
  EXPECT_NE(screen().find("Press ESC"), std::string::npos);
  send("Escape");
  ASSERT_TRUE(wait_for("Shorter lines must", false)) << screen();
  send("Home");
  send("Tab", 10);
  send("Enter F3");
  ASSERT_TRUE(wait_for("result 1 type 2 no_return_width 0 max_lines 2 cutplace 0")) << screen();
  EXPECT_NE(screen().find("subrec_width 100 200"), std::string::npos) << screen();
}

}  // namespace
