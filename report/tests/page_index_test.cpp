// The page index store: PGX records and header byte for byte, work-file
// names, the kept index FILE0001.PGX, a disk without room, and the mends for
// wide pages, rebuilds and damaged files.
#include <sys/stat.h>

#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

using ReportPageIndex = ReportTest;
using Bytes = std::vector<unsigned char>;

Bytes BytesAt(const std::string& file, std::size_t offset, std::size_t count) {
  const std::string all = ReadFileBytes(file);
  if (all.size() < offset + count) return {};
  return Bytes(all.begin() + static_cast<long>(offset), all.begin() + static_cast<long>(offset + count));
}

std::string Record(DWORD a, WORD b, WORD c) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(a >> (8 * i));
  bytes[4] = static_cast<char>(b);
  bytes[5] = static_cast<char>(b >> 8);
  bytes[6] = static_cast<char>(c);
  bytes[7] = static_cast<char>(c >> 8);
  return bytes;
}

std::uint64_t noRoom(const std::string&) { return 0; }
std::uint64_t plentyOfRoom(const std::string&) { return 1ull << 30; }

TEST_F(ReportPageIndex, RecordBytes) {
  struct RecordCase {
    DWORD start, end;
    WORD lines;
    Bytes bytes;
    DWORD endReadBack;
  } cases[] = {
      {1000, 1500, 60, {0xE8, 0x03, 0, 0, 0xF4, 0x01, 0x3C, 0}, 1500},
      {5000, 0, 12, {0x88, 0x13, 0, 0, 0, 0, 0x0C, 0}, 0},
      {70000, 110000, 1, {0x70, 0x11, 0x01, 0, 0x40, 0x9C, 0x01, 0}, 110000},
  };
  for (const RecordCase& c : cases) {
    CFile file;
    ASSERT_TRUE(file.Open("rec", CFile::modeCreate | CFile::modeReadWrite));
    GRIndex entry;
    entry.m_lStart = c.start;
    entry.m_lEnd = c.end;
    entry.m_nLines = c.lines;
    entry.WriteRecord(file);
    file.Seek(0, CFile::begin);
    GRIndex back;
    EXPECT_TRUE(back.ReadRecord(file));
    file.Close();
    EXPECT_EQ(BytesAt("rec", 0, 8), c.bytes);
    EXPECT_EQ(back.m_lStart, c.start);
    EXPECT_EQ(back.m_lEnd, c.endReadBack);
    EXPECT_EQ(back.m_nLines, c.lines);
  }
}

TEST_F(ReportPageIndex, NoWorkFileBelowPage512) {
  const uint16_t h = Open(FormFeedPages(511, 1));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 511));
  QLXFILECLOSE(h);
  EXPECT_FALSE(Exists("FILE0001.PGX"));
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 1);
}

TEST_F(ReportPageIndex, WorkFilesNumberOnAndGoAtClose) {
  const uint16_t a = Open(FormFeedPages(700, 1), "a.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 600));
  EXPECT_TRUE(Exists("FILE0001.PGX"));
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 2);
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 5));
  // 601 record places, the difference 0, not complete.
  EXPECT_EQ(BytesAt("FILE0001.PGX", 0, 8), (Bytes{0x59, 0x02, 0, 0, 0, 0, 0, 0}));
  QLXFILECLOSE(a);
  EXPECT_FALSE(Exists("FILE0001.PGX"));
  const uint16_t b = Open(FormFeedPages(600, 1), "b.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(b, 513));
  EXPECT_TRUE(Exists("FILE0002.PGX"));
}

TEST_F(ReportPageIndex, TakenNamesAreSkipped) {
  WriteFile("FILE0001.PGX", "someone else's");
  const uint16_t h = Open(FormFeedPages(600, 1));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 600));
  EXPECT_TRUE(Exists("FILE0002.PGX"));
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 3);
  EXPECT_EQ(ReadFileBytes("FILE0001.PGX"), "someone else's");
}

TEST_F(ReportPageIndex, WorkPathDirectory) {
  ::mkdir("work", 0777);
  ::mkdir("locked", 0555);
  struct WorkPathCase {
    const char* workPath;
    const char* expectedFile;
  } cases[] = {{"work", "work/FILE0001.PGX"}, {"work/", "work/FILE0002.PGX"}, {"missing", "FILE0003.PGX"},
               {"locked", "FILE0004.PGX"}};
  for (const WorkPathCase& c : cases) {
    WriteProfile(std::string("[Settings]\nWorkPath = ") + c.workPath + "\n");
    const uint16_t h = Open(FormFeedPages(513, 1));
    ASSERT_TRUE(QLXFILEGOTOPAGE(h, 513));
    EXPECT_TRUE(Exists(c.expectedFile)) << c.workPath;
    EXPECT_EQ(Report(h)->m_pPageIndex->WorkFileName(), c.expectedFile);
  }
}

TEST_F(ReportPageIndex, WorkFileNamesUseUpTheirNumbers) {
  WriteFile("FILE0002.PGX", "");
  std::string path, base;
  ASSERT_TRUE(MakeWorkFileName("PGX", path, &base));
  EXPECT_EQ(path, "FILE0001.PGX");
  EXPECT_EQ(base, "FILE0001");
  ASSERT_TRUE(MakeWorkFileName("PGX", path, nullptr));
  EXPECT_EQ(path, "FILE0003.PGX") << "FILE0002 is taken";
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 4) << "the name found is used up too";
  PgxGlobals().WorkFileCounter = 10000;
  EXPECT_FALSE(MakeWorkFileName("PGX", path, nullptr));
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 10000);
}

TEST_F(ReportPageIndex, CounterRunsOutAfter9999) {
  PgxGlobals().WorkFileCounter = 9999;
  const uint16_t a = Open(FormFeedPages(600, 1), "a.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 513));
  EXPECT_TRUE(Exists("FILE9999.PGX"));
  const uint16_t b = Open(FormFeedPages(600, 1), "b.txt");
  EXPECT_FALSE(QLXFILEGOTOPAGE(b, 513));
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(b), 1);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(b), 511u);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(b), 511u);
  EXPECT_EQ(Page(b, 511), (std::vector<std::string>{"P511-1"}));
}

TEST_F(ReportPageIndex, KeptIndexFromHeader) {
  struct KeptCase {
    LONG recordCount;
    WORD difference;
    WORD complete;
    LONG lastIndexed;
    LONG totalPages;
  } cases[] = {{512, 0xFE0B, 0, 10, 0}, {1024, 0, 1, 1023, 1023}};
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  for (const KeptCase& c : cases) {
    // Page p of a one-line-per-page report starts at 7 (p - 1) - 1 bytes in.
    std::string pgx = Record(static_cast<DWORD>(c.recordCount), c.difference, c.complete);
    const std::string report = FormFeedPages(1100, 1);
    for (LONG p = 1; p < c.recordCount; ++p) {
      const std::string head = "\fP" + std::to_string(p) + "-1\r\n";
      const auto start = p == 1 ? 0 : report.find(head) + 1;
      const auto next = report.find("\fP" + std::to_string(p + 1) + "-1\r\n") + 1;
      pgx += Record(static_cast<DWORD>(start), static_cast<WORD>(next - start), 1);
    }
    WriteFile("FILE0001.PGX", pgx);
    const uint16_t h = Open(report);
    EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), c.complete);
    EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), static_cast<uint32_t>(c.lastIndexed));
    EXPECT_EQ(QLXFILEGETTOTALPAGES(h), static_cast<uint32_t>(c.totalPages));
    EXPECT_EQ(Page(h, 7), (std::vector<std::string>{"P7-1"})) << "read from the kept records";
    EXPECT_EQ(Page(h, c.lastIndexed), (std::vector<std::string>{"P" + std::to_string(c.lastIndexed) + "-1"}));
    QLXFILECLOSE(h);
    opened_.clear();
    EXPECT_TRUE(Exists("FILE0001.PGX")) << "a kept index stays";
  }
}

TEST_F(ReportPageIndex, KeptIndexBuiltOnKeepsItsNewPages) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  // A kept index that says 10 pages are indexed while its records reach 511.
  const std::string report = FormFeedPages(1100, 1);
  std::string pgx = Record(512, 0xFE0B, 0);
  for (LONG p = 1; p < 512; ++p) {
    const auto start = p == 1 ? 0 : report.find("\fP" + std::to_string(p) + "-1\r\n") + 1;
    const auto next = report.find("\fP" + std::to_string(p + 1) + "-1\r\n") + 1;
    pgx += Record(static_cast<DWORD>(start), static_cast<WORD>(next - start), 1);
  }
  WriteFile("FILE0001.PGX", pgx);
  const uint16_t h = Open(report);
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 700));
  EXPECT_EQ(Page(h, 300), (std::vector<std::string>{"P300-1"}));
  EXPECT_EQ(Page(h, 700), (std::vector<std::string>{"P700-1"}));
}

TEST_F(ReportPageIndex, DamagedKeptIndexCountsAsNone) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  const std::string damaged[] = {
      "\x01\x02\x03",                      // shorter than its header
      Record(0, 0, 0),                     // no record places
      Record(600, 5, 0),                   // a difference that puts the last page beyond the count
      Record(3, 0, 7),                     // a flag that is neither 0 nor 1
      Record(2000, 0, 1),                  // records that the file does not hold
      Record(0x7FFFFFFF, 0, 1),            // beyond the index's reach
  };
  for (const std::string& pgx : damaged) {
    WriteFile("FILE0001.PGX", pgx);
    const uint16_t h = Open(FormFeedPages(600, 1));
    EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 0u);
    EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 0);
    EXPECT_EQ(Page(h, 600), (std::vector<std::string>{"P600-1"}));
    QLXFILECLOSE(h);
    opened_.clear();
    EXPECT_EQ(ReadFileBytes("FILE0001.PGX"), pgx) << "left as it was";
  }
}

TEST_F(ReportPageIndex, UseExistingWithoutFileKeepsOwnWorkFile) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  WriteFile("FILE0001.PGX", "");  // opens, but holds no index
  const uint16_t h = Open(FormFeedPages(600, 1));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 600));
  QLXFILECLOSE(h);
  opened_.clear();
  EXPECT_TRUE(Exists("FILE0002.PGX"));
}

TEST_F(ReportPageIndex, CloseInLaterBlockWritesIt) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  const uint16_t h = Open(FormFeedPages(1100, 1));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1050));
  QLXFILECLOSE(h);
  opened_.clear();
  const std::string pgx = ReadFileBytes("FILE0001.PGX");
  ASSERT_EQ(pgx.size(), 1051u * 8) << "block 2 written up to its last record";
  EXPECT_EQ(BytesAt("FILE0001.PGX", 0, 8), (Bytes{0x1B, 0x04, 0, 0, 0, 0, 0, 0}));
  const uint16_t again = Open(FormFeedPages(1100, 1));
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(again), 1050u);
  EXPECT_EQ(Page(again, 1050), (std::vector<std::string>{"P1050-1"}));
  EXPECT_EQ(Page(again, 1100), (std::vector<std::string>{"P1100-1"}));
}

TEST_F(ReportPageIndex, TwoReportsWithUseExistingStayApart) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  WriteFile("FILE0001.PGX", Record(1, 0, 0));
  const uint16_t a = Open(FormFeedPages(700, 1), "a.txt");
  const uint16_t b = Open(FormFeedPages(700, 2), "b.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 650));
  ASSERT_TRUE(QLXFILEGOTOPAGE(b, 650));
  EXPECT_EQ(Report(a)->m_pPageIndex->WorkFileName(), "FILE0001.PGX");
  EXPECT_EQ(Report(b)->m_pPageIndex->WorkFileName(), "FILE0002.PGX");
  EXPECT_EQ(Page(a, 3), (std::vector<std::string>{"P3-1"}));
  EXPECT_EQ(Page(b, 3), (std::vector<std::string>{"P3-1", "P3-2"}));
  EXPECT_EQ(Page(a, 640), (std::vector<std::string>{"P640-1"}));
  EXPECT_EQ(Page(b, 640), (std::vector<std::string>{"P640-1", "P640-2"}));
}

TEST_F(ReportPageIndex, NoRoomForABlock) {
  const uint16_t h = Open(FormFeedPages(1100, 1));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1023));
  dos::SetFreeBytesProbe(noRoom);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, 1024));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tabulon: Insufficient room on disk for file.\n");
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 1023u);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 1023u);
  EXPECT_EQ(Page(h, 1000), (std::vector<std::string>{"P1000-1"}));
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, 1024), 0);
}

TEST_F(ReportPageIndex, AfterNoRoomEveryIndexedPageStaysDescribed) {
  struct Case {
    std::uint64_t (*laterRoom)(const std::string&);
    uint32_t lastIndexed;
  } cases[] = {
      {plentyOfRoom, 1023},  // the block is saved when the index leaves it
      {noRoom, 511},         // it cannot be: its pages are given up
  };
  for (const Case& c : cases) {
    PgxGlobals() = PgxStoreGlobals{};
    dos::SetFreeBytesProbe(nullptr);
    const uint16_t h = Open(FormFeedPages(1100, 1));
    ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1023));
    dos::SetFreeBytesProbe(noRoom);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(QLXFILEGOTOPAGE(h, 1024));
    dos::SetFreeBytesProbe(c.laterRoom);
    EXPECT_EQ(Page(h, 5), (std::vector<std::string>{"P5-1"}));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), c.lastIndexed);
    for (uint32_t page : {512u, 700u, 1023u}) {
      const auto expected = page <= c.lastIndexed ? std::vector<std::string>{"P" + std::to_string(page) + "-1"}
                                                  : std::vector<std::string>{"<no page>"};
      EXPECT_EQ(Page(h, page), expected) << page;
    }
    QLXFILECLOSE(h);
    opened_.clear();
  }
}

TEST_F(ReportPageIndex, RebuildBeyondOneBlockGivesTheLatestEntries) {
  const uint16_t h = Open(FormFeedPages(1100, 2));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1100));
  QLXFILEREBUILDINDEX(h);
  QLXFILESETMAXPAGESIZE(h, 1);  // every line its own page now
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1500));
  EXPECT_EQ(Page(h, 5), (std::vector<std::string>{"P3-1"}));
  EXPECT_EQ(Page(h, 1000), (std::vector<std::string>{"P500-2"}));
  EXPECT_EQ(Page(h, 1500), (std::vector<std::string>{"P750-2"}));
  EXPECT_EQ(Page(h, 600), (std::vector<std::string>{"P300-2"}));
}

TEST_F(ReportPageIndex, WidePagesReadBackWithTheirTrueEnd) {
  // Page 600 is 70,000 bytes long: more than the record's length field holds.
  std::string report = FormFeedPages(599, 1);
  report += "\fWIDE\r\n" + std::string(70000 - 8, 'w') + "\r\n";
  for (int p = 601; p <= 700; ++p) report += "\fP" + std::to_string(p) + "-1\r\n";
  const uint16_t h = Open(report);
  QLXFILESETBATCHMODE(h, 1);
  QLXFILESETMAXPAGESIZE(h, 1000);
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 600));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 5));  // block 1 out to the PGX file and back later
  EXPECT_EQ(Page(h, 601), (std::vector<std::string>{"P601-1"}));
  EXPECT_EQ(Page(h, 700), (std::vector<std::string>{"P700-1"}));
}

TEST_F(ReportPageIndex, EndsTheLengthFieldCannotHoldComeBackFromTheSwap) {
  const uint16_t h = Open(FormFeedPages(3));
  PageIndex& index = *Report(h)->m_pPageIndex;
  struct EndCase {
    LONG page;
    DWORD start, end;
  } cases[] = {{5, 1000, 1000}, {6, 1000, 1000 + 65536}, {7, 70000, 70000 + 3 * 65536 + 7}, {8, 500, 0}, {9, 10, 20}};
  for (const EndCase& c : cases) {
    GRIndex* entry = index.GetEntry(c.page);
    entry->m_lStart = c.start;
    entry->m_lEnd = c.end;
  }
  ASSERT_NE(index.GetEntry(600), nullptr);  // block 0 goes out to the PGX file
  for (const EndCase& c : cases) {
    const GRIndex* entry = index.GetEntry(c.page);  // and comes back
    EXPECT_EQ(entry->m_lStart, c.start) << c.page;
    EXPECT_EQ(entry->m_lEnd, c.end) << c.page;
  }
  const std::string pgx = ReadFileBytes("FILE0001.PGX");
  ASSERT_GE(pgx.size(), 10u * 8);
  EXPECT_EQ(pgx.substr(6 * 8, 8), Record(1000, 0, 0)) << "the file keeps its format";
  EXPECT_EQ(pgx.substr(7 * 8, 8), Record(70000, 7, 0));
}

TEST_F(ReportPageIndex, PagesBeyondTheIndexReach) {
  const uint16_t h = Open(FormFeedPages(3));
  ReportFile* report = Report(h);
  EXPECT_EQ(report->m_pPageIndex->GetEntry(16777216), nullptr);
  EXPECT_EQ(report->m_pPageIndex->GetEntry(-1), nullptr);
}

}  // namespace
}  // namespace qlxfile::testing
