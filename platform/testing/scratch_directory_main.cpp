// The main function of every test binary.
//
// CTest runs the cases of one binary side by side, each in its own process,
// and the programs under test write into their current directory (work
// files, outputs, PGX files).  So every case starts in a fresh directory of
// its own, named after it, and cases never see each other's files.  A failed
// case leaves its directory behind to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class ScratchDirectoryPerTest : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo& test) override {
    home_ = fs::current_path();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    for (char& c : name)
      if (c == '/') c = '_';
    directory_ = home_ / name;
    fs::remove_all(directory_);
    fs::create_directories(directory_);
    fs::current_path(directory_);
  }

  void OnTestEnd(const ::testing::TestInfo& test) override {
    fs::current_path(home_);
    std::error_code ignored;
    if (!test.result()->Failed()) fs::remove_all(directory_, ignored);
  }

 private:
  fs::path home_;
  fs::path directory_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ScratchDirectoryPerTest);
  return RUN_ALL_TESTS();
}
