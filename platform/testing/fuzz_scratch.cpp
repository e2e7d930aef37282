/*
 * Gives fuzz targets one temporary directory per process and a cursor over the input bytes. The
 * first call of ScratchDirectory makes the directory and registers its removal at exit; the file
 * helpers and the scope object go through that call, so none needs a set-up step. A failed set-up,
 * write or required property aborts the process.
 */
#include "fuzz_scratch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz_support {
namespace {

namespace fs = std::filesystem;

std::string MakeScratchDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tabulon-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

std::string& Directory() {
  static std::string directory;
  return directory;
}

void RemoveScratchDirectory() {
  std::error_code ignored;
  fs::remove_all(Directory(), ignored);
}

}  // namespace

const std::string& ScratchDirectory() {
  std::string& directory = Directory();
  if (directory.empty()) {
    directory = MakeScratchDirectory();
    // Directory() built its static string before this registration, and exit undoes the two in
    // reverse order, so the handler still finds the string alive.
    std::atexit(RemoveScratchDirectory);
  }
  return directory;
}

InScratchDirectory::InScratchDirectory() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0 || ::chdir(ScratchDirectory().c_str()) != 0) std::abort();
}

InScratchDirectory::~InScratchDirectory() {
  if (::fchdir(previous_) != 0) std::abort();
  ::close(previous_);
}

void WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream file(fs::path(ScratchDirectory()) / name, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) std::abort();
}

void EmptyScratchDirectory(std::string_view keep) {
  for (const auto& entry : fs::directory_iterator(ScratchDirectory())) {
    if (!keep.empty() && entry.path().filename() == keep) continue;
    fs::remove_all(entry.path());
  }
}

void Require(bool holds) {
  if (!holds) std::abort();
}

std::uint8_t InputReader::Byte() {
  if (rest_.empty()) return 0;
  const auto byte = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

std::uint16_t InputReader::Word() {
  // Read in its own statement because | does not fix the order of its operands; bytes 34 12 (hex)
  // give 0x1234.
  const std::uint8_t low = Byte();
  return static_cast<std::uint16_t>(low | Byte() << 8);
}

std::string_view InputReader::Until(char end) {
  const std::size_t at = rest_.find(end);
  const std::string_view text = rest_.substr(0, at);
  // Without `end` the whole rest is consumed; split at a comma, "ab,cd" gives "ab" and leaves
  // "cd".
  rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
  return text;
}

std::string_view InputReader::Take(std::size_t count) {
  const std::string_view text = rest_.substr(0, count);
  rest_.remove_prefix(text.size());
  return text;
}

}  // namespace fuzz_support
