// The page index store: PGX records and header byte for byte, work-file
// names, the kept index FILE0001.PGX, a disk without room, and the mends for
// wide pages, rebuilds and damaged files.
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <memory>

#include "report_fixture.h"

namespace qlxfile::testing {
namespace {

using ReportPageIndex = ReportTest;
using Bytes = std::vector<unsigned char>;

// A file too short for the range gives an empty result, so the comparison fails instead of reading
// past the end. Unsigned bytes let values such as 0xE8 compare equal to the tables.
Bytes BytesAt(const std::string& file, std::size_t offset, std::size_t count) {
  const std::string all = ReadFileBytes(file);
  if (all.size() < offset + count) return {};
  return Bytes(all.begin() + static_cast<long>(offset), all.begin() + static_cast<long>(offset + count));
}

// Builds the eight bytes of one PGX record, low byte first whatever the host's byte order. A page
// record holds start, length and line count; the header in place 0 holds the number of record
// places, a difference and the complete flag. Record(512, 0xFE0B, 0) gives 00 02 00 00 0B FE 00
// 00.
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
  // The file stores a length, not the end: 1500 - 1000 = 500 is F4 01, and 110000 - 70000 = 40000
  // is 40 9C, which needs all 16 bits unsigned. An end of 0 is stored as length 0 and comes back
  // as 0, not as the start.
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
    // Writing left the position behind the record, so it must go back before the same file is
    // read.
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

// A block holds 512 records of 8 bytes, and place 0 belongs to the header, so pages 1 to 511 fit
// in the first block. Without a second block no file is made and no number is used.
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
  // Page 5 lies in the first block, so the move back leaves the second one; the header is looked
  // at after that exchange.
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 5));
  // 601 record places, the difference 0, not complete.
  EXPECT_EQ(BytesAt("FILE0001.PGX", 0, 8), (Bytes{0x59, 0x02, 0, 0, 0, 0, 0, 0}));
  QLXFILECLOSE(a);
  EXPECT_FALSE(Exists("FILE0001.PGX"));
  // FILE0001.PGX is free again after the close, yet the second report gets FILE0002.PGX: the
  // counter does not go back when a file is removed.
  const uint16_t b = Open(FormFeedPages(600, 1), "b.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(b, 513));
  EXPECT_TRUE(Exists("FILE0002.PGX"));
}

// Number 1 is passed over and number 2 used, which leaves the counter at 3. The foreign file must
// keep its contents.
TEST_F(ReportPageIndex, TakenNamesAreSkipped) {
  WriteFile("FILE0001.PGX", "someone else's");
  const uint16_t h = Open(FormFeedPages(600, 1));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 600));
  EXPECT_TRUE(Exists("FILE0002.PGX"));
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 3);
  EXPECT_EQ(ReadFileBytes("FILE0001.PGX"), "someone else's");
}

// The reports stay open through the loop and share one counter, so the expected numbers rise from
// 1 to 4. A trailing slash makes no difference, and a directory that is missing or takes no new
// files falls back to the current one. Mode 0555 keeps out an ordinary user, not root.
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
  // An empty file is enough to make a name taken; its contents do not matter.
  WriteFile("FILE0002.PGX", "");
  std::string path, base;
  ASSERT_TRUE(MakeWorkFileName("PGX", path, &base));
  EXPECT_EQ(path, "FILE0001.PGX");
  EXPECT_EQ(base, "FILE0001");
  // The base name is optional, and a null pointer leaves it out.
  ASSERT_TRUE(MakeWorkFileName("PGX", path, nullptr));
  EXPECT_EQ(path, "FILE0003.PGX") << "FILE0002 is taken";
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 4) << "the name found is used up too";
}

TEST_F(ReportPageIndex, WorkFileNamesWrapAroundToNamesWhoseFilesHaveGone) {
  // The first report takes the last number, 9999. The next search starts again at 1, finds
  // FILE0001.PGX free and leaves the counter at 2.
  PgxGlobals().WorkFileCounter = 9999;
  const uint16_t a = Open(FormFeedPages(600, 1), "a.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(a, 513));
  EXPECT_TRUE(Exists("FILE9999.PGX"));
  const uint16_t b = Open(FormFeedPages(700, 1), "b.txt");
  ASSERT_TRUE(QLXFILEGOTOPAGE(b, 600)) << "a long-running host loses no pages";
  EXPECT_EQ(Report(b)->m_pPageIndex->WorkFileName(), "FILE0001.PGX");
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(b), 0);
  EXPECT_EQ(Page(b, 600), (std::vector<std::string>{"P600-1"}));
  EXPECT_EQ(PgxGlobals().WorkFileCounter, 2);
}

TEST_F(ReportPageIndex, NoFreeWorkFileNameIsTold) {
  // Takes the whole range of names, so that the search has to end with a message instead of going
  // round for ever.
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "FILE%04d.PGX", n);
    WriteFile(name, "");
  }
  const uint16_t h = Open(FormFeedPages(600, 1));
  ::testing::internal::CaptureStderr();
  // Page 513 needs a second block, and the first cannot leave memory without a file to go to. The
  // move fails, and the index is declared complete at page 511 although the report has 600 pages.
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, 513));
  char current[4096];
  ASSERT_NE(::getcwd(current, sizeof current), nullptr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            std::string("Tabulon: No name is free for a page index work file: FILE0001.PGX to FILE9999.PGX all exist in ") +
                current + ".\n");
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 511u);
  EXPECT_EQ(Page(h, 511), (std::vector<std::string>{"P511-1"}));
}

TEST_F(ReportPageIndex, KeptIndexFromHeader) {
  // The last indexed page is the record count less one, plus the difference read as a signed
  // number. 0xFE0B is -501, so 512 - 1 - 501 = 10; in the second case 1024 - 1 + 0 = 1023. An
  // index that is not complete gives no page total on opening.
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
    // Place 0 is the header already written, so the page records run from 1 to recordCount - 1.
    for (LONG p = 1; p < c.recordCount; ++p) {
      const std::string head = "\fP" + std::to_string(p) + "-1\r\n";
      // A page starts after its form feed and ends where the next page starts, so its length
      // includes the next form feed. Page 1 is "P1-1" with CR LF and that form feed: 7 bytes from
      // offset 0. The form feed in the search text keeps P1-1 from matching inside P11-1 and the
      // like.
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
    // In the second case the index ends at page 1023 because the header says it is complete,
    // although the report has 1100 pages.
    EXPECT_EQ(Page(h, c.lastIndexed), (std::vector<std::string>{"P" + std::to_string(c.lastIndexed) + "-1"}));
    QLXFILECLOSE(h);
    // The handle is closed by now, so it must not stay in the fixture's list of open reports.
    opened_.clear();
    EXPECT_TRUE(Exists("FILE0001.PGX")) << "a kept index stays";
  }
}

TEST_F(ReportPageIndex, KeptIndexBuiltOnKeepsItsNewPages) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  // A kept index that says 10 pages are indexed while its records reach 511.
  const std::string report = FormFeedPages(1100, 1);
  // The same header as above: 512 places with a difference of -501, so building goes on after page
  // 10.
  std::string pgx = Record(512, 0xFE0B, 0);
  for (LONG p = 1; p < 512; ++p) {
    const auto start = p == 1 ? 0 : report.find("\fP" + std::to_string(p) + "-1\r\n") + 1;
    const auto next = report.find("\fP" + std::to_string(p + 1) + "-1\r\n") + 1;
    pgx += Record(static_cast<DWORD>(start), static_cast<WORD>(next - start), 1);
  }
  WriteFile("FILE0001.PGX", pgx);
  const uint16_t h = Open(report);
  // Pages 11 to 511 are indexed again over the old records before the build enters the second
  // block. Page 300 is then read after the first block has been left, which shows that its new
  // records were kept.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 700));
  EXPECT_EQ(Page(h, 300), (std::vector<std::string>{"P300-1"}));
  EXPECT_EQ(Page(h, 700), (std::vector<std::string>{"P700-1"}));
}

TEST_F(ReportPageIndex, DamagedKeptIndexCountsAsNone) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  // The limits come from the header's own sums. 600 places end at page 599, and a difference of 5
  // would make the last page 604. 2000 places need 16,000 bytes, where the file has 8.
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
    // Page 600 needs a work file, and FILE0001.PGX must not be the one used, as the comparison
    // below shows. The index is built from page 1 as if no file had been there.
    EXPECT_EQ(Page(h, 600), (std::vector<std::string>{"P600-1"}));
    QLXFILECLOSE(h);
    opened_.clear();
    EXPECT_EQ(ReadFileBytes("FILE0001.PGX"), pgx) << "left as it was";
  }
}

// With UseExistingPGX on, the report's own work file survives the close; without the setting it is
// removed. The empty FILE0001.PGX still counts as a taken name, hence number 2.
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
  // Page 1050 lies in the third block, places 1024 to 1535, which is still in memory when the
  // report closes. If the close did not write it, the file would end at 1024 records.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1050));
  QLXFILECLOSE(h);
  opened_.clear();
  const std::string pgx = ReadFileBytes("FILE0001.PGX");
  ASSERT_EQ(pgx.size(), 1051u * 8) << "block 2 written up to its last record";
  // 0x041B is 1051: pages 1 to 1050 and the header's place. With a difference of 0 the next
  // opening finds page 1050 as the last one indexed.
  EXPECT_EQ(BytesAt("FILE0001.PGX", 0, 8), (Bytes{0x1B, 0x04, 0, 0, 0, 0, 0, 0}));
  const uint16_t again = Open(FormFeedPages(1100, 1));
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(again), 1050u);
  EXPECT_EQ(Page(again, 1050), (std::vector<std::string>{"P1050-1"}));
  EXPECT_EQ(Page(again, 1100), (std::vector<std::string>{"P1100-1"}));
}

TEST_F(ReportPageIndex, TwoReportsWithUseExistingStayApart) {
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  // A valid index without pages: one place, the header's own, so 1 - 1 + 0 = 0 pages are indexed.
  // The first report builds on in this file, and the second must not share it.
  WriteFile("FILE0001.PGX", Record(1, 0, 0));
  const uint16_t a = Open(FormFeedPages(700, 1), "a.txt");
  // Two lines a page against one, so a record read from the other report's index would show in the
  // lines.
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
  // Page 1023 is the last place of the second block. The probe is changed only now, so the
  // shortage meets the third block, which page 1024 needs.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1023));
  dos::SetFreeBytesProbe(noRoom);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(QLXFILEGOTOPAGE(h, 1024));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tabulon: Insufficient room on disk for file.\n");
  // The failed move closes the index at page 1023: the total is then 1023, and pages beyond it do
  // not exist for the callers.
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 1023u);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 1023u);
  EXPECT_EQ(Page(h, 1000), (std::vector<std::string>{"P1000-1"}));
  EXPECT_EQ(QLXFILEGETNOLINESINPAGE(h, 1024), 0);
}

// Once the index has been closed for want of room it stays closed, whether room comes back or not.
TEST_F(ReportPageIndex, AfterNoRoomNoSaveIsTriedAgainAndEveryPageCountedStays) {
  struct Case {
    const char* name;
    std::uint64_t (*laterRoom)(const std::string&);
  } cases[] = {{"RoomComesBack", plentyOfRoom}, {"RoomStaysShort", noRoom}};
  for (const Case& c : cases) {
    // Each round starts with fresh numbering and without the probe of the round before, which
    // would otherwise refuse the first pages.
    PgxGlobals() = PgxStoreGlobals{};
    dos::SetFreeBytesProbe(nullptr);
    const uint16_t h = Open(FormFeedPages(1100, 1), std::string(c.name) + ".txt");
    ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1023));
    dos::SetFreeBytesProbe(noRoom);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(QLXFILEGOTOPAGE(h, 1024));
    dos::SetFreeBytesProbe(c.laterRoom);
    // Back and forth between the blocks, and the report closed: the message
    // came once, and the index stays complete where it was made complete.
    for (uint32_t page : {40u, 1000u, 5u, 1023u, 512u, 511u, 700u}) {
      EXPECT_EQ(Page(h, page), (std::vector<std::string>{"P" + std::to_string(page) + "-1"})) << c.name << page;
    }
    EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 1023u) << c.name;
    EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 1023u) << c.name;
    EXPECT_EQ(Page(h, 1024), (std::vector<std::string>{"<no page>"})) << c.name;
    QLXFILECLOSE(h);
    opened_.clear();
    // The capture began before the failed move and ends after the close, so one message in it
    // means it was told once in all that time.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Tabulon: Insufficient room on disk for file.\n") << c.name;
  }
}

// While it lives, a file of this process cannot grow beyond `bytes`: the
// kernel refuses the write (EFBIG), as a disk that fills does.
class FileSizeLimit {
 public:
  // The signal must be ignored before the limit is set: by default SIGXFSZ ends the process, and
  // only when it is ignored does the write return EFBIG. Just the soft limit is lowered, so that
  // the destructor may raise it again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse order, so that the low limit is never in force with the default signal
  // action.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would put the old limit and handler back at its own end, while the first object still
  // counts on the low limit.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int);
};

// One way for a write to fail. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct WriteFailureCase {
  const char* name;
  bool diskFills;  // else the work file's descriptor takes no writes
  const char* message;
};

class ReportPageIndexWriteFailure : public ReportTest, public ::testing::WithParamInterface<WriteFailureCase> {};

// A write refused for size gives the same message as the free-space test; another error names the
// file and the system's reason.
const WriteFailureCase kWriteFailureCases[] = {
    {"DiskFills", true, "Tabulon: Insufficient room on disk for file.\n"},
    {"WriteError", false, "Tabulon: The page index work file FILE0001.PGX cannot be written: Bad file descriptor.\n"},
};

// The free-space test passed, and then the write of block 2 fails on the way
// back to page 40 after page 1500.
TEST_P(ReportPageIndexWriteFailure, EveryPageCountedStaysReachable) {
  const WriteFailureCase& c = GetParam();
  const uint16_t h = Open(FormFeedPages(1600, 1));
  // Page 1500 leaves the third block in memory with records that the file does not have yet.
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1500));
  ::testing::internal::CaptureStderr();
  {
    // The inner scope ends the limit after the one failing move, so the later checks run under
    // normal conditions.
    std::unique_ptr<FileSizeLimit> limit;
    if (c.diskFills) {
      // 2 * 4096 = 8192 bytes hold places 0 to 1023. The third block starts at exactly that
      // offset, so its first byte is already refused.
      limit = std::make_unique<FileSizeLimit>(2 * 4096);  // blocks 0 and 1 fit
    } else {
      // The descriptor is swapped for a read-only one: blocks can still be read back, but a write
      // fails with EBADF.
      ReplaceDescriptorsOf("/FILE0001.PGX", "FILE0001.PGX", O_RDONLY);
    }
    EXPECT_EQ(Page(h, 40), (std::vector<std::string>{"P40-1"}));
  }
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 1500u);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 1500u);
  // Pages 1500, 1024, 1499 and 1100 belong to the block whose write failed, and the others to
  // blocks in the file. The order makes the index go back and forth between them.
  for (uint32_t page : {1500u, 1024u, 1000u, 40u, 1499u, 512u, 1u, 1100u}) {
    EXPECT_EQ(Page(h, page), (std::vector<std::string>{"P" + std::to_string(page) + "-1"})) << page;
  }
  // The report does have a page 1501, but the index was closed at 1500 when the write failed.
  EXPECT_EQ(Page(h, 1501), (std::vector<std::string>{"<no page>"}));
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 1500u) << "the count never shrinks";
  QLXFILECLOSE(h);
  opened_.clear();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.message) << "told once";
}

INSTANTIATE_TEST_SUITE_P(Failures, ReportPageIndexWriteFailure, ::testing::ValuesIn(kWriteFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportPageIndex, RebuildBeyondOneBlockGivesTheLatestEntries) {
  const uint16_t h = Open(FormFeedPages(1100, 2));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1100));
  // The work file still holds records of the first build, with two lines a page. They must not be
  // taken for entries of the new one.
  QLXFILEREBUILDINDEX(h);
  QLXFILESETMAXPAGESIZE(h, 1);  // every line its own page now
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 1500));
  // With one line a page, line k of page p becomes page 2(p - 1) + k: page 5 is P3-1 and page 1000
  // is P500-2. An old record would give P5-1 or P1000-1.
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
  // The high maximum leaves the division into pages to the form feeds.
  QLXFILESETMAXPAGESIZE(h, 1000);
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 600));
  ASSERT_TRUE(QLXFILEGOTOPAGE(h, 5));  // block 1 out to the PGX file and back later
  // Page 601 starts where page 600 ends. An end taken from the 16-bit length alone would lie
  // 65,536 bytes too early, among the w's.
  EXPECT_EQ(Page(h, 601), (std::vector<std::string>{"P601-1"}));
  EXPECT_EQ(Page(h, 700), (std::vector<std::string>{"P700-1"}));
}

// Pages of `wide` bytes (from a page's start after its form feed to the next
// page's start after the next form feed) at the places that matter: the
// first page, either side of a block's end, and the last pages indexed.
std::string ReportWithWidePages(int pages, std::size_t wide, std::initializer_list<int> widePages) {
  std::string report;
  for (int p = 1; p <= pages; ++p) {
    if (p > 1) report += "\f";
    const std::string head = "P" + std::to_string(p) + "-1\r\n";
    report += head;
    if (std::find(widePages.begin(), widePages.end(), p) == widePages.end()) continue;
    // For page 600 at 70,000 bytes the head takes 8 and the next form feed 1, which leaves 69,991.
    std::size_t fill = wide - head.size() - 1;  // the next page's form feed ends this one
    // Whole lines of 100 bytes until 1 to 100 bytes are left; the last line takes the rest. 69,991
    // gives 699 such lines and one of 91 bytes. The rest must be at least 2, for the CR LF.
    for (; fill > 100; fill -= 100) report += std::string(98, 'w') + "\r\n";
    report += std::string(fill - 2, 'w') + "\r\n";
  }
  return report;
}

// The parameter is the length of the wide pages in bytes.
class ReportPageIndexWidePages : public ReportTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ReportPageIndexWidePages, AKeptIndexGivesTheSamePagesAsAFreshBuild) {
  const std::size_t wide = GetParam();
  const std::string report = ReportWithWidePages(700, wide, {1, 511, 512, 600, 606, 607});
  // Both reports get the same rules before their first move. The maximum of 2000 is needed because
  // a page of 70,000 bytes has 701 lines and must not be divided by size.
  auto openWithRules = [&](const std::string& name) {
    const uint16_t h = Open(report, name);
    QLXFILESETMAXPAGESIZE(h, 2000);
    return h;
  };
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  const uint16_t first = openWithRules("report.txt");
  // Page 607 is itself wide and the last one indexed, so the kept index must give its true end
  // before page 608 can be built.
  ASSERT_TRUE(QLXFILEGOTOPAGE(first, 607));
  QLXFILECLOSE(first);
  opened_.clear();
  ASSERT_TRUE(Exists("FILE0001.PGX"));

  const uint16_t kept = openWithRules("report.txt");
  ASSERT_EQ(QLXFILEGETINDEXBUILTSOFAR(kept), 607u);
  // The setting is taken away before the second report opens, so that it builds its own index
  // instead of reading the kept one.
  WriteProfile("");
  const uint16_t fresh = openWithRules("fresh.txt");
  for (uint32_t page : {1u, 2u, 511u, 512u, 513u, 600u, 601u, 606u, 607u, 608u, 609u, 700u, 650u, 3u}) {
    EXPECT_EQ(Page(kept, page), Page(fresh, page)) << "page " << page;
  }
  // Checked against fixed text as well, since two indexes that are wrong in the same way would
  // still agree.
  EXPECT_EQ(Page(kept, 608), (std::vector<std::string>{"P608-1"}));
  EXPECT_EQ(QLXFILEGETTOTALPAGES(kept), QLXFILEGETTOTALPAGES(fresh));
  EXPECT_FALSE(QLXFILEGOTOPAGE(kept, 701));
  EXPECT_EQ(QLXFILEGETTOTALPAGES(kept), 700u);

  // The file keeps its format: the length field holds the page's length
  // modulo 65,536.
  const std::string pgx = ReadFileBytes("FILE0001.PGX");
  ASSERT_GE(pgx.size(), 601u * 8);
  const std::size_t start600 = report.find("\fP600-1\r\n") + 1;
  EXPECT_EQ(pgx.substr(600 * 8, 6).substr(0, 4), Record(static_cast<DWORD>(start600), 0, 0).substr(0, 4));
  // 70,000 is stored as 4464 and 65,536 as 0, the value that also stands for an unknown end.
  EXPECT_EQ(pgx.substr(600 * 8 + 4, 2), Record(0, static_cast<WORD>(wide % 65536), 0).substr(4, 2));
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReportPageIndexWidePages, ::testing::Values(65536, 70000),
                         [](const auto& info) { return "PagesOf" + std::to_string(info.param) + "Bytes"; });

// A page that starts beyond 2 GiB, reached through a kept index: the move to
// it, a form feed within one of its lines, and the build of the next page.
TEST_F(ReportPageIndex, PagesBeyond2GiBAreReachable) {
  // 1000 bytes beyond 2 GiB, an offset that a signed 32-bit number cannot hold.
  constexpr DWORD kFar = 0x80000000u + 1000;
  // The form feed comes in the middle of a line: P2-2 ends page 2 without a line end, and P3-1
  // starts page 3.
  const std::string farText = "P2-1\r\nP2-2\fP3-1\r\n";
  {
    const int fd = ::open("big.txt", O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, "P1-1\r\n", 6, 0), 6);
    // Writing at the far offset leaves a hole, so on a file system with sparse files the report
    // takes hardly any disk space.
    ASSERT_EQ(::pwrite(fd, farText.data(), farText.size(), kFar), static_cast<ssize_t>(farText.size()));
    ::close(fd);
  }
  WriteProfile("[InputView]\nUseExistingPGX=1\n");
  // Three places make two indexed pages, not complete. Page 2 has length 0, so its end is not
  // known from the record and has to be found by reading the page.
  WriteFile("FILE0001.PGX", Record(3, 0, 0) + Record(0, 6, 1) + Record(kFar, 0, 2));
  uint16_t h = 0;
  // Opened directly, as big.txt already exists; the handle is then entered in the fixture's list
  // by hand.
  ASSERT_TRUE(QLXFILEOPEN(&h, "big.txt", 260));
  opened_.push_back(h);
  QLXFILESETBATCHMODE(h, 1);
  EXPECT_EQ(QLXFILEGETINDEXBUILTSOFAR(h), 2u);
  EXPECT_EQ(Page(h, 2), (std::vector<std::string>{"P2-1", "P2-2"}));
  EXPECT_EQ(Page(h, 3), (std::vector<std::string>{"P3-1"}));
  EXPECT_EQ(QLXFILEISINDEXALLBUILT(h), 1);
  EXPECT_EQ(QLXFILEGETTOTALPAGES(h), 3u);
  EXPECT_EQ(Page(h, 2), (std::vector<std::string>{"P2-1", "P2-2"})) << "page 2 indexed again the same";
}

TEST_F(ReportPageIndex, PagesBeyondTheIndexReach) {
  const uint16_t h = Open(FormFeedPages(3));
  ReportFile* report = Report(h);
  // 16,777,216 is 32,768 blocks of 512 places. A page number beyond the reach or below 0 gives a
  // null pointer, which callers must expect.
  EXPECT_EQ(report->m_pPageIndex->GetEntry(16777216), nullptr);
  EXPECT_EQ(report->m_pPageIndex->GetEntry(-1), nullptr);
}

}  // namespace
}  // namespace qlxfile::testing
