// The shared library as a host sees it: loaded at run time, its exports by
// name and by ordinal, its globals from load to unload, DUNZIP.DLL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "qlxfile.h"
#include "win16/module.h"
#include "windows_directory_test.h"

namespace {

// The library is loaded and freed at run time rather than linked for its exports, so a test can
// watch its globals begin and end. module_ holds the current load, and null means there is nothing
// to free.
class ReportLibrary : public win16::testing::WindowsDirectoryTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because the library search path below is made from directory_.
    WindowsDirectoryTest::SetUp();
    ::setenv("LD_LIBRARY_PATH", (directory_ + "/libs").c_str(), 1);
    std::ofstream("report.txt") << "a\r\n\fb\r\n";
  }
  void TearDown() override {
    if (module_ != nullptr) win16::FreeModule(module_);
  }
  // The old module is freed before the new load. While the shared object stays loaded, its static
  // globals live on, and a second load would find the old counter and the old UnzipPresent.
  void Load() {
    if (module_ != nullptr) win16::FreeModule(module_);
    module_ = win16::LoadModule(QLXFILE_PATH);
    ASSERT_NE(module_, nullptr);
  }
  // The caller names the function type, usually by decltype of the declaration in the header, as
  // the looked-up address carries none.
  template <typename Function>
  Function Export(const char* name) {
    return reinterpret_cast<Function>(win16::GetProcAddress(module_, name));
  }
  // The expectation does not stop the test, so a failed open returns the initial 0.
  uint16_t OpenReport() {
    uint16_t handle = 0;
    EXPECT_TRUE(Export<decltype(&QLXFILEOPEN)>("QLXFILEOPEN")(&handle, "report.txt", 260));
    return handle;
  }

  void* module_ = nullptr;
};

// An ordinal travels in the name argument through MAKEINTRESOURCE and must give the same address
// as the name. The numbers 1, 10, 11 and 24 belong to no export and must give null.
TEST_F(ReportLibrary, EveryOrdinalReachesItsExport) {
  Load();
  const std::pair<win16::WORD, const char*> ordinals[] = {
      {2, "QLXFILESETHOLEPAGELINES"},   {3, "QLXFILESETMAXPAGESIZE"},
      {4, "QLXFILEISPROJECT"},          {5, "QLXFILEGETLINE"},
      {6, "QLXFILEGETTOTALPAGES"},      {7, "QLXFILESETTRAPLINE"},
      {8, "QLXFILEGETINDEXBUILTSOFAR"}, {9, "QLXFILESETLEADCTRLCHARS"},
      {12, "QLXFILECLOSE"},             {13, "QLXFILEGOTOPAGE"},
      {14, "QLXFILESETBATCHMODE"},      {15, "QLXFILEGETNOLINESINPAGE"},
      {16, "QLXFILESETTRACEFILE"},      {17, "QLXFILEREBUILDINDEX"},
      {18, "QLXFILEFINDPAGEWITHSTRING"}, {19, "QLXFILEOPEN"},
      {20, "QLXFILESETPAGEHEADERLENGTH"}, {21, "QLXFILEISINDEXALLBUILT"},
      {22, "QLXFILESETTESTPAGEHEADERFUNCTION"}, {23, "QLXFILEOPENDIALOG"},
  };
  for (const auto& [ordinal, name] : ordinals) {
    void* byName = win16::GetProcAddress(module_, name);
    ASSERT_NE(byName, nullptr) << name;
    EXPECT_EQ(win16::GetProcAddress(module_, win16::MAKEINTRESOURCE(ordinal)), byName) << ordinal;
  }
  for (const win16::WORD none : {1, 10, 11, 24})
    EXPECT_EQ(win16::GetProcAddress(module_, win16::MAKEINTRESOURCE(none)), nullptr) << none;
}

TEST_F(ReportLibrary, HandlesStartAtOneWithEachLoad) {
  Load();
  EXPECT_EQ(OpenReport(), 1);
  EXPECT_EQ(OpenReport(), 2);
  // Handles 1 and 2 are still open here, so this unload also goes through DestroyGlobals with
  // reports in the map.
  Load();
  EXPECT_EQ(OpenReport(), 1) << "a new load starts the counter again";
  Export<decltype(&QLXFILECLOSE)>("QLXFILECLOSE")(1);
}

// Going to page 550 of 600 builds enough of the index for a work file to exist. Unloading then
// calls Abandon on the open report, which keeps that file, whereas the test never closes the
// handle itself.
TEST_F(ReportLibrary, ReportsOpenAtUnloadLeaveTheirWorkFiles) {
  std::ofstream report("long.txt");
  for (int p = 1; p <= 600; ++p) report << (p > 1 ? "\f" : "") << "P" << p << "\r\n";
  report.close();
  Load();
  uint16_t handle = 0;
  ASSERT_TRUE(Export<decltype(&QLXFILEOPEN)>("QLXFILEOPEN")(&handle, "long.txt", 260));
  Export<decltype(&QLXFILESETMAXPAGESIZE)>("QLXFILESETMAXPAGESIZE")(handle, 66);
  ASSERT_TRUE(Export<decltype(&QLXFILEGOTOPAGE)>("QLXFILEGOTOPAGE")(handle, 550));
  win16::FreeModule(module_);
  // Cleared so that TearDown does not free the module a second time.
  module_ = nullptr;
  EXPECT_EQ(::access("FILE0001.PGX", F_OK), 0);
}

TEST_F(ReportLibrary, UnzipLibrarySeenOnlyAtLoad) {
  // The export is looked up on each call, because an address from before a Load would belong to
  // the module that was freed.
  auto isProject = [&] { return Export<decltype(&QLXFILEISPROJECT)>("QLXFILEISPROJECT")("SALES.PRZ", 0); };
  Load();
  EXPECT_FALSE(isProject());
  // The libs directory is already on the search path from SetUp. An empty file with the lower-case
  // name is enough for the test made at load.
  ASSERT_EQ(std::system("mkdir -p libs && touch libs/dunzip.dll"), 0);
  EXPECT_FALSE(isProject()) << "not seen until the library is loaded anew";
  Load();
  EXPECT_TRUE(isProject());
}

}  // namespace
