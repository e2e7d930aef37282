// The ZIVO unit tests run on the kit's in-memory screen, opened once for the
// whole test binary, in the colour style.
#pragma once

#include "massage_style.h"
#include "screenkit/display.h"
#include "screenkit/headless.h"

#include <gtest/gtest.h>

namespace zivo_test {

class HeadlessScreen : public ::testing::Environment {
 public:
  void SetUp() override {
    screenkit::headless::use();
    screenkit::headless::set_colors(16);
    disp_Init(pc_ModeCurrent);
    use_colour_style();
  }
  void TearDown() override { disp_Close(); }

  static void use_colour_style() {
    mono = 0;
    yechar = 0x0E;
    dialog_color = 0x17;
    whchar = 0x4F;
    title_color = 0x1F;
    zoom = 0;
  }
};

inline ::testing::Environment* const kHeadlessScreen =
    ::testing::AddGlobalTestEnvironment(new HeadlessScreen);

}  // namespace zivo_test
