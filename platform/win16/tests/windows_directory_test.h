// A test case whose Windows directory, where TABULON.INI and the other
// profiles are read, is its own current directory: the fresh one that the
// test main makes for every case, so a case's profile and work files never
// meet another's.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace win16::testing {

class WindowsDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::current_path().string();
    ::setenv("WINDIR", directory_.c_str(), 1);
  }

  std::string directory_;
};

}  // namespace win16::testing
