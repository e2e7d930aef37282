// What the fuzz targets share: a private scratch directory to work in, files
// written there from an input, and a reader that takes an input apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_support {

// Made once per process under $TMPDIR (else /tmp) and removed with
// everything in it when the process exits.  Targets name their files
// relative to it and reuse the names, so a run of any length leaves nothing
// behind.
const std::string& ScratchDirectory();

// The scratch directory is the current one while an input runs (the code
// under test writes its work files there), and the fuzzer's own current
// directory comes back afterwards, where the paths it was given lead.
class InScratchDirectory {
 public:
  InScratchDirectory();
  ~InScratchDirectory();
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;

 private:
  int previous_;
};

// Writes `bytes` as the whole of the scratch file `name`.
void WriteScratchFile(const std::string& name, std::string_view bytes);

// Removes what an earlier input left in the scratch directory, all but the
// file `keep` (none when empty), so that each input starts alike.
void EmptyScratchDirectory(std::string_view keep = {});

// A property that every input must keep: when it fails, the process aborts
// and the fuzzer keeps the input.
void Require(bool holds);

// Takes an input apart from the front: settings first, then the text that a
// file or a call gets.  Past the end every number is 0 and every text empty.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}

  std::uint8_t Byte();
  std::uint16_t Word();  // little-endian
  // The text up to the first `end` (which is dropped), or all that is left.
  std::string_view Until(char end);
  // The next `count` bytes, or all that is left when fewer.
  std::string_view Take(std::size_t count);
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace fuzz_support
