// The page search: a range of pages, forward or backward, for a text.
#include <cstring>

#include "line_match.h"
#include "page_index.h"
#include "report_file.h"

namespace qlxfile {

// A page not yet indexed is searched as the build reads it, rather than
// built first and read again; either way the stream is left where reading
// the page's lines from its start leaves it.  The build's page count
// estimate waits until the search stops building (`estimateDue`): it comes
// out the same, one file-length query for a run of pages instead of one per
// page.
bool ReportFile::SearchPage(LONG page, LineMatch& match, char* work, bool& estimateDue, WORD& lines) {
  match.StartPage();
  if (page > 0 && page > m_lIndexBuiltSoFar) {
    if (m_bIndexAllBuilt) return false;
    SearchedBuild search{match};
    estimateDue = true;
    if (!BuildIndex(page, &search)) return false;
    const GRIndex* entry = m_pPageIndex->GetEntry(page);
    if (entry == nullptr) return false;
    lines = entry->m_nLines;
    Seek(static_cast<LONG>(search.afterLines), begin);
    return true;
  }
  if (estimateDue) {
    EstimateTotalPages();
    estimateDue = false;
  }
  if (!GoToPage(page)) return false;
  lines = GetLinesInPage(page);
  ReadLines(lines, work, &match);
  return true;
}

BOOL ReportFile::FindPageWithString(LPCSTR text, WORD size, LONG start, WORD, WORD matchCase, LONG range,
                                    WORD forward, DWORD* found) {
  if (text == nullptr) return FALSE;
  const std::size_t textLength = std::strlen(text);
  if (textLength > static_cast<WORD>(size - 1)) return FALSE;
  const LONG step = forward != 0 ? 1 : -1;
  // The bounds in 64 bits: start ± range in 32 would wrap for the far ends.
  const long long last = static_cast<long long>(start) + (forward != 0 ? range : -static_cast<long long>(range));
  LineMatch match(text, textLength, matchCase != 0);
  char line[kLineBufferSize];
  bool matched = false;
  bool estimateDue = false;
  LONG page = start;
  try {
    for (;;) {
      if (forward != 0 ? page > last : page < last) break;
      WORD lines = 0;
      if (!SearchPage(page, match, line, estimateDue, lines)) break;
      matched = match.FoundWithin(lines);
      if (matched) break;
      if (page == (forward != 0 ? INT32_MAX : INT32_MIN)) break;
      page += step;
    }
  } catch (...) {
    if (estimateDue) {
      try {
        EstimateTotalPages();
      } catch (...) {
      }
    }
    throw;
  }
  if (estimateDue) EstimateTotalPages();
  if (!matched) return FALSE;
  if (found != nullptr) *found = static_cast<DWORD>(page);
  return TRUE;
}

}  // namespace qlxfile
