// The page index of one report: one entry per page built, held in memory one
// block of 512 entries at a time, the other blocks swapped to the report's
// PGX work file.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "win16/file.h"
#include "win16/object.h"
#include "win16/windows.h"

namespace qlxfile {

using namespace win16;

class ReportFile;

// The PGX file's 8-byte record of one page, and its header in the place of
// page 0's record.  All numbers little-endian.
constexpr int kEntriesPerBlock = 512;
constexpr int kRecordBytes = 8;
constexpr LONG kLastIndexablePage = 16777215;  // block 32,767's last slot
constexpr const char* kExistingPgxName = "FILE0001.PGX";

class GRIndex : public CObject {
 public:
  GRIndex() { ResetEntry(); }
  ~GRIndex() override = default;  // nothing of its own to free

  void ResetEntry() {
    m_lStart = 0;
    m_lEnd = 0;
    m_nLines = 0;
  }
  void WriteRecord(CFile& file) const;
  // False when the file held fewer than 8 bytes there; the entry is then
  // zeroed rather than filled with what a short read left.
  bool ReadRecord(CFile& file);

  DWORD m_lStart;
  DWORD m_lEnd;
  WORD m_nLines;
};

class PageIndex : public CObArray {
 public:
  explicit PageIndex(ReportFile* report);
  ~PageIndex() override;
  PageIndex(const PageIndex&) = delete;
  PageIndex& operator=(const PageIndex&) = delete;

  // The entry of a page from 0 to 16,777,215, or null.  Valid until the
  // next GetEntry of a page in another block.
  GRIndex* GetEntry(LONG page);

  const std::string& WorkFileName() const { return m_strWorkFile; }
  // For the library's unload: the index goes without another save, and its
  // PGX file stays on disk.
  void KeepWorkFileAsItIs() {
    m_bSaveFailed = true;
    m_bUseExisting = 1;
  }

 private:
  BOOL SaveBlock(std::int16_t block);
  void LoadBlock(std::int16_t block);
  void ClearEntries(int slot);
  BOOL CheckDiskSpace(const std::string& drive, DWORD clusters);
  bool StartFromExistingPgx();
  bool LeaveCurrentBlock();
  GRIndex* SlotEntry(int slot) const { return static_cast<GRIndex*>(GetAt(slot)); }
  // How many of the records counted fall into the block: 0 to 512.
  LONG RecordsInBlock(std::int16_t block) const;
  // The record's length field cannot hold a page of 65,536 bytes or more,
  // nor a page of 0 bytes whose end is known; their true ends are kept here
  // for the pages whose records have been written.
  void RememberEnd(LONG page, const GRIndex& entry);
  void RecallEnd(LONG page, GRIndex& entry) const;

  LONG m_lRecordCount;
  CFile* m_pWorkFile;
  std::string m_strWorkFile;
  std::int16_t m_bUseExisting;
  LONG m_lRecordsSaved;
  std::int16_t m_nNewestBlock;
  std::int16_t m_nCurrentBlock;
  ReportFile* m_pReport;
  // The block in memory holds entries written since it was last saved or
  // loaded, beyond those that the newest-block rule saves (a rebuild after
  // a reset, or a build from a kept index that stopped early).
  bool m_bCurrentChanged = false;
  // A save failed; the block then in memory is the only copy of its pages.
  bool m_bSaveFailed = false;
  std::unordered_map<LONG, DWORD> m_wideEnds;
};

// Finds a free work-file name FILEnnnn.<extension> in the WorkPath
// directory (else the current one).  `path` receives the path; `baseName`,
// when given, the name alone.
BOOL MakeWorkFileName(LPCSTR extension, std::string& path, std::string* baseName);

// The globals of the page index store, one per process, shared by all
// reports.
struct PgxStoreGlobals {
  std::int16_t WorkFileCounter = 1;
  WORD BlockBytes = 0;
  WORD ClustersPerBlock = 0;
  // The drive of the free-space test: on this host the file system that
  // holds the first work file, named by that file's directory.
  std::string PgxDrive;
};
PgxStoreGlobals& PgxGlobals();

}  // namespace qlxfile
