// The progress window: where it stands, its texts, and the cells of its bar.
#include "massage_chart.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "screenkit/headless.h"
#include "screenkit/keys.h"
#include "zivo_headless_screen.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace headless = screenkit::headless;

namespace {

// The frame's top-left corner is at row 10, column 14; the text starts one
// row and one column further in.
constexpr int kTextRow = 11;
constexpr int kTextCol = 15;
constexpr int kBarRow = kTextRow + 2;

int painted_cells() {
  int painted = 0;
  for (int k = 1; k <= 50; ++k) {
    if (headless::cell_attr(kBarRow, kTextCol + k) == whchar) ++painted;
  }
  return painted;
}

// Opens the window over an input of `size` bytes, read up to `position`.
void open_over_input(std::size_t size, std::size_t position, const char* name = "chart_in.bin") {
  zivo_test::write_file(name, std::string(size, 'c'));
  infile = name;
  ASSERT_TRUE(tex.open(infile, "rb"));
  open_temp_chart(kActionBuilding);
  std::string skipped(position, '\0');
  tex.read(skipped.data(), position);
}

// Every case starts with no key waiting and leaves no window or input open.
class ProgressWindow : public ::testing::Test {
 protected:
  void SetUp() override { headless::clear_queue(); }
  void TearDown() override {
    close_temp_chart();
    tex.close();
  }
};

}  // namespace

TEST_F(ProgressWindow, ShowsItsFourLinesInASingleFrameAtRowTen) {
  open_over_input(10, 0);
  EXPECT_EQ(headless::row_text(kTextRow, kTextCol, 17), " Percent complete");
  EXPECT_EQ(headless::row_text(kTextRow + 1, kTextCol, 51), "    10   20   30   40   50   60   70   80   90  100");
  EXPECT_EQ(headless::row_text(kBarRow, kTextCol, 51), std::string(51, ' '));
  EXPECT_EQ(headless::row_text(kTextRow + 3, kTextCol, 34), " Building output file.  (Esc=Quit)");
  EXPECT_EQ(headless::cell_char(10, 14), 0xDA);  // single-line corner
  EXPECT_EQ(headless::cell_attr(kTextRow, kTextCol), dialog_color);
  EXPECT_EQ(painted_cells(), 0);
  close_temp_chart();
  tex.close();
  EXPECT_EQ(headless::cell_char(10, 14), ' ');
}

TEST_F(ProgressWindow, PaintsOneCellForEveryTwoPercentRead) {
  struct Case {
    std::size_t size, position;
    int cells;
  } cases[] = {
      {1000, 0, 0}, {1000, 21, 1}, {1000, 500, 25}, {1000, 999, 49}, {1000, 1000, 50},
      {1000, 20, 0},    // single precision makes 20/1000 of 50 a little less than 1
      {0, 0, 0},  // an empty input shows no cell
  };
  for (const Case& c : cases) {
    headless::clear_queue();
    open_over_input(c.size, c.position);
    EXPECT_EQ(update_temp_chart(), 1);
    EXPECT_EQ(painted_cells(), c.cells) << c.size << " at " << c.position;
    if (c.cells > 0) {
      EXPECT_EQ(headless::cell_attr(kBarRow, kTextCol + c.cells), whchar);  // cells run from column 1
      EXPECT_NE(headless::cell_attr(kBarRow, kTextCol), whchar);            // column 0 stays
    }
    close_temp_chart();
    tex.close();
  }
}

TEST_F(ProgressWindow, AHiddenInputHasItsSizeToo) {
  open_over_input(1000, 500, ".chart_in.bin");
  EXPECT_EQ(update_temp_chart(), 1);
  EXPECT_EQ(painted_cells(), 25);
}

TEST_F(ProgressWindow, KeepsPaintedCellsAndStartsAgainForTheNextWindow) {
  open_over_input(100, 60);
  update_temp_chart();
  tex.rewind();
  update_temp_chart();
  EXPECT_EQ(painted_cells(), 30);
  close_temp_chart();
  open_temp_chart(kActionScanning);
  EXPECT_EQ(painted_cells(), 0);
}

TEST_F(ProgressWindow, EscStopsWithoutAdvancingOtherKeysAreThrownAway) {
  open_over_input(100, 50);
  headless::push_keys({key::OfChar('a'), key::Enter});
  EXPECT_EQ(update_temp_chart(), 1);
  EXPECT_EQ(headless::pending(), 0u);
  EXPECT_EQ(painted_cells(), 25);
  std::string more(30, '\0');
  tex.read(more.data(), more.size());
  headless::push_key(key::Esc);
  EXPECT_EQ(update_temp_chart(), 0);
  EXPECT_EQ(painted_cells(), 25);
}

TEST_F(ProgressWindow, AnInputWithoutDirectoryEntryShowsNoCellAndGoesOn) {
  open_over_input(100, 100);
  close_temp_chart();
  infile = "no_such_input.bin";
  open_temp_chart(kActionBuilding);
  EXPECT_EQ(update_temp_chart(), 1);
  EXPECT_EQ(painted_cells(), 0);
}

TEST_F(ProgressWindow, AnInputThatGrewPastItsSizeFillsTheBarAndNoMore) {
  open_over_input(1000, 0);
  std::ofstream("chart_in.bin", std::ios::binary | std::ios::app) << std::string(500, 'g');
  std::string all(1500, '\0');
  EXPECT_EQ(tex.read(all.data(), all.size()), 1500u);
  EXPECT_EQ(update_temp_chart(), 1);
  EXPECT_EQ(painted_cells(), 50);
  EXPECT_NE(headless::cell_attr(kBarRow, kTextCol + 51), whchar);
}
