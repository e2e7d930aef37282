#include "run_replacement.h"

#include <cstring>

#include "block_reader.h"
#include "command_line.h"
#include "display.h"
#include "dos/services.h"
#include "end_routine.h"
#include "files.h"
#include "output_buffer.h"
#include "pattern.h"
#include "scan_pass.h"
#include "screen_template.h"
#include "work_file.h"

namespace zota {
namespace {

// The program segment prefix, the program with its tables and the buffer.
constexpr std::uint16_t kProgramParagraphs = 10976 / 16;
constexpr std::uint16_t kArchiveAttribute = 0x20;
constexpr std::uint8_t kDotStepShift = 17;  // one dot per 128 KB of source
constexpr const char kNoTargetText[] = "No target file specified.";

std::uint32_t SourceSize = 0;
std::uint32_t ExpectedSize = 0;
std::uint8_t FindArea[dos::kFindEntrySize];

// Expected size, then on a new line the occurrence count; no line end.
char SizeAndCountLine[] =
    "          \r\n"
    "             Number of occurences in file:           $";
constexpr std::size_t kSizeLastColumn = 9;
constexpr std::size_t kCountLastColumn = sizeof SizeAndCountLine - 3;

// Tests 1 to 4, made once the whole tail has been read.
void TestCommandLine() {
  if (PathLength(SourcePath) == 0) EndRun(kUsage);
  if (SearchText.length == SearchWildcardCount) EndRun(kNoLiteralInSearch);
  if (PathLength(SourcePath) > kMaxPathLength) EndRun(kSourcePathTooLong);
  if (PathLength(TargetPath) > kMaxPathLength) EndRun(kTargetPathTooLong);
}

void FillReportFields() {
  char* const report = ScreenTemplate.data();
  FormatDecimal(SearchText.length, report + kSearchLine + kWideLineStride + kLengthLastColumn);
  FormatDecimal(ReplaceText.length, report + kReplaceLine + kWideLineStride + kLengthLastColumn);
  RenderPattern(SearchText, SearchMask, kSearchLine);
  RenderPattern(ReplaceText, ReplaceMask, kReplaceLine);
  std::memcpy(report + kSourceLine + kFieldColumn, SourcePath, kPathFieldWidth);
}

void FillTargetField() {
  char* const field = ScreenTemplate.data() + kTargetLine + kFieldColumn;
  if (PathLength(TargetPath) == 0) {
    std::memcpy(field, kNoTargetText, sizeof kNoTargetText - 1);
    NoTarget = 1;
  } else {
    std::memcpy(field, TargetPath, kPathFieldWidth);
  }
}

std::uint32_t SourceSizeFromDirectory() {
  dos::SetDiskTransferAddress(FindArea);
  if (!dos::FindFirstFile(SourcePath, kArchiveAttribute)) return 0;
  const std::uint8_t* size = FindArea + dos::kFindSizeOffset;
  return size[0] | size[1] << 8 | size[2] << 16 | static_cast<std::uint32_t>(size[3]) << 24;
}

void OpenFiles() {
  if (!dos::OpenFile(SourcePath, dos::kReadWriteAccess, InputSlot.handle)) EndRun(kSourceNotOpened);
  InputSlot.open = true;
  // Only a file on disk has an end and can be read twice: a device never
  // ends, or ends at once, or hands pass 2 other bytes than pass 1.
  std::uint16_t deviceInformation = 0;
  if (!dos::GetDeviceInformation(InputSlot.handle, deviceInformation) ||
      (deviceInformation & dos::kDeviceBit) != 0)
    EndRun(kSourceNotOpened);
  SourceSize = SourceSizeFromDirectory();
  // Creating the work file empties a file of that name; when that file is the
  // source itself, the source would be lost before it is read.
  if (dos::SameFile(SourcePath, WorkFileName)) EndRun(kWorkFileNotCreated);
  if (!dos::CreateFile(WorkFileName, 0, OutputSlot.handle)) EndRun(kWorkFileNotCreated);
  OutputSlot.open = true;
  WorkFileSlot = &OutputSlot;
  HeaderShown = 1;
  DisplayField(ScreenTemplate.data(), kTemplateLength);
  PassTwo = 0;
  ScanPass();
}

void SetDotStep() {
  DotStep = SourceSize < (1u << kDotStepShift) ? 1 : static_cast<std::uint16_t>(SourceSize >> kDotStepShift);
}

void ComputeExpectedSize() {
  ExpectedSize = SourceSize;
  if (SearchText.length != ReplaceText.length && OccurrenceCount != 0) {
    // Kept modulo 2^32, as the product is: a shorter replacement subtracts.
    const auto change = static_cast<std::uint32_t>(ReplaceText.length - SearchText.length);
    ExpectedSize = SourceSize + OccurrenceCount * change;
  }
}

void DisplaySizeAndCount() {
  FormatDecimal(ExpectedSize, SizeAndCountLine + kSizeLastColumn);
  FormatDecimal(OccurrenceCount, SizeAndCountLine + kCountLastColumn);
  Display(SizeAndCountLine);
}

bool RoomFor(std::uint32_t bytes, const char* pathOnDrive) {
  dos::DiskFreeSpace space{};
  if (!dos::GetDiskFreeSpace(pathOnDrive, space)) return false;
  const std::uint32_t freeBytes = space.sectorsPerCluster * space.bytesPerSector * space.availableClusters;
  return freeBytes > bytes;
}

void StartPassTwo() {
  PassTwo = 1;
  OccurrenceCount = 0;
  PendingCount = 0;
  BytesInBlock = 0;
  ReadSize = kBlockSize;
  ReadFailed = 0;
  // A source that can no longer be opened for pass 2 (removed or locked in
  // the meantime) ends the run like one that never opened.
  if (!dos::OpenFile(SourcePath, dos::kReadWriteAccess, InputSlot.handle)) {
    DeleteWorkFile();
    EndRun(kSourceNotOpened);
  }
  InputSlot.open = true;
}

void CreateTargetFile() {
  // Creating the work file itself as the target would empty the result
  // before it is copied, and the copy would then delete it.
  if (dos::SameFile(TargetPath, WorkFileName)) EndRun(kTargetNotCreated);
  if (!dos::CreateFile(TargetPath, 0, TargetSlot.handle)) EndRun(kTargetNotCreated);
  TargetSlot.open = true;
}

void CopyWorkFileToTarget() {
  MoveSlot(OutputSlot, InputSlot);
  MoveSlot(TargetSlot, OutputSlot);
  RewindInput();
  // No blocks to scan here: each read hands over all that one host read brings.
  ReadSize = kHostReadSize;
  for (;;) {
    ReadBlock();
    if (EndOfInput) break;
    PendingCount = static_cast<std::int32_t>(BytesInBlock);
    FlushPending();
    if (WriteFailed) break;
  }
  EndOutputHere();
}

[[noreturn]] void ReplaceThroughWorkFile() {
  OpenFiles();
  SetDotStep();
  ComputeExpectedSize();
  DisplaySizeAndCount();
  // Room on the default drive, the one of the current directory.
  if (!RoomFor(ExpectedSize, nullptr)) {
    DeleteWorkFile();
    EndRun(kNoRoomForWorkFile);
  }
  Display("\r\n    Pass 2:  Building work file $");
  StartPassTwo();
  ScanPass();
  EndOutputHere();
  // A work file that could not be written, or a source that could not be
  // read to its end, is no result: it goes like one with too little room.
  if (WriteFailed || ReadFailed) {
    DeleteWorkFile();
    EndRun(kNoRoomForWorkFile);
  }
  if (NoTarget) EndRun(kDoneWithoutTarget);
  CreateTargetFile();
  // The target's drive is the file system that holds the target: this host
  // has no drive letters.
  if (!RoomFor(ExpectedSize, TargetPath)) EndRun(kNoRoomForTarget);
  Display("\r\n             Copying work file to target file.$");
  CopyWorkFileToTarget();
  // A short copy leaves the work file as the only whole result.
  if (WriteFailed || ReadFailed) EndRun(kNoRoomForTarget);
  DeleteWorkFile();
  EndRun(kDoneWithTarget);
}

}  // namespace

void RunReplacement() {
  dos::ResizeMemoryBlock(kProgramParagraphs);
  ReadCommandTail();
  TestCommandLine();
  FillReportFields();
  DeriveWorkFileName();
  if (WorkFileNameLength > kMaxWorkFileNameLength) EndRun(kSourceNameTooLong);
  FillMessageFields();
  FillTargetField();
  ReplaceThroughWorkFile();
}

}  // namespace zota
