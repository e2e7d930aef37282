// Paging: the page index built lazily from the line reader's page breaks,
// moves to a page, line counts and the page count.
#include <climits>

#include "line_match.h"
#include "page_index.h"
#include "plain_run.h"
#include "report_file.h"

namespace qlxfile {

// Step 4.2 and 4.3 of the build: counts the lines of the page that starts
// at the stream's position until a break ends it.  A break on the first or
// second line that falls on an empty line is not taken; those lines stay on
// the page.  Each line read goes to `match` when one is given.
ReportFile::PageCount ReportFile::CountPageLines(char* work, LineMatch* match) {
  // A maximum of 0 would give pages without lines that never get past the
  // first line; every page holds at least one.
  const WORD maxLines = m_nMaxPageSize > 0 ? m_nMaxPageSize : 1;
  WORD skipped = 0;
  for (WORD i = 0;;) {
    // Below the maximum page size a plain line is a line that does not end
    // the page.
    if (i < maxLines) i = static_cast<WORD>(i + TakePlainRun(static_cast<WORD>(maxLines - i), match));
    // The line that ends the page, and any line that is not plain.
    std::size_t length = 0;
    const WORD result = ReadLine(work, i, length);
    if (result != 0 && match != nullptr) match->Look(work, length);
    const bool stop = result == 0 || (result == 2 && i > m_nTrapLine) || i >= maxLines;
    if (!stop) {
      ++i;
      continue;
    }
    // Lines skipped by the restart are counted into the page, so that its
    // line count still reads the page from its start; past the 16-bit count
    // the break is taken.
    const bool restart = result != 0 && i <= 1 && length == 0 &&
                         static_cast<unsigned>(skipped) + i + 1 + maxLines < 0xFFFFu;
    if (restart) {
      skipped = static_cast<WORD>(skipped + i + 1);
      i = 0;
      continue;
    }
    return {result, static_cast<WORD>(skipped + i)};
  }
}

WORD ReportFile::TakePlainRun(WORD most, LineMatch* match) {
  // With a header length set, every line goes through the header rules.
  if (m_nPageHeaderLength != 0) return 0;
  const char* held = nullptr;
  const std::size_t heldCount = Buffered(held);
  const PlainLines run = TakePlainLines(held, heldCount, most, LeadCharsDropped(),
                                        match != nullptr ? match->KeysWhileUnfound() : nullptr);
  if (match != nullptr) match->SeeRun(run.lines, run.firstMatch);
  Consume(run.bytes);
  return static_cast<WORD>(run.lines);
}

void ReportFile::ReadLines(WORD count, char* work, LineMatch* match) {
  for (WORD k = 0; k < count;) {
    k = static_cast<WORD>(k + TakePlainRun(static_cast<WORD>(count - k), match));
    if (k == count) return;
    std::size_t length = 0;
    if (ReadLine(work, 0, length) == 0) return;
    if (match != nullptr) match->Look(work, length);
    ++k;
  }
}

BOOL ReportFile::BuildIndexToPage(LONG page) { return BuildIndex(page, nullptr); }

BOOL ReportFile::BuildIndex(LONG page, SearchedBuild* search) {
  if (page <= m_lIndexBuiltSoFar) return TRUE;
  if (m_bIndexAllBuilt) return FALSE;
  LONG first = m_lIndexBuiltSoFar + 1;
  DWORD pos = 0;
  if (m_lIndexBuiltSoFar != 0) {
    GRIndex* last = m_pPageIndex->GetEntry(m_lIndexBuiltSoFar);
    if (last == nullptr) return FALSE;
    // The switch to that entry's block may have ended the index.
    if (m_bIndexAllBuilt) return FALSE;
    if (m_pPageIndex->EndIsKnown(m_lIndexBuiltSoFar)) {
      pos = last->m_lEnd;
    } else {
      first = m_lIndexBuiltSoFar;
      pos = last->m_lStart;
    }
  }
  char work[kLineBufferSize];
  LONG n = first;
  try {
    for (; n <= page; ++n) {
      GRIndex* entry = m_pPageIndex->EntryToBuild(n);
      if (entry == nullptr) return FALSE;
      entry->m_lStart = pos;
      Seek(static_cast<LONG>(pos), begin);
      LineMatch* match = search != nullptr && n == page ? &search->match : nullptr;
      const PageCount count = CountPageLines(work, match);

      DWORD end = 0;
      WORD lines = count.lines;
      // Where reading the page's lines from its start leaves the stream:
      // at the line that ended the count.
      DWORD afterLines = m_lLineStart;
      if (count.result != 0) {
        // A trap line at or above the lines counted (only when it is at or
        // above the maximum page size) would leave the page nothing or wrap
        // its count: it cannot apply, and the page keeps its lines.
        const WORD trap = m_nTrapLine < count.lines ? m_nTrapLine : 0;
        if (trap == 0) {
          // The page ends where the break's line says the next one begins;
          // a page cut by size alone (a maximum of 0) ends at that line.
          end = count.result == 2 ? m_lNextPageStart : m_lLineStart;
        } else {
          lines = static_cast<WORD>(count.lines - trap);
          Seek(static_cast<LONG>(pos), begin);
          ReadLines(lines, work, nullptr);
          end = afterLines = GetPosition();
        }
      }
      entry->m_lEnd = end;
      entry->m_nLines = lines;
      if (match != nullptr) search->afterLines = afterLines;
      pos = end;
      if (end == 0) {
        m_bIndexAllBuilt = 1;
        m_lIndexBuiltSoFar = m_lTotalPages = n;
        return n == page;
      }
    }
  } catch (...) {
    // A read that fails keeps the pages built before it.
    if (n - 1 > m_lIndexBuiltSoFar) m_lIndexBuiltSoFar = n - 1;
    throw;
  }
  m_lIndexBuiltSoFar = page;
  if (search == nullptr) EstimateTotalPages();
  return TRUE;
}

void ReportFile::EstimateTotalPages() {
  if (m_bIndexAllBuilt) {
    m_lTotalPages = m_lIndexBuiltSoFar;
    return;
  }
  if (m_lIndexBuiltSoFar == 0) {
    m_lTotalPages = 1;
    return;
  }
  const GRIndex* entry = m_pPageIndex->GetEntry(m_lIndexBuiltSoFar);
  // An end that the PGX file could not tell gives no estimate either.
  if (entry == nullptr || !m_pPageIndex->EndIsKnown(m_lIndexBuiltSoFar)) return;
  const DWORD end = entry->m_lEnd;
  if (end == 0) {
    m_lTotalPages = 1;
    return;
  }
  const DWORD length = GetLength();
  const double estimate = (static_cast<double>(m_lIndexBuiltSoFar) / static_cast<double>(end)) *
                          static_cast<double>(length);
  // Beyond 32 bits the count could not be stored; it stops at the largest.
  const LONG pages = estimate >= static_cast<double>(INT_MAX - 1) ? INT_MAX : static_cast<LONG>(estimate) + 1;
  m_lTotalPages = pages < 2 ? 2 : pages;
}

BOOL ReportFile::GoToPage(LONG page) {
  if (page < 0) return FALSE;
  if (page == 0) {
    Seek(0, begin);
    return TRUE;
  }
  if (page > m_lIndexBuiltSoFar) {
    if (m_bIndexAllBuilt) return FALSE;
    if (!BuildIndexToPage(page)) return FALSE;
  }
  const GRIndex* entry = m_pPageIndex->GetEntry(page);
  if (entry == nullptr) return FALSE;
  Seek(static_cast<LONG>(entry->m_lStart), begin);
  return TRUE;
}

WORD ReportFile::GetLinesInPage(LONG page) {
  if (page < 1) return 0;
  if (page > m_lIndexBuiltSoFar) {
    if (m_bIndexAllBuilt) return 0;
    if (!BuildIndexToPage(page)) return 0;
  }
  const GRIndex* entry = m_pPageIndex->GetEntry(page);
  if (entry == nullptr) return 0;
  return entry->m_nLines;
}

WORD ReportFile::ResetIndex() {
  m_bIndexAllBuilt = 0;
  m_lIndexBuiltSoFar = 0;
  m_lTotalPages = 0;
  return 0;
}

}  // namespace qlxfile
