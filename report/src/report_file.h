// One open report: the buffered report stream, the paging rules that the
// application sets, and the state of the page index.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win16/stdio_file.h"
#include "win16/windows.h"

namespace qlxfile {

using namespace win16;

class LineMatch;
class PageIndex;

using PageHeaderTest = std::uint16_t (*)(const char* line);

constexpr int kRawLineBufferSize = 516;   // one stream line read: 515 bytes
constexpr int kDisplayColumns = 256;
constexpr int kLineBufferSize = 1025;     // the library's own line buffers
constexpr WORD kMaxPaddedLength = kLineBufferSize - 1;
constexpr int kMaxPathLength = 259;

class ReportFile : public CStdioFile {
 public:
  ReportFile();
  ~ReportFile() override;
  void Close() override;

  BOOL OpenReport(LPCSTR path, WORD size);
  // Closes without a last save and leaves the PGX file on disk.
  void Abandon();
  DWORD StoreFileLength();

  // 0: the report has ended; 1: a display line; 2: a display line on which
  // a page break was found (m_lNextPageStart says where the page begins).
  WORD ReadLine(LPSTR buffer, WORD lineNumber);
  // The same, with the display line's length.
  WORD ReadLine(LPSTR buffer, WORD lineNumber, std::size_t& length);
  WORD GetLine(LPSTR buffer, WORD size, WORD lineNumber);
  static LPSTR PadToLength(LPSTR text, WORD length);
  // The length a line is padded to for the header test: padding beyond the
  // library's own line buffers would overrun them, so a longer header
  // length pads to their size.
  WORD HeaderPadLength() const {
    return m_nPageHeaderLength < kMaxPaddedLength ? m_nPageHeaderLength : kMaxPaddedLength;
  }

  BOOL BuildIndexToPage(LONG page);
  BOOL GoToPage(LONG page);
  WORD GetLinesInPage(LONG page);
  void EstimateTotalPages();
  BOOL FindPageWithString(LPCSTR text, WORD size, LONG start, WORD notUsed, WORD matchCase, LONG range,
                          WORD forward, DWORD* found);
  WORD ResetIndex();

  DWORD m_lLineStart;
  DWORD m_lNextPageStart;
  DWORD m_lFileLength;
  PageIndex* m_pPageIndex;
  std::int16_t m_bIndexAllBuilt;
  LONG m_lIndexBuiltSoFar;
  LONG m_lTotalPages;
  WORD m_nMaxPageSize;
  WORD m_nTrapLine;
  WORD m_nHolePageLines;
  PageHeaderTest m_lpfnTestPageHeader;
  std::int16_t m_bBatchMode;
  WORD m_nPageHeaderLength;
  std::int16_t m_bLongLineWarned;
  std::int16_t m_nLeadCtrlChars;

 private:
  struct PageCount {
    WORD result;   // of the ReadLine that ended the count
    WORD lines;    // lines counted, i
  };
  // A build for the page search: the last page's lines go to `match` as
  // the build reads them, and `afterLines` receives where reading them from
  // the page's start leaves the stream.
  struct SearchedBuild {
    LineMatch& match;
    DWORD afterLines = 0;
  };
  BOOL BuildIndex(LONG page, SearchedBuild* search);
  // Takes up to `most` plain lines where the stream's block holds them, as
  // as many ReadLine calls would read them, each shown to `match` when one
  // is given; returns how many.
  WORD TakePlainRun(WORD most, LineMatch* match);
  PageCount CountPageLines(char* work, LineMatch* match);
  // Reads `count` display lines from the stream's position, as as many
  // ReadLine calls would (fewer when the report ends), each shown to `match`
  // when one is given.
  void ReadLines(WORD count, char* work, LineMatch* match);
  // Reads the page's lines for the search, its line count to `lines`: false
  // where GoToPage refuses the page.
  bool SearchPage(LONG page, LineMatch& match, char* work, bool& estimateDue, WORD& lines);
  std::size_t LeadCharsDropped() const {
    return m_nLeadCtrlChars > 0 ? static_cast<std::size_t>(m_nLeadCtrlChars) : 0;
  }
  WORD FinishLine(LPSTR buffer, WORD lineNumber, WORD result, std::size_t& length);
  void WarnLongLine();

  char m_szRawLine[kRawLineBufferSize];
};

}  // namespace qlxfile
