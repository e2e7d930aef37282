// The page index of one report: one entry per page built, held in memory one
// block of 512 entries at a time, the other blocks swapped to the report's
// PGX work file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
constexpr int kWorkFileNumbers = 9999;  // FILE0001 to FILE9999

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
  // The entry of a page that the paging is about to fill: the block that
  // holds it is then written out before another is loaded.
  GRIndex* EntryToBuild(LONG page);
  // False for the last page indexed when its entry came back from the PGX
  // file: the record's length field cannot tell a page of 65,536 bytes or
  // more, and no next page's start does, so the paging indexes it again.
  bool EndIsKnown(LONG page) const { return page != m_lEndUnknownPage; }

  const std::string& WorkFileName() const { return m_strWorkFile; }
  // For the library's unload: the index goes without another save, and its
  // PGX file stays on disk.
  void KeepWorkFileAsItIs() {
    m_bSaveFailed = true;
    m_bUseExisting = 1;
  }

 private:
  // One page's values, for a block that only memory holds.
  struct KeptEntry {
    DWORD start, end;
    WORD lines;
  };

  BOOL SaveBlock(std::int16_t block);
  void WriteBlock(std::int16_t block);
  void LoadBlock(std::int16_t block);
  void ClearEntries(int slot);
  BOOL CheckDiskSpace(const std::string& drive, DWORD clusters);
  static void TellNoWorkFileName();
  static void TellWriteFailed(const std::string& path, int osError);
  bool StartFromExistingPgx();
  void ReadRecords(std::int16_t block, int records);
  bool CurrentBlockUnsaved() const;
  bool LeaveCurrentBlock(LONG page);
  void EndIndexInCurrentBlock(LONG page);
  void KeepCurrentBlock();
  void RestoreKeptBlock();
  GRIndex* SlotEntry(int slot) const { return static_cast<GRIndex*>(GetAt(slot)); }
  GRIndex* FilledSlot(int slot);
  // How many of the records counted fall into the block: 0 to 512.
  LONG RecordsInBlock(std::int16_t block) const;

  LONG m_lRecordCount;
  CFile* m_pWorkFile;
  std::string m_strWorkFile;
  std::int16_t m_bUseExisting;
  LONG m_lRecordsSaved;
  std::int16_t m_nNewestBlock;
  std::int16_t m_nCurrentBlock;
  ReportFile* m_pReport;
  // The block in memory holds entries filled since it was last saved or
  // loaded (a rebuild after a reset, a last page indexed again, a build
  // from a kept index), which the newest-block rule alone would not save.
  bool m_bCurrentChanged = false;
  // A save has failed and none is tried again: from then on the one block
  // whose entries the PGX file lacks is kept in memory when another is
  // loaded, so that every page counted stays reachable.
  bool m_bSaveFailed = false;
  std::int16_t m_nKeptBlock = -1;
  std::vector<KeptEntry> m_keptEntries;
  LONG m_lEndUnknownPage = 0;
};

// Finds a free work-file name FILEnnnn.<extension> in the WorkPath
// directory (else the current one).  `path` receives the path; `baseName`,
// when given, the name alone.  The numbers run from 1 to 9,999 and on from 1
// again, so a name whose file has gone is used again; FALSE once every
// number has been tried and each names a file that exists.
BOOL MakeWorkFileName(LPCSTR extension, std::string& path, std::string* baseName);

// The directory that work files go to: WorkPath with a '/' at its end when
// it names a directory that exists and is not read-only, else empty for the
// current directory.
std::string WorkFileDirectory();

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
