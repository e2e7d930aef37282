// What the report library's tests share: the case's fresh directory as the
// current directory, where work files land, and as the Windows directory,
// where TABULON.INI is read; small report files, and a page reader.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "dos/services.h"
#include "page_index.h"
#include "qlxfile.h"
#include "report_app.h"
#include "report_file.h"
#include "windows_directory_test.h"

namespace qlxfile::testing {

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

inline bool Exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Puts `device`, opened with `flags`, in the place of every descriptor of
// this process whose file's path ends in `name`: a descriptor opened the
// other way round makes every read (or every write) fail, as on a failing
// disk.
inline void ReplaceDescriptorsOf(const std::string& name, const char* device, int flags) {
  DIR* fds = ::opendir("/proc/self/fd");
  ASSERT_NE(fds, nullptr);
  const int replacement = ::open(device, flags);
  ASSERT_GE(replacement, 0);
  while (dirent* entry = ::readdir(fds)) {
    char target[4096];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    target[length] = 0;
    const std::string path = target;
    if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
      ::dup2(replacement, std::atoi(entry->d_name));
  }
  ::closedir(fds);
  ::close(replacement);
}

class ReportTest : public win16::testing::WindowsDirectoryTest {
 protected:
  void SetUp() override {
    WindowsDirectoryTest::SetUp();
    // Each test starts as from a fresh load of the library.
    PgxGlobals() = PgxStoreGlobals{};
    dos::SetFreeBytesProbe(nullptr);
  }
  void TearDown() override {
    for (uint16_t handle : opened_) QLXFILECLOSE(handle);
    dos::SetFreeBytesProbe(nullptr);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  void WriteProfile(const std::string& text) { WriteFile("TABULON.INI", text); }

  // Opens a report of these bytes with the plain rules: maximum page size
  // 66, trap line 0, hole-page lines 65535, no leading characters.
  uint16_t Open(const std::string& bytes, const std::string& name = "report.txt") {
    WriteFile(name, bytes);
    uint16_t handle = 0;
    EXPECT_TRUE(QLXFILEOPEN(&handle, name.c_str(), 260));
    QLXFILESETMAXPAGESIZE(handle, 66);
    QLXFILESETTRAPLINE(handle, 0);
    QLXFILESETHOLEPAGELINES(handle, 65535);
    QLXFILESETLEADCTRLCHARS(handle, 0);
    QLXFILESETBATCHMODE(handle, 1);
    opened_.push_back(handle);
    return handle;
  }

  // The lines of a page as the application reads them.
  static std::vector<std::string> Page(uint16_t handle, uint32_t page) {
    std::vector<std::string> lines;
    if (!QLXFILEGOTOPAGE(handle, page)) return {"<no page>"};
    const uint16_t count = QLXFILEGETNOLINESINPAGE(handle, page);
    char line[1025];
    for (uint16_t number = 0; number < count; ++number) {
      if (QLXFILEGETLINE(handle, line, sizeof line, number) == 0) {
        lines.push_back("<end>");
        break;
      }
      lines.push_back(line);
    }
    return lines;
  }

  static ReportFile* Report(uint16_t handle) {
    CObject* found = nullptr;
    Globals().FileHandleMap->Lookup(handle, found);
    return static_cast<ReportFile*>(static_cast<CStdioFile*>(found));
  }

  // `pages` pages of `lines` lines each, every page after the first
  // beginning with a form feed; line j of page p reads "Pp-j".
  static std::string FormFeedPages(int pages, int lines = 3) {
    std::string text;
    for (int p = 1; p <= pages; ++p) {
      if (p > 1) text += "\f";
      for (int j = 1; j <= lines; ++j) text += "P" + std::to_string(p) + "-" + std::to_string(j) + "\r\n";
    }
    return text;
  }

  std::vector<uint16_t> opened_;
};

}  // namespace qlxfile::testing
