// A test that draws on the in-memory screen: the display is open for the
// test, its key queue empty, and everything is closed again afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "screenkit/headless.h"
#include "screenkit/help.h"
#include "screenkit/kit.h"

class HeadlessScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    screenkit::headless::use();
    screenkit::headless::clear_queue();
    ASSERT_TRUE(disp_Init(pc_ModeCurrent));
  }
  void TearDown() override {
    screenkit::headless::clear_queue();
    help_Close();
    disp_Close();
  }

  static std::string Row(int row, int col = 0, int length = -1) {
    return screenkit::headless::row_text(row, col, length);
  }
  static unsigned char At(int row, int col) { return screenkit::headless::cell_char(row, col); }
  static std::uint8_t Attr(int row, int col) { return screenkit::headless::cell_attr(row, col); }
  static void Keys(std::initializer_list<unsigned> keys) { screenkit::headless::push_keys(keys); }
};
