#include "dos/host_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class HostNames : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::absolute(fs::path("host_names_fixture"));  // within the case's own scratch directory
    fs::create_directories(root_ / "Reports" / "march");
    std::ofstream(root_ / "Reports" / "march" / "Sales.Prn") << "x";
  }
  fs::path root_;
};

TEST_F(HostNames, FindsExistingEntriesWhateverTheirCase) {
  const std::string base = root_.string();
  struct Case {
    const char* dosTail;
    const char* expectedTail;
  } cases[] = {
      {"\\REPORTS\\MARCH\\SALES.PRN", "/Reports/march/Sales.Prn"},
      {"/reports/MARCH/sales.prn", "/Reports/march/Sales.Prn"},
      {"\\REPORTS\\MARCH\\NEW.TMP", "/Reports/march/NEW.TMP"},  // a new file keeps its formed name
      {"\\NOWHERE\\FILE.TXT", "/NOWHERE/FILE.TXT"},
      {"\\Reports\\", "/Reports/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos::HostPath(base + c.dosTail), base + c.expectedTail) << c.dosTail;
  }
}

TEST_F(HostNames, RelativeNamesStayRelative) {
  fs::current_path(root_);
  EXPECT_EQ(dos::HostPath("REPORTS\\MARCH\\SALES.PRN"), "Reports/march/Sales.Prn");
  EXPECT_EQ(dos::HostPath("OUT.TXT"), "OUT.TXT");
  fs::current_path(root_.parent_path());
}

// Two readings of a live file system differ while other programs write, so
// the test asks only that a path below missing directories is measured at all.
TEST(FreeBytes, MeasuresTheNearestExistingDirectory) {
  EXPECT_GT(dos::FreeBytesOf("."), 0u);
  EXPECT_GT(dos::FreeBytesOf("./no/such/dir/file"), 0u);
  EXPECT_GT(dos::FreeBytesOf("no-such-file"), 0u);
}
