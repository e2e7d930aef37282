// The page index store: entries, block switching and the PGX file.
#include "page_index.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "dos/services.h"
#include "report_app.h"
#include "report_file.h"
#include "win16/strings.h"
#include "win16/text.h"
#include "win16/win_app.h"

namespace qlxfile {
namespace {

constexpr DWORD kBlockBytes = kEntriesPerBlock * kRecordBytes;  // 4096

// The 8 bytes through which every record is written and read.
unsigned char scratchRecord[kRecordBytes];

void PutWord(unsigned char* at, WORD value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}
void PutDword(unsigned char* at, DWORD value) {
  PutWord(at, static_cast<WORD>(value));
  PutWord(at + 2, static_cast<WORD>(value >> 16));
}
WORD GetWord(const unsigned char* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }
DWORD GetDword(const unsigned char* at) { return GetWord(at) | (static_cast<DWORD>(GetWord(at + 2)) << 16); }

void EncodeRecord(const GRIndex& entry, unsigned char* record) {
  PutDword(record, entry.m_lStart);
  PutWord(record + 4, entry.m_lEnd != 0 ? static_cast<WORD>(entry.m_lEnd - entry.m_lStart) : 0);
  PutWord(record + 6, entry.m_nLines);
}

void DecodeRecord(const unsigned char* record, GRIndex& entry) {
  entry.m_lStart = GetDword(record);
  const WORD length = GetWord(record + 4);
  entry.m_lEnd = length != 0 ? entry.m_lStart + length : 0;
  entry.m_nLines = GetWord(record + 6);
}

// The header's difference field is never positive (the last page indexed
// lies below the record count), so a positive 16-bit value is one that
// wrapped below -32,768.
LONG DecodeDifference(WORD field) {
  const auto asSigned = static_cast<std::int16_t>(field);
  return asSigned > 0 ? static_cast<LONG>(asSigned) - 65536 : asSigned;
}

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

PgxStoreGlobals& PgxGlobals() {
  static PgxStoreGlobals globals;
  return globals;
}

void GRIndex::WriteRecord(CFile& file) const {
  EncodeRecord(*this, scratchRecord);
  file.Write(scratchRecord, kRecordBytes);
}

bool GRIndex::ReadRecord(CFile& file) {
  if (file.Read(scratchRecord, kRecordBytes) != kRecordBytes) {
    ResetEntry();
    return false;
  }
  DecodeRecord(scratchRecord, *this);
  return true;
}

PageIndex::PageIndex(ReportFile* report)
    : m_lRecordCount(1),
      m_pWorkFile(nullptr),
      m_bUseExisting(0),
      m_lRecordsSaved(0),
      m_nNewestBlock(0),
      m_nCurrentBlock(0),
      m_pReport(report) {
  SetSize(kEntriesPerBlock);
  SetAt(0, new GRIndex);
  m_bUseExisting = static_cast<std::int16_t>(TheApp()->GetProfileInt("InputView", "UseExistingPGX", 0));
  if (m_bUseExisting == 0) return;
  auto* file = new CFile;
  // Exclusive, as DOS's share rules make it: a second report that asks for
  // the same kept index while the first has it open finds it in use.
  if (!file->Open(kExistingPgxName, CFile::modeReadWrite | CFile::shareExclusive)) {
    delete file;
    return;
  }
  m_pWorkFile = file;
  m_strWorkFile = kExistingPgxName;
  if (!StartFromExistingPgx()) {
    // A short or inconsistent file is no stored index: the report starts
    // empty, and its work file, when it needs one, gets a name of its own.
    file->Close();
    delete file;
    m_pWorkFile = nullptr;
    m_strWorkFile.clear();
    m_lRecordCount = 1;
    m_lRecordsSaved = 0;
    m_nNewestBlock = 0;
    ClearEntries(0);
  }
}

bool PageIndex::StartFromExistingPgx() {
  const DWORD fileLength = m_pWorkFile->GetLength();
  unsigned char header[kRecordBytes];
  m_pWorkFile->Seek(0, CFile::begin);
  if (m_pWorkFile->Read(header, kRecordBytes) != kRecordBytes) return false;
  const LONG recordCount = static_cast<LONG>(GetDword(header));
  const WORD complete = GetWord(header + 6);
  if (recordCount < 1 || recordCount > kLastIndexablePage + 1 || complete > 1) return false;
  const LONG last = recordCount + DecodeDifference(GetWord(header + 4)) - 1;
  if (last < 0 || last >= recordCount) return false;
  const std::int16_t newestBlock = static_cast<std::int16_t>(last / kEntriesPerBlock);
  const int records = newestBlock > 0 ? kEntriesPerBlock : static_cast<int>(last) + 1;
  // Every record of the pages indexed must be there to be read back.
  if (fileLength / kRecordBytes < static_cast<DWORD>(last) + 1) return false;

  m_lRecordCount = recordCount;
  m_lRecordsSaved = recordCount;
  m_pReport->m_bIndexAllBuilt = static_cast<std::int16_t>(complete);
  m_pReport->m_lIndexBuiltSoFar = last;
  if (complete != 0) m_pReport->m_lTotalPages = last;
  m_nNewestBlock = newestBlock;
  m_nCurrentBlock = 0;
  ReadRecords(0, records);
  return true;
}

// Fills slots 0 to records - 1 from the block's records in the PGX file; what
// a short file does not hold reads as a zeroed entry.  A record's length field
// holds a page's length only modulo 65,536, so the end of every page indexed
// but the last is taken from the next page's start, which the file holds in
// full; the last page indexed, where the file cannot tell, is marked to be
// indexed again.
void PageIndex::ReadRecords(std::int16_t block, int records) {
  const LONG first = static_cast<LONG>(block) * kEntriesPerBlock;
  const LONG lastIndexed = m_pReport->m_lIndexBuiltSoFar;
  // The next block's first record too, when this block's last page needs it.
  const bool nextNeeded = records == kEntriesPerBlock && first + kEntriesPerBlock <= lastIndexed;
  const int wanted = records + (nextNeeded ? 1 : 0);
  unsigned char bytes[kBlockBytes + kRecordBytes];
  UINT got = 0;
  if (m_pWorkFile != nullptr && wanted > 0) {
    m_pWorkFile->Seek(first * kRecordBytes, CFile::begin);
    got = m_pWorkFile->Read(bytes, static_cast<UINT>(wanted * kRecordBytes));
  }
  const int held = static_cast<int>(got / kRecordBytes);
  for (int slot = 0; slot < records; ++slot) {
    GRIndex* entry = FilledSlot(slot);
    if (slot >= held) {
      entry->ResetEntry();
      continue;
    }
    DecodeRecord(bytes + slot * kRecordBytes, *entry);
    const LONG page = first + slot;
    if (page == 0) continue;  // the header's place
    if (page < lastIndexed && slot + 1 < held) {
      entry->m_lEnd = GetDword(bytes + (slot + 1) * kRecordBytes);
    } else if (page == lastIndexed && m_pReport->m_bIndexAllBuilt == 0) {
      m_lEndUnknownPage = page;
    }
  }
}

GRIndex* PageIndex::FilledSlot(int slot) {
  GRIndex* entry = SlotEntry(slot);
  if (entry == nullptr) {
    entry = new GRIndex;
    SetAt(slot, entry);
  }
  return entry;
}

namespace {

// The hourglass for as long as a block switch that saves runs.
class WaitCursorWhile {
 public:
  explicit WaitCursorWhile(bool shown) : shown_(shown) {
    if (shown_) TheApp()->BeginWaitCursor();
  }
  ~WaitCursorWhile() {
    if (shown_) TheApp()->EndWaitCursor();
  }
  WaitCursorWhile(const WaitCursorWhile&) = delete;
  WaitCursorWhile& operator=(const WaitCursorWhile&) = delete;

 private:
  bool shown_;
};

}  // namespace

GRIndex* PageIndex::GetEntry(LONG page) {
  if (page < 0 || page > kLastIndexablePage) return nullptr;
  const auto block = static_cast<std::int16_t>(page / kEntriesPerBlock);
  const int slot = static_cast<int>(page % kEntriesPerBlock);
  if (block != m_nCurrentBlock) {
    const WaitCursorWhile cursor(CurrentBlockUnsaved() && !m_bSaveFailed);
    if (!LeaveCurrentBlock(page)) return nullptr;
    LoadBlock(block);
  }
  if (page >= m_lRecordCount) m_lRecordCount = page + 1;
  GRIndex* entry = SlotEntry(slot);
  if (entry == nullptr) {
    entry = new (std::nothrow) GRIndex;
    if (entry == nullptr) return nullptr;
    SetAt(slot, entry);
  }
  return entry;
}

GRIndex* PageIndex::EntryToBuild(LONG page) {
  GRIndex* entry = GetEntry(page);
  if (entry != nullptr) {
    m_bCurrentChanged = true;
    if (page == m_lEndUnknownPage) m_lEndUnknownPage = 0;
  }
  return entry;
}

bool PageIndex::CurrentBlockUnsaved() const {
  return (m_nCurrentBlock == m_nNewestBlock && m_lRecordCount > m_lRecordsSaved) || m_bCurrentChanged;
}

// Before another block is loaded, the block in memory goes to the PGX file
// when it holds entries that the file lacks.  Once a save has failed none is
// tried again: the index then ends within the block in memory, which is kept
// in memory beside the block loaded, so that every page counted can still be
// reached.  False when the page asked for lies beyond the index's end: the
// block in memory then stays the current one.
bool PageIndex::LeaveCurrentBlock(LONG page) {
  if (!CurrentBlockUnsaved()) return true;
  if (!m_bSaveFailed) {
    if (SaveBlock(m_nCurrentBlock)) {
      m_lRecordsSaved = m_lRecordCount;
      m_bCurrentChanged = false;
      return true;
    }
    m_bSaveFailed = true;
    EndIndexInCurrentBlock(page);
  } else if (page > m_pReport->m_lIndexBuiltSoFar) {
    EndIndexInCurrentBlock(page);  // a rebuild cannot leave the block either
  }
  if (page > m_pReport->m_lIndexBuiltSoFar) return false;
  KeepCurrentBlock();
  return true;
}

// The index is complete at the last page that the block in memory can
// describe: on the way to a later block, its last page filled; on the way
// back, the last page indexed, so that the count never shrinks.
void PageIndex::EndIndexInCurrentBlock(LONG page) {
  LONG last = m_pReport->m_lIndexBuiltSoFar;
  if (page > last) {
    last = static_cast<LONG>(m_nCurrentBlock) * kEntriesPerBlock + kEntriesPerBlock - 1;
    if (m_lRecordCount - 1 < last) last = m_lRecordCount - 1;
  }
  m_pReport->m_bIndexAllBuilt = 1;
  m_pReport->m_lIndexBuiltSoFar = last;
  m_pReport->m_lTotalPages = last;
  m_lRecordCount = last + 1;
  if (m_nCurrentBlock == m_nNewestBlock) ++m_nNewestBlock;
}

void PageIndex::KeepCurrentBlock() {
  m_keptEntries.clear();
  for (int slot = 0; slot < kEntriesPerBlock && SlotEntry(slot) != nullptr; ++slot) {
    const GRIndex& entry = *SlotEntry(slot);
    m_keptEntries.push_back({entry.m_lStart, entry.m_lEnd, entry.m_nLines});
  }
  m_nKeptBlock = m_nCurrentBlock;
}

void PageIndex::RestoreKeptBlock() {
  const int kept = static_cast<int>(m_keptEntries.size());
  for (int slot = 0; slot < kept; ++slot) {
    GRIndex* entry = FilledSlot(slot);
    entry->m_lStart = m_keptEntries[static_cast<std::size_t>(slot)].start;
    entry->m_lEnd = m_keptEntries[static_cast<std::size_t>(slot)].end;
    entry->m_nLines = m_keptEntries[static_cast<std::size_t>(slot)].lines;
  }
  ClearEntries(kept);
}

BOOL PageIndex::SaveBlock(std::int16_t block) {
  PgxStoreGlobals& globals = PgxGlobals();
  if (m_pWorkFile == nullptr) {
    std::string path;
    if (!MakeWorkFileName("PGX", path, nullptr)) {
      TellNoWorkFileName();
      return FALSE;
    }
    auto* file = new CFile;
    CFileException cause;
    if (!file->Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &cause)) {
      delete file;
      TellWriteFailed(path, static_cast<int>(cause.m_lOsError));
      return FALSE;
    }
    m_pWorkFile = file;
    m_strWorkFile = path;
  }
  if (globals.BlockBytes == 0) {
    dos::DiskFreeSpace space{};
    const std::string drive = DirectoryOf(m_strWorkFile);
    dos::GetDiskFreeSpace(drive.c_str(), space);
    const DWORD bytesPerCluster = space.sectorsPerCluster * space.bytesPerSector;
    globals.BlockBytes = static_cast<WORD>(kBlockBytes);
    globals.ClustersPerBlock = static_cast<WORD>(bytesPerCluster > 0 ? 4095 / bytesPerCluster + 1 : 1);
    globals.PgxDrive = drive;
  }
  if (CheckDiskSpace(globals.PgxDrive, globals.ClustersPerBlock)) return FALSE;
  // The room was there when asked, and still a write can fail: a disk that
  // fills meanwhile, an I/O error.  The user is told as for too little room.
  try {
    WriteBlock(block);
  } catch (const CFileException& failure) {
    TellWriteFailed(m_strWorkFile, static_cast<int>(failure.m_lOsError));
    return FALSE;
  }
  return TRUE;
}

void PageIndex::WriteBlock(std::int16_t block) {
  const LONG records = RecordsInBlock(block);
  // The records go out as one write of the block: the same bytes as record
  // by record, without 512 system calls per switch.
  unsigned char blockBytes[kBlockBytes];
  const GRIndex zero;
  for (int slot = 0; slot < records; ++slot) {
    const GRIndex* entry = SlotEntry(slot) != nullptr ? SlotEntry(slot) : &zero;
    EncodeRecord(*entry, blockBytes + slot * kRecordBytes);
  }
  m_pWorkFile->Seek(static_cast<LONG>(block) * PgxGlobals().BlockBytes, CFile::begin);
  m_pWorkFile->Write(blockBytes, static_cast<UINT>(records * kRecordBytes));

  unsigned char header[kRecordBytes];
  PutDword(header, static_cast<DWORD>(m_lRecordCount));
  PutWord(header + 4, static_cast<WORD>(m_pReport->m_lIndexBuiltSoFar + 1 - m_lRecordCount));
  PutWord(header + 6, static_cast<WORD>(m_pReport->m_bIndexAllBuilt));
  m_pWorkFile->Seek(0, CFile::begin);
  m_pWorkFile->Write(header, kRecordBytes);
}

void PageIndex::LoadBlock(std::int16_t block) {
  m_nCurrentBlock = block;
  m_bCurrentChanged = false;
  if (block == m_nKeptBlock) {
    RestoreKeptBlock();
    return;
  }
  if (block > m_nNewestBlock) {
    m_nNewestBlock = block;
    ClearEntries(0);
    return;
  }
  LONG records = kEntriesPerBlock;
  if (block == m_nNewestBlock) {
    records = RecordsInBlock(block);
    ClearEntries(static_cast<int>(records));
  }
  ReadRecords(block, static_cast<int>(records));
}

LONG PageIndex::RecordsInBlock(std::int16_t block) const {
  const LONG records = m_lRecordCount - static_cast<LONG>(block) * kEntriesPerBlock;
  if (records > kEntriesPerBlock) return kEntriesPerBlock;
  return records < 0 ? 0 : records;
}

void PageIndex::ClearEntries(int slot) {
  for (; slot < kEntriesPerBlock; ++slot) {
    GRIndex* entry = SlotEntry(slot);
    if (entry == nullptr) break;
    entry->ResetEntry();
  }
}

namespace {

constexpr UINT kWorkFileBoxStyle = MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL;

void TellFormatted(UINT stringId, const char* first, const char* second) {
  char format[256];
  LoadString(0, stringId, format, sizeof format);
  char text[1024];
  wsprintf(text, sizeof text, format, first, second);
  AfxMessageBox(text, kWorkFileBoxStyle);
}

}  // namespace

void PageIndex::TellNoWorkFileName() {
  std::string dir = WorkFileDirectory();
  if (dir.empty()) {
    char current[4096];
    dir = ::getcwd(current, sizeof current) != nullptr ? current : ".";
  }
  TellFormatted(IDS_WORK_FILE_NAMES, dir.c_str(), nullptr);
}

// A disk that is full is what the room message says; any other failure says
// what the system gave as its reason.
void PageIndex::TellWriteFailed(const std::string& path, int osError) {
  if (osError == ENOSPC || osError == EDQUOT || osError == EFBIG) {
    AfxMessageBox(IDS_DISK_ROOM, kWorkFileBoxStyle);
    return;
  }
  TellFormatted(IDS_WORK_FILE_WRITE, path.c_str(), std::strerror(osError));
}

BOOL PageIndex::CheckDiskSpace(const std::string& drive, DWORD clusters) {
  dos::DiskFreeSpace space{};
  // A file system whose free space cannot be measured is not refused.
  if (!dos::GetDiskFreeSpace(drive.empty() ? nullptr : drive.c_str(), space)) return FALSE;
  if (space.availableClusters >= clusters) return FALSE;
  AfxMessageBox(IDS_DISK_ROOM, kWorkFileBoxStyle);
  return TRUE;
}

PageIndex::~PageIndex() {
  // Going back to block 0 saves the newest block when it holds records never
  // saved.  A read that fails here has nobody to report to.
  const LONG slots = m_lRecordCount < kEntriesPerBlock ? m_lRecordCount : kEntriesPerBlock;
  for (LONG page = 0; page < slots; ++page) {
    GRIndex* entry = nullptr;
    try {
      if (!m_bSaveFailed) entry = GetEntry(page);
    } catch (const CFileException&) {
      m_bSaveFailed = true;
    }
    if (entry != nullptr) {
      delete entry;
      SetAt(static_cast<int>(page), nullptr);
    }
  }
  for (int slot = 0; slot < GetSize(); ++slot) delete SlotEntry(slot);
  RemoveAll();
  if (m_pWorkFile != nullptr) {
    try {
      m_pWorkFile->Close();
    } catch (const CFileException&) {
    }
    delete m_pWorkFile;
  }
  if (!m_strWorkFile.empty() && m_bUseExisting == 0) dos::DeleteFile(m_strWorkFile.c_str());
}

}  // namespace qlxfile
