// The line reader: one raw line of the report in, one display line out.
#include <cstring>

#include "report_file.h"
#include "win16/strings.h"
#include "win16/text.h"
#include "win16/win_app.h"

namespace qlxfile {
namespace {

constexpr unsigned char kTab = 9;
constexpr unsigned char kLineFeed = 10;
constexpr unsigned char kFormFeed = 12;
constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEscape = 27;
constexpr unsigned char kSection = 21;  // the OEM section sign

// Step 6: the bytes at which the walk over leading bytes stops once the
// leading characters have been dropped: printable, TAB, NUL, ESC, 21 and
// everything from 128 on.
constexpr bool KeptAtLineStart(unsigned char c) {
  return c >= 32 || c == kTab || c == 0 || c == kEscape || c == kSection;
}

// Step 7 a and h: the bytes that are put into the display line.
constexpr bool IsPutByte(unsigned char c) { return c >= 28 || c == kSection; }

}  // namespace

void ReportFile::WarnLongLine() {
  AfxMessageBox(IDS_LONG_LINES, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

WORD ReportFile::ReadLine(LPSTR buffer, WORD lineNumber) {
  // 1-2: one raw line into the reader's own work buffer.
  m_lLineStart = GetPosition();
  std::size_t count = 0;
  if (ReadString(m_szRawLine, kRawLineBufferSize, &count) == nullptr) return 0;
  auto* raw = reinterpret_cast<unsigned char*>(m_szRawLine);

  // 3-4.
  const bool atEnd = GetPosition() == m_lFileLength;
  WORD result = 1;
  if (lineNumber == m_nMaxPageSize) {
    result = 2;
    m_lNextPageStart = m_lLineStart;
  }

  // 5: CR LF is one LF.  A line ends in LF only as its last byte, so a NUL
  // anywhere before it hides the pair.
  if (count >= 2 && raw[count - 1] == kLineFeed && raw[count - 2] == kCarriageReturn &&
      std::memchr(raw, 0, count) == nullptr) {
    raw[count - 2] = kLineFeed;
    --count;
  }

  // 6: leading bytes.
  std::size_t i = 0;
  for (; i < count; ++i) {
    const unsigned char c = raw[i];
    if (c == kCarriageReturn) {
      if (atEnd) count = i;
      break;
    }
    if (c == kLineFeed) break;
    if (static_cast<long>(i) >= m_nLeadCtrlChars && KeptAtLineStart(c)) break;
    if (c == kFormFeed && m_nPageHeaderLength == 0) {
      result = 2;
      m_lNextPageStart = m_lLineStart + static_cast<DWORD>(i) + 1;
    }
  }

  // 7: copy.  Without a header test nobody sees the line in the OEM set, so
  // it is converted (step 12) as it is copied.
  const bool headerTest = m_nPageHeaderLength != 0 && m_lpfnTestPageHeader != nullptr;
  const unsigned char* toAnsi = headerTest ? nullptr : OemToAnsiTable();
  auto* out = reinterpret_cast<unsigned char*>(buffer);
  std::size_t column = 0;
  std::size_t widest = 0;

  // At column 256 the line ends; the first line of a report that is cut
  // there warns the user, once.
  auto reachedWidth = [&](std::size_t at) {
    if (column < kDisplayColumns) return false;
    if (!m_bLongLineWarned && !(at + 1 < count && raw[at + 1] == kLineFeed)) {
      if (!m_bBatchMode) WarnLongLine();
      m_bLongLineWarned = 1;
    }
    return true;
  };
  auto put = [&](unsigned char c) {
    const bool keepOverprinted = widest > 0 && column < widest && (c == ' ' || c == '_');
    if (!keepOverprinted) out[column] = toAnsi ? toAnsi[c] : c;
    ++column;
  };

  while (i < count) {
    const unsigned char c = raw[i];
    if (IsPutByte(c)) {
      if (widest == 0) {
        // The common case, a run of plain characters with nothing to
        // overprint: copy it in one go.
        std::size_t run = i;
        const std::size_t limit = i + (kDisplayColumns - column) < count ? i + (kDisplayColumns - column) : count;
        while (run < limit && IsPutByte(raw[run])) ++run;
        if (toAnsi) {
          for (std::size_t k = i; k < run; ++k) out[column++] = toAnsi[raw[k]];
        } else {
          std::memcpy(out + column, raw + i, run - i);
          column += run - i;
        }
        i = run;
        if (reachedWidth(i - 1)) break;
        continue;
      }
      put(c);
      if (reachedWidth(i)) break;
      ++i;
      continue;
    }
    if (c == 0) {
      if (atEnd) break;
      put(' ');
      if (reachedWidth(i)) break;
      ++i;
      continue;
    }
    if (c == kFormFeed) {
      std::size_t last = i;
      while (last + 1 < count && raw[last + 1] == kFormFeed) ++last;
      Seek(static_cast<LONG>(m_lLineStart + last), begin);
      break;
    }
    if (c == kCarriageReturn) {
      std::size_t last = i;
      while (last + 1 < count && raw[last + 1] == kCarriageReturn) ++last;
      if (last + 1 == count || raw[last + 1] == 0) break;
      if (raw[last + 1] == kFormFeed) {
        Seek(static_cast<LONG>(m_lLineStart + last + 1), begin);
        break;
      }
      if (column > widest) widest = column;
      column = 0;
      i = last + 1;
      continue;
    }
    if (c == kTab) {
      bool full = false;
      do {
        out[column++] = ' ';
        full = reachedWidth(i);
      } while (!full && column % 8 != 0);
      if (full) break;
      ++i;
      continue;
    }
    if (c == kEscape) {
      if (i + 1 == count || raw[i + 1] == kCarriageReturn || raw[i + 1] == kLineFeed) break;
      i += 2;
      continue;
    }
    break;  // g: any other control byte ends the line and drops the rest
  }

  // 8-9.
  const std::size_t length = column > widest ? column : widest;
  out[length] = 0;
  if (length == 0 && atEnd) return 0;

  // 10: the header test.  Padding beyond the library's own line buffers
  // would overrun them, so a longer header length pads to their size.
  if (m_nPageHeaderLength != 0) {
    const WORD padTo = m_nPageHeaderLength < kMaxPaddedLength ? m_nPageHeaderLength : kMaxPaddedLength;
    if (length < padTo) PadToLength(buffer, padTo);
    if (m_lpfnTestPageHeader != nullptr && m_lpfnTestPageHeader(buffer) != 0) {
      result = 2;
      m_lNextPageStart = m_lLineStart;
    }
  }

  // 11: the hole rule.
  if (m_nHolePageLines < lineNumber && buffer[0] == 0 &&
      lineNumber < static_cast<WORD>(m_nMaxPageSize - 1)) {
    result = 2;
    m_lNextPageStart = m_lLineStart;
  }

  // 12.
  if (headerTest) OemToAnsi(buffer, buffer);
  return result;
}

}  // namespace qlxfile
