// The profile readers on a profile file written from the input: the section
// and the key asked for (each ended by a line feed), the size of the
// caller's buffer (a byte), then the file.  Each reader gets a buffer of
// exactly that size, so that a value copied beyond it is caught.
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

int PrivateProfileString(const char* section, const char* key, char* buffer, int size) {
  return win16::GetPrivateProfileString(section, key, kDefault, buffer, size, "PROFILE.INI");
}

// A text reader and the file it reads, a name without a directory that is
// looked for in the Windows directory.  The reader of WIN.INI,
// GetProfileString, joins this table when the Windows layer has it.
struct TextReader {
  const char* fileName;
  int (*read)(const char* section, const char* key, char* buffer, int size);
};
constexpr TextReader kTextReaders[] = {
    {"PROFILE.INI", PrivateProfileString},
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
    std::vector<char> buffer(bufferSize > 0 ? bufferSize : 1, '\x7F');
    const int copied = reader.read(section.c_str(), key.c_str(), buffer.data(), bufferSize);
    if (bufferSize == 0) {
      Require(copied == 0);
      continue;
    }
    Require(copied >= 0 && copied < bufferSize);
    Require(buffer[copied] == '\0');
  }
  win16::GetPrivateProfileInt(section.c_str(), key.c_str(), -1, "PROFILE.INI");
  // The same file named with its directory is read there, not in the
  // Windows directory.
  const std::string withDirectory = fuzz_support::ScratchDirectory() + "/PROFILE.INI";
  std::vector<char> buffer(260);
  win16::GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer.data(), 260, withDirectory.c_str());
  return 0;
}
