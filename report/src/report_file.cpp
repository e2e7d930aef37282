// The report object: construction, opening, closing and destruction.
#include "report_file.h"

#include <cstring>

#include "page_index.h"

namespace qlxfile {

ReportFile::ReportFile()
    : m_lLineStart(0),
      m_lNextPageStart(0),
      m_lFileLength(0),
      m_pPageIndex(nullptr),
      m_bIndexAllBuilt(0),
      m_lIndexBuiltSoFar(0),
      m_lTotalPages(0),
      // The application sets these four before it reads; until then they
      // hold the values its usual settings give (see the host header).
      m_nMaxPageSize(66),
      m_nTrapLine(0),
      m_nHolePageLines(65535),
      m_lpfnTestPageHeader(nullptr),
      m_bBatchMode(0),
      m_nPageHeaderLength(0),
      m_bLongLineWarned(0),
      m_nLeadCtrlChars(0),
      m_szRawLine{} {}

// Every open report is closed before it is deleted; the stream's own
// destructor closes the file should it still be open.
ReportFile::~ReportFile() = default;

BOOL ReportFile::OpenReport(LPCSTR path, WORD size) {
  if (path == nullptr) return FALSE;
  const std::size_t length = std::strlen(path);
  if (length > static_cast<WORD>(size - 1)) return FALSE;
  if (length > kMaxPathLength) return FALSE;
  // The host's file names are its own bytes: the ANSI to OEM step of the
  // open leaves them as they are.
  CFileException cause;
  if (!Open(path, modeRead | typeBinary, &cause)) return FALSE;
  StoreFileLength();
  m_pPageIndex = new PageIndex(this);
  return TRUE;
}

DWORD ReportFile::StoreFileLength() {
  m_lFileLength = GetLength();
  return m_lFileLength;
}

void ReportFile::Close() {
  CStdioFile::Close();
  if (m_pPageIndex != nullptr) {
    delete m_pPageIndex;
    m_pPageIndex = nullptr;
  }
}

void ReportFile::Abandon() {
  try {
    CStdioFile::Close();
  } catch (const CFileException&) {
  }
  if (m_pPageIndex != nullptr) {
    m_pPageIndex->KeepWorkFileAsItIs();
    delete m_pPageIndex;
    m_pPageIndex = nullptr;
  }
}

WORD ReportFile::GetLine(LPSTR buffer, WORD, WORD lineNumber) { return ReadLine(buffer, lineNumber); }

LPSTR ReportFile::PadToLength(LPSTR text, WORD length) {
  const std::size_t have = std::strlen(text);
  if (have < length) std::memset(text + have, ' ', length - have);
  text[length] = 0;
  return text;
}

}  // namespace qlxfile
