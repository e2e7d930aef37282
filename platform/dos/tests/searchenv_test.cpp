// The search for a file in the current directory and then along a list of
// directories, as ZIVO looks for the product profile along PATH.
#include "dos/searchenv.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kListVariable = "SEARCHENV_TEST_DIRECTORIES";

struct SearchCase {
  const char* name;
  // What the case's directory holds: files, and directories (ending in '/').
  std::vector<const char*> entries;
  // The directories of the list, below the case's directory, ':' between
  // them; null leaves the variable unset.
  const char* list;
  // Where the file is found, below the case's directory; "" for nowhere.
  const char* found;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class SearchAlongAList : public ::testing::TestWithParam<SearchCase> {
 protected:
  void TearDown() override { ::unsetenv(kListVariable); }
};

TEST_P(SearchAlongAList, FindsTheFirstFileOfThatNameInAnyLetterCase) {
  const SearchCase& c = GetParam();
  const fs::path root = fs::current_path();
  for (const char* entry : c.entries) {
    const std::string path = entry;
    if (path.back() == '/') {
      fs::create_directories(root / path);
    } else {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << "x";
    }
  }
  if (c.list) {
    std::string list;
    std::string part;
    for (const char* p = c.list;; ++p) {
      if (*p != ':' && *p != '\0') {
        part += *p;
        continue;
      }
      list += (root / part).string();
      part.clear();
      if (*p == '\0') break;
      list += ':';
    }
    ::setenv(kListVariable, list.c_str(), 1);
  }
  const std::string expected = *c.found ? (root / c.found).string() : std::string();
  EXPECT_EQ(dos::_searchenv("tabulon.ini", kListVariable), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchAlongAList,
    ::testing::Values(
        SearchCase{"InTheCurrentDirectory", {"tabulon.ini"}, nullptr, "tabulon.ini"},
        SearchCase{"InTheCurrentDirectoryInCapitals", {"TABULON.INI"}, "a", "TABULON.INI"},
        SearchCase{"CurrentDirectoryBeforeTheList", {"Tabulon.ini", "a/tabulon.ini"}, "a", "Tabulon.ini"},
        SearchCase{"InALaterDirectoryOfTheList", {"a/", "b/Tabulon.Ini"}, "a:b", "b/Tabulon.Ini"},
        SearchCase{"FirstDirectoryOfTheListWins", {"a/TABULON.INI", "b/tabulon.ini"}, "a:b", "a/TABULON.INI"},
        SearchCase{"ADirectoryOfThatNameIsPassedOver", {"a/tabulon.ini/", "b/tabulon.ini"}, "a:b", "b/tabulon.ini"},
        SearchCase{"ListDirectoryWithATrailingSlash", {"a/tabulon.ini"}, "a/", "a/tabulon.ini"},
        SearchCase{"NowhereAlongTheList", {"a/other.ini"}, "a:missing", ""},
        SearchCase{"NoListAndNotHere", {"a/tabulon.ini"}, nullptr, ""}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(SearchEnv, AnEmptyNameIsFoundNowhere) { EXPECT_EQ(dos::_searchenv("", "PATH"), ""); }

}  // namespace
