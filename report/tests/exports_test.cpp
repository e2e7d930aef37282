// The exports: the handle frame, handles, path limits, project files, the
// setters, and failures of the class library that must not reach the host.
#include <fcntl.h>

#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

using ReportExports = ReportTest;

// The counter starts from 0 so the numbers are known. The failed open between the two good ones
// must leave both the counter and the caller's variable alone, so the second report gets 2.
// Closing handle 1 does not free its number, and the third report gets 3.
TEST_F(ReportExports, HandlesCountUpAndAreNotReused) {
  Globals().HandleCounter = 0;
  const uint16_t first = Open("x\n");
  EXPECT_EQ(first, 1);
  uint16_t untouched = 4242;
  EXPECT_FALSE(QLXFILEOPEN(&untouched, "missing.txt", 260));
  EXPECT_EQ(untouched, 4242) << "a failed open writes no handle";
  const uint16_t second = Open("y\n", "second.txt");
  EXPECT_EQ(second, 2) << "and uses none up";
  EXPECT_TRUE(QLXFILECLOSE(first));
  EXPECT_EQ(Open("z\n", "third.txt"), 3);
}

// From 65533 the next two opens give 65534 and 65535. The 16-bit counter then wraps to 0, which is
// no valid handle, so the third gives 1.
TEST_F(ReportExports, HandlesAfterThe65535thStayUniqueAndNotZero) {
  Globals().HandleCounter = 65533;
  const uint16_t a = Open("a\n", "a.txt");
  const uint16_t b = Open("b\n", "b.txt");
  const uint16_t c = Open("c\n", "c.txt");
  EXPECT_EQ(a, 65534);
  EXPECT_EQ(b, 65535);
  EXPECT_EQ(c, 1);
  // The counter is put back to force a second wrap while c still holds 1: 0 is skipped, 1 is found
  // in use, and 2 is given.
  Globals().HandleCounter = 65535;
  EXPECT_EQ(Open("d\n", "d.txt"), 2) << "1 is still open";
}

// OpenReport allows size - 1 characters. For the four of "abcd", size 5 allows 4 and opens, while
// size 4 allows 3 and is refused. Size 0 wraps to 65535 as a WORD and so sets no limit. "ABCD"
// must find the file written as "abcd". The empty path is within the length limits and still must
// not open.
TEST_F(ReportExports, OpenPathLimits) {
  WriteFile("abcd", "x\n");
  struct PathCase {
    const char* path;
    uint16_t size;
    int16_t opens;
  } cases[] = {{"abcd", 5, TRUE}, {"abcd", 4, FALSE}, {"abcd", 0, TRUE}, {"ABCD", 5, TRUE}, {"", 0, FALSE}};
  for (const PathCase& c : cases) {
    uint16_t handle = 0;
    EXPECT_EQ(QLXFILEOPEN(&handle, c.path, c.size), c.opens) << c.path << " " << c.size;
    if (c.opens) opened_.push_back(handle);
  }
}

// Each open makes its own report object with its own stream and page index. Going to page 3
// through a must therefore leave b's index at 0 pages, and b must still read page 2 correctly.
TEST_F(ReportExports, TwoOpensOfOneFileAreIndependent) {
  const uint16_t a = Open(FormFeedPages(3), "same.txt");
  uint16_t b = 0;
  ASSERT_TRUE(QLXFILEOPEN(&b, "same.txt", 260));
  opened_.push_back(b);
  // The second handle does not come from the fixture's Open, so its page size is stated here; 66
  // is also what the constructor sets.
  QLXFILESETMAXPAGESIZE(b, 66);
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 3));
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(b), 0u);
  EXPECT_EQ(Page(b, 2), (std::vector<std::string>{"P2-1", "P2-2", "P2-3"}));
}

// Three kinds of bad handle go through the same calls: one just closed, zero, and a number that
// was not opened here. Each call must answer its zero value, which for the header test setter is a
// null pointer.
TEST_F(ReportExports, ClosedAndUnknownHandlesAnswerZero) {
  const uint16_t open = Open(FormFeedPages(2));
  EXPECT_TRUE(QLXFILECLOSE(open));
  EXPECT_FALSE(QLXFILECLOSE(open));
  // The handle is already closed, so it is taken off the fixture's list.
  opened_.clear();
  // The line and the found position hold marker values, so a call that writes to its outputs
  // before it looks up the handle is caught by the checks after the loop.
  char line[1025] = "keep";
  uint32_t found = 9;
  for (const uint16_t handle : {open, uint16_t{0}, uint16_t{50000}}) {
    EXPECT_EQ(QLXFILEGETLINE(handle, line, sizeof line, 0), 0);
    EXPECT_EQ(QLXFILEGOTOPAGE(handle, 1), 0);
    EXPECT_EQ(QLXFILEGETTOTALPAGES(handle), 0u);
    EXPECT_EQ(QLXFILEGETNOLINESINPAGE(handle, 1), 0);
    EXPECT_EQ(QLXFILEFINDPAGEWITHSTRING(handle, "P", 0, 1, 0, 0, 5, 1, &found), 0);
    EXPECT_EQ(QLXFILEISINDEXALLBUILT(handle), 0);
    EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(handle), 0u);
    EXPECT_EQ(QLXFILEREBUILDINDEX(handle), 0);
    EXPECT_EQ(QLXFILESETMAXPAGESIZE(handle, 66), 0);
    EXPECT_EQ(QLXFILESETTRAPLINE(handle, 3), 0);
    EXPECT_EQ(QLXFILESETHOLEPAGELINES(handle, 3), 0);
    EXPECT_EQ(QLXFILESETPAGEHEADERLENGTH(handle, 3), 0);
    EXPECT_EQ(QLXFILESETLEADCTRLCHARS(handle, 3), 0);
    EXPECT_EQ(QLXFILESETBATCHMODE(handle, 1), 0);
    EXPECT_EQ(QLXFILESETTESTPAGEHEADERFUNCTION(handle, [](const char*) -> uint16_t { return 1; }), nullptr);
  }
  EXPECT_STREQ(line, "keep");
  EXPECT_EQ(found, 9u);
}

// The setters store what they are given without judging it. A header length of 2000 is kept whole,
// and HeaderPadLength cuts it to 1024 only when it is used.
TEST_F(ReportExports, SettersStoreAndReturnTheirValue) {
  const uint16_t h = Open("x\n");
  ReportFile* report = Report(h);
  const QLXFILEPAGEHEADERTEST test = [](const char*) -> uint16_t { return 0; };
  EXPECT_EQ(QLXFILESETMAXPAGESIZE(h, 66), 66);
  EXPECT_EQ(QLXFILESETTRAPLINE(h, 70), 70) << "no range check";
  EXPECT_EQ(QLXFILESETHOLEPAGELINES(h, 12), 12);
  EXPECT_EQ(QLXFILESETPAGEHEADERLENGTH(h, 2000), 2000);
  // The field is a signed 16-bit number, so 0xFFFF is stored as -1 while the caller gets 65535
  // back. LeadCharsDropped turns values below 1 into 0.
  EXPECT_EQ(QLXFILESETLEADCTRLCHARS(h, 0xFFFF), 0xFFFF);
  EXPECT_EQ(QLXFILESETBATCHMODE(h, 0), 0);
  EXPECT_EQ(QLXFILESETTESTPAGEHEADERFUNCTION(h, test), test);
  EXPECT_EQ(report->m_nMaxPageSize, 66);
  EXPECT_EQ(report->m_nTrapLine, 70);
  EXPECT_EQ(report->m_nHolePageLines, 12);
  EXPECT_EQ(report->m_nPageHeaderLength, 2000);
  EXPECT_EQ(report->m_nLeadCtrlChars, -1) << "a negative count drops nothing";
  EXPECT_EQ(report->m_bBatchMode, 0);
  EXPECT_EQ(report->m_lpfnTestPageHeader, test);
  // Nothing is checked after this call; it only has to return.
  QLXFILESETTRACEFILE(1, 2);
}

// Only the extension after the last dot of the final path part counts, in either case: "A.B.PRJ"
// is a project, "OLD.PRJ\SALES" is not. Size 0 sets no limit; "SALES.PRJ" has 9 characters and
// needs size 10 for its zero. PRZ counts only while UnzipPresent is set.
TEST_F(ReportExports, ProjectFiles) {
  struct ProjectCase {
    const char* path;
    uint16_t size;
    int16_t unzipPresent;
    int16_t isProject;
  } cases[] = {
      {"SALES.PRJ", 0, 0, TRUE},          {"C:\\DATA\\SALES.PRJ", 0, 0, TRUE}, {"/data/sales.prj", 0, 0, TRUE},
      {"sales.Prj", 0, 0, TRUE},          {"SALES.PRZ", 0, 0, FALSE},          {"SALES.PRZ", 0, 1, TRUE},
      {"OLD.PRJ\\SALES", 0, 0, FALSE},    {"old.prj/sales", 0, 0, FALSE},      {"SALES.PRJX", 0, 0, FALSE},
      {"SALES", 0, 0, FALSE},             {"C:.PRJ", 0, 0, TRUE},              {"SALES.PRJ", 10, 0, TRUE},
      {"SALES.PRJ", 9, 0, FALSE},         {"A.B.PRJ", 0, 0, TRUE},
  };
  for (const ProjectCase& c : cases) {
    // Setting the flag directly covers both answers for PRZ without a DUNZIP.DLL on the disk.
    Globals().UnzipPresent = c.unzipPresent;
    EXPECT_EQ(QLXFILEISPROJECT(c.path, c.size), c.isProject) << c.path << " size " << c.size;
  }
  // The globals outlive this test, so the flag goes back to 0 for the tests after it.
  Globals().UnzipPresent = 0;
  EXPECT_FALSE(QLXFILEISPROJECT(nullptr, 0));
}

// Size 10 leaves room for 9 characters and the zero, which fill line[0] to line[9]; line[10] must
// keep its filler.
TEST_F(ReportExports, GetLineCutsToASmallStatedBuffer) {
  const uint16_t h = Open(std::string(40, 'a') + "\n");
  char line[16];
  std::memset(line, '#', sizeof line);
  EXPECT_EQ(QLXFILEGETLINE(h, line, 10, 0), 1);
  EXPECT_STREQ(line, "aaaaaaaaa");
  EXPECT_EQ(line[10], '#') << "nothing written beyond the stated size";
}

TEST_F(ReportExports, FileErrorsReturnTheFailureValue) {
  const uint16_t h = Open(FormFeedPages(3), "breaking.txt");
  // Every read of the report fails, as on a failing disk.
  ReplaceDescriptorsOf("/breaking.txt", "/dev/null", O_WRONLY);
  char line[1025];
  uint32_t found = 0;
  // A descriptor open for writing only makes each read fail with an error. Reading /dev/null
  // normally would look like the end of the report, which is a different case.
  EXPECT_EQ(QLXFILEGOTOPAGE(h, 2), FALSE);
  EXPECT_EQ(QLXFILEGETLINE(h, line, sizeof line, 0), 0);
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, 3), 0);
  EXPECT_EQ(QLXFILEFINDPAGEWITHSTRING(h, "P", 0, 1, 0, 0, 5, 1, &found), FALSE);
  EXPECT_TRUE(QLXFILECLOSE(h));
  opened_.clear();
}

TEST_F(ReportExports, AReadThatFailsKeepsThePagesBuiltBeforeIt) {
  const uint16_t h = Open(FormFeedPages(3000), "failing.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1));  // the stream holds the first pages now
  ReplaceDescriptorsOf("/failing.txt", "/dev/null", O_WRONLY);
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, 3000));
  // The bounds are loose because the count depends on how much the stream had buffered before the
  // descriptor was replaced.
  const uint32_t kept = QLXFILEGETINDEXBUILTSOFAR(h);
  EXPECT_GT(kept, 100u) << "the pages read before the failure stay indexed";
  EXPECT_LT(kept, 3000u);
  // A failed read must not pass for the end of the report, or the index would count as complete
  // with pages missing.
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 0);
}

}  // namespace
}  // namespace qlxfile::testing
