// reportview end to end: the real program on small reports.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "program_run.h"
#include "windows_directory_test.h"

namespace {

using qlxfile::testing::ProgramRun;

// Runs the built reportview through the shell on reports written into the test's directory, and
// compares exit status and printed text. Standard output and error arrive as one string, so error
// messages are checked the same way as pages. The status is 0 for success, 1 when a report, page
// or text cannot be had, and 2 for wrong arguments.
ProgramRun Reportview(const std::string& arguments) {
  // A run that never ends fails its case rather than holding up the suite.
  return qlxfile::testing::RunCommand("timeout 60 " + std::string(REPORTVIEW_PATH) + " --library " QLXFILE_PATH " " + arguments);
}

class ReportView : public win16::testing::WindowsDirectoryTest {
 protected:
  void SetUp() override {
    WindowsDirectoryTest::SetUp();
    // Three pages split by form feeds. The byte 0x84 must come out as UTF-8, and the closing 0x1a
    // must not show up as a line.
    std::ofstream("r.txt", std::ios::binary)
        << "HDR one\r\nfirst \x84\r\n\fHDR two\r\nsecond\r\nTOTAL 5\r\n\fHDR three\r\nthird\r\n\x1a";
  }
};

TEST_F(ReportView, ShowsPagesCountsAndSearches) {
  struct ViewCase {
    std::string arguments;
    int status;
    std::string out;
  } cases[] = {
      {"r.txt", 0, "HDR one\nfirst \xc3\xa4\n"},
      {"--page 2 r.txt", 0, "HDR two\nsecond\nTOTAL 5\n"},
      {"--page last r.txt", 0, "HDR three\nthird\n"},
      {"--page 4 r.txt", 1, "reportview: the report has no page 4\n"},
      {"--count r.txt", 0, "pages: 4 (estimate)\nindexed so far: 1\nindex complete: no\n"},
      {"--count --page last r.txt", 0, "pages: 3 (exact)\nindexed so far: 3\nindex complete: yes\n"},
      {"--find total r.txt", 0, "found on page 2\n"},
      {"--find total --match-case r.txt", 1, "not found\n"},
      {"--find one --page 3 --backward r.txt", 0, "found on page 1\n"},
      {"--find third --range 1 r.txt", 1, "not found\n"},
      {"--max-page-size 2 --page 2 r.txt", 0, "HDR two\nsecond\n"},
      {"--max-page-size 2 --trap-line 1 --page 2 r.txt", 0, "first \xc3\xa4\n"},
      {"--header-length 3 --header-prefix HDR --page 2 r.txt", 0, "HDR two\nsecond\nTOTAL 5\n"},
      {"--lead-chars 4 r.txt", 0, "one\nt \xc3\xa4\n"},
      {"missing.txt", 1, "reportview: cannot open missing.txt: No such file or directory\n"},
      {"reports", 1, "reportview: cannot open reports: Is a directory\n"},
      {"huge.txt", 1, "reportview: cannot open huge.txt: it is 4 GiB or larger, and a report must be smaller than 4 GiB\n"},
      {"fifo", 1, "reportview: cannot open fifo: it is a device or a pipe, not a file\n"},
      {"--page", 2, ""},
  };
  ::mkdir("reports", 0777);
  // Nobody writes to it: opening it to read must not wait for a writer.
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  // 4 GiB exactly, sparse: it takes no room.
  std::ofstream("huge.txt").close();
  // One byte less would fit a 32-bit size; this is the smallest size to be refused.
  ASSERT_EQ(::truncate("huge.txt", 0x100000000LL), 0);
  // The page count is an estimate, here 4, until the index reaches the end; asking for the last
  // page builds it fully and gives 3.
  for (const ViewCase& c : cases) {
    const ProgramRun run = Reportview(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
    // An empty text means that only the status is checked.
    if (!c.out.empty()) {
      EXPECT_EQ(run.output, c.out) << c.arguments;
    }
  }
}

TEST_F(ReportView, PagesCountFromOne) {
  const ProgramRun run = Reportview("--page 0 r.txt");
  EXPECT_EQ(run.status, 2);
  // Finding the message at position 0 means the output begins with it; more may follow.
  EXPECT_EQ(run.output.rfind("reportview: pages count from 1: --page wants 1 or more, or 'last'\n", 0), 0u)
      << run.output;
}

TEST_F(ReportView, HeaderPrefixMakesPages) {
  // No form feeds here: pages begin at lines starting with HDR. The header length of 5 also pads
  // the others, so c is printed with four blanks.
  std::ofstream("h.txt") << "HDR 1\na\nb\nHDR 2\nc\nHDR 3\nd\n";
  EXPECT_EQ(Reportview("--header-length 5 --header-prefix HDR --page 2 h.txt").output, "HDR 2\nc    \n");
  EXPECT_EQ(Reportview("--header-length 5 --header-prefix HDR --count --page last h.txt").output,
            "pages: 3 (exact)\nindexed so far: 3\nindex complete: yes\n");
}

}  // namespace
