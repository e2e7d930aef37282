// The page index store: entries, block switching and the PGX file.
#include "page_index.h"

#include <new>

#include "dos/services.h"
#include "report_app.h"
#include "report_file.h"
#include "win16/strings.h"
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
  m_pWorkFile->Seek(0, CFile::begin);
  for (int slot = 0; slot < records; ++slot) {
    GRIndex* entry = SlotEntry(slot);
    if (entry == nullptr) {
      entry = new GRIndex;
      SetAt(slot, entry);
    }
    entry->ReadRecord(*m_pWorkFile);
  }
  m_nCurrentBlock = 0;
  return true;
}

GRIndex* PageIndex::GetEntry(LONG page) {
  if (page < 0 || page > kLastIndexablePage) return nullptr;
  const auto block = static_cast<std::int16_t>(page / kEntriesPerBlock);
  const int slot = static_cast<int>(page % kEntriesPerBlock);
  if (block != m_nCurrentBlock) {
    CWinApp* app = TheApp();
    const bool unsaved = (m_nCurrentBlock == m_nNewestBlock && m_lRecordCount > m_lRecordsSaved) ||
                         m_bCurrentChanged;
    if (unsaved) app->BeginWaitCursor();
    if (unsaved && !LeaveCurrentBlock()) {
      app->EndWaitCursor();
      return nullptr;
    }
    LoadBlock(block);
    if (unsaved) app->EndWaitCursor();
  }
  if (page >= m_lRecordCount) m_lRecordCount = page + 1;
  // An entry asked for beyond the last page indexed is one being built.
  if (page > m_pReport->m_lIndexBuiltSoFar) m_bCurrentChanged = true;
  GRIndex* entry = SlotEntry(slot);
  if (entry == nullptr) {
    entry = new (std::nothrow) GRIndex;
    if (entry == nullptr) return nullptr;
    SetAt(slot, entry);
  }
  return entry;
}

// Saves the block in memory before another is loaded.  False when the
// switch must not happen: the index then ends where the block in memory
// can still describe its pages.
bool PageIndex::LeaveCurrentBlock() {
  if (SaveBlock(m_nCurrentBlock)) {
    m_lRecordsSaved = m_lRecordCount;
    m_bCurrentChanged = false;
    return true;
  }
  const LONG blockFirst = static_cast<LONG>(m_nCurrentBlock) * kEntriesPerBlock;
  if (!m_bSaveFailed) {
    // The block stays in memory and the index is complete at its last page
    // built, which is as far as the entries reach.
    LONG last = blockFirst + kEntriesPerBlock - 1;
    if (m_lRecordCount - 1 < last) last = m_lRecordCount - 1;
    m_pReport->m_bIndexAllBuilt = 1;
    m_pReport->m_lIndexBuiltSoFar = last;
    m_pReport->m_lTotalPages = last;
    m_lRecordCount = last + 1;
    ++m_nNewestBlock;
    m_bSaveFailed = true;
    return false;
  }
  // The block could not be saved a second time: its pages are given up,
  // and the index ends with the last block that the PGX file holds.
  if (m_nCurrentBlock == 0) return false;
  m_pReport->m_bIndexAllBuilt = 1;
  m_pReport->m_lIndexBuiltSoFar = blockFirst - 1;
  m_pReport->m_lTotalPages = blockFirst - 1;
  m_lRecordCount = blockFirst;
  m_bCurrentChanged = false;
  return true;
}

BOOL PageIndex::SaveBlock(std::int16_t block) {
  PgxStoreGlobals& globals = PgxGlobals();
  if (m_pWorkFile == nullptr) {
    std::string path;
    if (!MakeWorkFileName("PGX", path, nullptr)) return FALSE;
    auto* file = new CFile;
    if (!file->Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive)) {
      delete file;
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

  const LONG records = RecordsInBlock(block);
  // The records go out as one write of the block: the same bytes as record
  // by record, without 512 system calls per switch.
  unsigned char blockBytes[kBlockBytes];
  const GRIndex zero;
  for (int slot = 0; slot < records; ++slot) {
    const GRIndex* entry = SlotEntry(slot) != nullptr ? SlotEntry(slot) : &zero;
    EncodeRecord(*entry, blockBytes + slot * kRecordBytes);
    RememberEnd(static_cast<LONG>(block) * kEntriesPerBlock + slot, *entry);
  }
  m_pWorkFile->Seek(static_cast<LONG>(block) * globals.BlockBytes, CFile::begin);
  m_pWorkFile->Write(blockBytes, static_cast<UINT>(records * kRecordBytes));

  unsigned char header[kRecordBytes];
  PutDword(header, static_cast<DWORD>(m_lRecordCount));
  PutWord(header + 4, static_cast<WORD>(m_pReport->m_lIndexBuiltSoFar + 1 - m_lRecordCount));
  PutWord(header + 6, static_cast<WORD>(m_pReport->m_bIndexAllBuilt));
  m_pWorkFile->Seek(0, CFile::begin);
  m_pWorkFile->Write(header, kRecordBytes);
  return TRUE;
}

void PageIndex::LoadBlock(std::int16_t block) {
  m_nCurrentBlock = block;
  m_bCurrentChanged = false;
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
  unsigned char blockBytes[kBlockBytes];
  UINT got = 0;
  if (m_pWorkFile != nullptr && records > 0) {
    m_pWorkFile->Seek(static_cast<LONG>(block) * static_cast<LONG>(kBlockBytes), CFile::begin);
    got = m_pWorkFile->Read(blockBytes, static_cast<UINT>(records * kRecordBytes));
  }
  for (int slot = 0; slot < records; ++slot) {
    GRIndex* entry = SlotEntry(slot);
    if (entry == nullptr) {
      entry = new GRIndex;
      SetAt(slot, entry);
    }
    // What a short file does not hold reads as a zeroed entry.
    if (static_cast<UINT>((slot + 1) * kRecordBytes) <= got) {
      DecodeRecord(blockBytes + slot * kRecordBytes, *entry);
      RecallEnd(static_cast<LONG>(block) * kEntriesPerBlock + slot, *entry);
    } else {
      entry->ResetEntry();
    }
  }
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

void PageIndex::RememberEnd(LONG page, const GRIndex& entry) {
  const bool describable = entry.m_lEnd == 0 ||
                           (entry.m_lEnd != entry.m_lStart && entry.m_lEnd - entry.m_lStart < 65536u);
  if (describable) {
    m_wideEnds.erase(page);
  } else {
    m_wideEnds[page] = entry.m_lEnd;
  }
}

void PageIndex::RecallEnd(LONG page, GRIndex& entry) const {
  const auto found = m_wideEnds.find(page);
  if (found != m_wideEnds.end()) entry.m_lEnd = found->second;
}

BOOL PageIndex::CheckDiskSpace(const std::string& drive, DWORD clusters) {
  dos::DiskFreeSpace space{};
  // A file system whose free space cannot be measured is not refused.
  if (!dos::GetDiskFreeSpace(drive.empty() ? nullptr : drive.c_str(), space)) return FALSE;
  if (space.availableClusters >= clusters) return FALSE;
  AfxMessageBox(IDS_DISK_ROOM, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
  return TRUE;
}

PageIndex::~PageIndex() {
  // Going back to block 0 saves the newest block when it holds records never
  // saved.  A failure here has nobody to report to.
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
