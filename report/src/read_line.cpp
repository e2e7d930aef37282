// The line reader: one raw line of the report in, one display line out.
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "plain_line.h"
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

struct CopiedRun {
  const unsigned char* from;  // the first byte not copied
  unsigned char* to;          // where the next byte would go
};

// Copies bytes from `from` up to `fromEnd` for as long as they are put
// bytes, through `toAnsi` when it is given.  Printable ASCII, which both
// character sets share, goes sixteen or eight bytes at a time.
CopiedRun CopyPutRun(const unsigned char* from, const unsigned char* fromEnd, unsigned char* to,
                     const unsigned char* toAnsi) {
#ifdef __SSE2__
  // As signed bytes, those below 32 and those of 128 and above are all less
  // than 32.
  const __m128i blank = _mm_set1_epi8(32);
  while (fromEnd - from >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    if (_mm_movemask_epi8(_mm_cmplt_epi8(bytes, blank)) != 0) break;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    to += 16;
    from += 16;
  }
#endif
  while (fromEnd - from >= 8) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    if (((word - 0x2020202020202020ull) | word) & 0x8080808080808080ull) break;
    std::memcpy(to, &word, 8);
    to += 8;
    from += 8;
  }
  while (from < fromEnd && IsPutByte(*from)) {
    *to++ = toAnsi ? toAnsi[*from] : *from;
    ++from;
  }
  return {from, to};
}

}  // namespace

void ReportFile::WarnLongLine() {
  AfxMessageBox(IDS_LONG_LINES, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

WORD ReportFile::ReadLine(LPSTR buffer, WORD lineNumber) {
  std::size_t length = 0;
  return ReadLine(buffer, lineNumber, length);
}

WORD ReportFile::ReadLine(LPSTR buffer, WORD lineNumber, std::size_t& length) {
  // 1.
  m_lLineStart = GetPosition();
  // 4, once a line has been read.
  auto resultByNumber = [&]() -> WORD {
    if (lineNumber != m_nMaxPageSize) return 1;
    m_lNextPageStart = m_lLineStart;
    return 2;
  };
  // A plain line, the common case, goes from the stream's block to the
  // caller's buffer in one copy: steps 2 to 9 leave it as it is.
  const char* held = nullptr;
  const std::size_t heldCount = Buffered(held);
  const PlainLine plain = ScanPlainLine(held, heldCount);
  const std::size_t lead = LeadCharsDropped();
  if (plain.raw != 0 && plain.content > lead) {
    length = plain.content - lead;
    std::memcpy(buffer, held + lead, length);
    buffer[length] = 0;
    Consume(plain.raw);
    return FinishLine(buffer, lineNumber, resultByNumber(), length);
  }
  // So does the line that begins a page: form feeds, which step 6 drops,
  // the last saying where the new page begins, and then a plain line.
  if (m_nPageHeaderLength == 0 && m_nLeadCtrlChars <= 0 && heldCount > 0 && held[0] == kFormFeed) {
    std::size_t feeds = 1;
    while (feeds < heldCount && held[feeds] == kFormFeed) ++feeds;
    const PlainLine rest = ScanPlainLine(held + feeds, heldCount - feeds);
    if (rest.raw != 0 && feeds + rest.raw < kRawLineBufferSize) {
      length = rest.content;
      std::memcpy(buffer, held + feeds, length);
      buffer[length] = 0;
      Consume(feeds + rest.raw);
      // The break of the form feeds, whatever the line's number.
      m_lNextPageStart = m_lLineStart + static_cast<DWORD>(feeds);
      return FinishLine(buffer, lineNumber, 2, length);
    }
  }

  // 2: one raw line, read where the stream holds it, or gathered in the
  // reader's own work buffer when it runs over the stream's block.
  std::size_t count = 0;
  const char* rawLine = ReadStringInPlace(m_szRawLine, kRawLineBufferSize, count);
  if (rawLine == nullptr) return 0;
  const auto* raw = reinterpret_cast<const unsigned char*>(rawLine);

  // 3.
  const bool atEnd = GetPosition() == m_lFileLength;
  WORD result = resultByNumber();

  // 5: CR LF is one LF.  A line ends in LF only as its last byte, so a NUL
  // anywhere before it hides the pair.  Every later step treats a final
  // CR LF as it treats the LF alone, save the width check's look at the
  // next byte; so the pair is resolved there, and only there a line is
  // scanned for NUL bytes.
  const bool endsInCrLf = count >= 2 && raw[count - 1] == kLineFeed && raw[count - 2] == kCarriageReturn;
  auto nextIsLineFeed = [&](std::size_t at) {
    if (at + 1 < count && raw[at + 1] == kLineFeed) return true;
    return endsInCrLf && at + 2 == count - 1 && std::memchr(raw, 0, count) == nullptr;
  };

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
    if (!m_bLongLineWarned && !nextIsLineFeed(at)) {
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
        // overprint: copied in one go.
        const std::size_t room = kDisplayColumns - column;
        const std::size_t limit = count - i < room ? count : i + room;
        const CopiedRun run = CopyPutRun(raw + i, raw + limit, out + column, toAnsi);
        column = static_cast<std::size_t>(run.to - out);
        i = static_cast<std::size_t>(run.from - raw);
        if (reachedWidth(i - 1)) break;
        continue;
      }
      put(c);
      if (reachedWidth(i)) break;
      ++i;
      continue;
    }
    if (c == kCarriageReturn && endsInCrLf && i + 2 == count) break;  // the line's own end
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
  length = column > widest ? column : widest;
  out[length] = 0;
  if (length == 0 && atEnd) return 0;
  return FinishLine(buffer, lineNumber, result, length);
}

// Steps 10 to 13, for a display line of `length` characters.
WORD ReportFile::FinishLine(LPSTR buffer, WORD lineNumber, WORD result, std::size_t& length) {
  // 10: the header test.
  const bool headerTest = m_nPageHeaderLength != 0 && m_lpfnTestPageHeader != nullptr;
  if (m_nPageHeaderLength != 0) {
    const WORD padTo = HeaderPadLength();
    if (length < padTo) {
      PadToLength(buffer, padTo);
      length = padTo;
    }
    if (headerTest && m_lpfnTestPageHeader(buffer) != 0) {
      result = 2;
      m_lNextPageStart = m_lLineStart;
    }
  }

  // 11: the hole rule.
  if (m_nHolePageLines < lineNumber && length == 0 && lineNumber < static_cast<WORD>(m_nMaxPageSize - 1)) {
    result = 2;
    m_lNextPageStart = m_lLineStart;
  }

  // 12: without a header test the line was converted as it was copied.
  if (headerTest) OemToAnsi(buffer, buffer);
  return result;
}

}  // namespace qlxfile
