// The profile readers on a profile file written from the input: the section
// and the key asked for (each ended by a line feed), the size of the
// caller's buffer (a byte), then the file.  Each reader gets a buffer of
// exactly that size, so that a value copied beyond it is caught, and what it
// copies must be the beginning of the value that a large buffer gets.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "win16/profile.h"

namespace {

using fuzz_support::Require;

constexpr const char* kDefault = "the default";
// The target's -max_len (fuzz/CMakeLists.txt).
constexpr int kMaxInput = 4096;

int PrivateProfileString(const char* section, const char* key, char* buffer, int size) {
  return win16::GetPrivateProfileString(section, key, kDefault, buffer, size, "PROFILE.INI");
}

int WinIniString(const char* section, const char* key, char* buffer, int size) {
  return win16::GetProfileString(section, key, kDefault, buffer, size);
}

// A text reader and the file it reads, a name without a directory that is
// looked for in the Windows directory.
struct TextReader {
  const char* fileName;
  int (*read)(const char* section, const char* key, char* buffer, int size);
};
constexpr TextReader kTextReaders[] = {
    {"PROFILE.INI", PrivateProfileString},
    {"WIN.INI", WinIniString},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string& directory = fuzz_support::ScratchDirectory();
  ::setenv("WINDIR", directory.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  const std::string section(input.Until('\n'));
  const std::string key(input.Until('\n'));
  const int bufferSize = input.Byte();
  const std::string_view file = input.Rest();

  for (const TextReader& reader : kTextReaders) {
    fuzz_support::WriteScratchFile(reader.fileName, file);
    // No value passes the file's own size: this buffer takes any whole.
    std::vector<char> whole(kMaxInput + 1);
    const int wholeLength = reader.read(section.c_str(), key.c_str(), whole.data(), static_cast<int>(whole.size()));
    Require(wholeLength >= 0 && wholeLength < static_cast<int>(whole.size()) && whole[wholeLength] == '\0');

    std::vector<char> buffer(bufferSize > 0 ? bufferSize : 1, '\x7F');
    const int copied = reader.read(section.c_str(), key.c_str(), buffer.data(), bufferSize);
    if (bufferSize == 0) {
      Require(copied == 0);
      continue;
    }
    // A short buffer gets the value's beginning, cut and ended.
    Require(copied == std::min(wholeLength, bufferSize - 1));
    Require(std::memcmp(buffer.data(), whole.data(), static_cast<std::size_t>(copied)) == 0);
    Require(buffer[copied] == '\0');
  }
  win16::GetPrivateProfileInt(section.c_str(), key.c_str(), -1, "PROFILE.INI");
  // The same file named with its directory is read there, as from the
  // Windows directory.
  const std::string withDirectory = fuzz_support::ScratchDirectory() + "/PROFILE.INI";
  std::vector<char> fromWindowsDirectory(kMaxInput + 1);
  std::vector<char> fromItsDirectory(kMaxInput + 1);
  const int length = win16::GetPrivateProfileString(section.c_str(), key.c_str(), "", fromWindowsDirectory.data(),
                                                    kMaxInput + 1, "PROFILE.INI");
  Require(win16::GetPrivateProfileString(section.c_str(), key.c_str(), "", fromItsDirectory.data(), kMaxInput + 1,
                                         withDirectory.c_str()) == length);
  Require(std::memcmp(fromWindowsDirectory.data(), fromItsDirectory.data(), static_cast<std::size_t>(length)) == 0);
  return 0;
}
