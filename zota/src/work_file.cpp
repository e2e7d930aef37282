/*
 * Names the work file after the source and deletes it; the name must be derived before the file is
 * created or deleted.
 */
#include "work_file.h"

#include <cstring>

#include "command_line.h"
#include "dos/services.h"
#include "files.h"

namespace zota {

char WorkFileName[kMaxWorkFileNameLength + 1] = {};
std::uint8_t WorkFileNameLength = 0;

namespace {
constexpr char kExtension[] = ".TMP";
constexpr std::uint8_t kExtensionLength = sizeof kExtension - 1;
}  // namespace

void DeriveWorkFileName() {
  const char* baseName = SourcePath + BaseNameStart;
  std::uint8_t stem = 0;
  while (baseName[stem] != '\0' && baseName[stem] != '.' && stem <= kMaxWorkFileNameLength) ++stem;
  // "abcdefgh.txt" gives 8 + 4 = 12, which fits; nine characters before the dot give 13, and the
  // name stays unmade.
  WorkFileNameLength = static_cast<std::uint8_t>(stem + kExtensionLength);
  if (WorkFileNameLength > kMaxWorkFileNameLength) return;
  std::memcpy(WorkFileName, baseName, stem);
  // No terminating zero is copied: it comes from the array's initial zeros.
  std::memcpy(WorkFileName + stem, kExtension, kExtensionLength);
}

void DeleteWorkFile() {
  if (WorkFileSlot) CloseSlot(*WorkFileSlot);
  dos::DeleteFile(WorkFileName);
}

}  // namespace zota
