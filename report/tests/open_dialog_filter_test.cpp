// The Open Report dialog's set-up from the string table and TABULON.INI.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "open_dialog.h"
#include "windows_directory_test.h"

namespace qlxfile {
namespace {

namespace fs = std::filesystem;

// The five pairs of string ids 3 to 7, as every filter begins.
constexpr const char* kTablePairs =
    "Project files (prj)|*.prj|Print files (pr*)|*.pr*|Report files (rpt)|*.rpt|"
    "Text files (txt)|*.txt|All files (*)|*.*|";

// A Windows directory of its own with the profile a case writes.
class OpenDialogProfile : public win16::testing::WindowsDirectoryTest {
 protected:
  void Profile(const std::string& content) {
    std::ofstream("TABULON.INI", std::ios::binary) << content;
  }
};

struct FilterCase {
  const char* profile;
  const char* filter;
  DWORD position;
  const char* initialFile;
  const char* defaultExt;
};

TEST_F(OpenDialogProfile, BuildsTheFilterForEachInputExtension) {
  const std::string pairs = kTablePairs;
  const FilterCase cases[] = {
      // No key: the last text holding "*)" wins over the print filter.
      {"", "", 5, "*.*", ""},
      {"[Settings]\nInputPath=/x\n", "", 5, "*.*", ""},
      {"[Settings]\nInputExtension=TXT\n", "", 4, "*.txt", "txt"},
      {"[settings]\ninputextension = Rpt \n", "", 3, "*.rpt", "rpt"},
      {"[Settings]\nInputExtension=prj\n", "", 1, "*.prj", "prj"},
      {"[Settings]\nInputExtension=pr*\n", "", 2, "*.pr*", ""},
      // "Print files (pr*)" does not hold "prn)": a custom pair is added.
      {"[Settings]\nInputExtension=prn\n", "Custom (prn)|*.prn|", 6, "*.prn", "prn"},
      // An empty value names ")": every text holds it, the last wins.
      {"[Settings]\nInputExtension=\n", "", 5, "*.", ""},
      // A key in another section does not count.
      {"[InputView]\nInputExtension=txt\n", "", 5, "*.*", ""},
  };
  for (const FilterCase& c : cases) {
    Profile(c.profile);
    const OpenFilter filter = BuildOpenFilter();
    EXPECT_EQ(filter.filter, pairs + c.filter + "|") << c.profile;
    EXPECT_EQ(filter.position, c.position) << c.profile;
    EXPECT_EQ(filter.initialFile, c.initialFile) << c.profile;
    EXPECT_EQ(filter.defaultExt, c.defaultExt) << c.profile;
  }
}

TEST_F(OpenDialogProfile, ReadsTheProfileAfreshEachTime) {
  Profile("[Settings]\nInputExtension=txt\n");
  EXPECT_EQ(BuildOpenFilter().position, 4u);
  Profile("[Settings]\nInputExtension=rpt\n");
  EXPECT_EQ(BuildOpenFilter().position, 3u);
  fs::remove("TABULON.INI");
  EXPECT_EQ(BuildOpenFilter().position, 5u);
}

TEST_F(OpenDialogProfile, TakesALongExtensionWhole) {
  const std::string ext(259, 'x');
  Profile("[Settings]\nInputExtension=" + ext + "\n");
  const OpenFilter filter = BuildOpenFilter();
  EXPECT_EQ(filter.defaultExt, ext);
  EXPECT_EQ(filter.filter, std::string(kTablePairs) + "Custom (" + ext + ")|*." + ext + "||");
}

}  // namespace
}  // namespace qlxfile
