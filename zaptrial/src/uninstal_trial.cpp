/*
 * Maps DOS paths to host paths and makes the two checks that RemoveAll needs before it deletes
 * files.
 */
#include "uninstal_trial.h"

#include <strings.h>
#include <sys/stat.h>

#include "win16/dos_paths.h"

namespace zaptrial {

std::string HostPath(std::string_view dosPath) { return win16::DosPathToHost(dosPath).value_or(""); }

bool NamesSystemBook(std::string_view value) {
  // A bare "QLXSB.SBK" (9 characters) fails here; with 10 or more, the separator's index is at
  // least 0.
  if (value.size() <= kSystemBook.size()) return false;
  const char separator = value[value.size() - kSystemBook.size() - 1];
  const std::string_view name = value.substr(value.size() - kSystemBook.size());
  return (separator == '\\' || separator == '/') &&
         ::strncasecmp(name.data(), kSystemBook.data(), kSystemBook.size()) == 0;
}

bool HoldsTrialBook(const std::string& dirName) {
  struct stat book;
  // An unmapped drive gives "", on which stat fails, so the answer is false.
  return ::stat(HostPath(dirName + std::string(kTrialBook)).c_str(), &book) == 0 && S_ISREG(book.st_mode);
}

}  // namespace zaptrial
