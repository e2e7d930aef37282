// ZIVO's record reader, the one the conversions and the layout editors
// share: the input's first byte chooses the input type, the next two the
// record length as the command line or an editor gives it (a signed 16-bit
// number), and the rest is the input file, read record by record to its end
// and held against a plain model of the records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"
#include "massage_settings.h"
#include "prteds_reader.h"

namespace {

using fuzz_support::Require;

constexpr std::int16_t kTypes[] = {kTypeNone,  kTypeDelimited, kTypeLongRecords,
                                   kTypeNoReturns, kTypeDbf, kTypeCutHeader};
constexpr const char* kInput = "INPUT.TXT";

// The next record from `at` on, as the reader's rules make it: at most
// `limit` bytes, for the line types ended early by a CR LF (neither kept),
// control bytes shown as a middle dot.  Moves `at` past what it took.
std::string ModelRecord(std::string_view file, std::size_t& at, std::size_t limit, bool lineEnds) {
  std::string record;
  while (record.size() < limit && at < file.size()) {
    const auto byte = static_cast<unsigned char>(file[at++]);
    if (lineEnds && byte == '\r' && at < file.size() && file[at] == '\n') {
      ++at;
      break;
    }
    record += static_cast<char>(byte < 32 ? 0xFA : byte);
  }
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::ScratchDirectory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  type = kTypes[input.Byte() % std::size(kTypes)];
  const int length = static_cast<std::int16_t>(input.Word());
  const std::string_view file = input.Rest();
  fuzz_support::WriteScratchFile(kInput, file);
  Require(tex.open(kInput, "rb"));

  // A record length of 0 or less reads nothing: one call says so.
  const std::size_t mostRecords = length > 0 ? file.size() + 1 : 1;
  const bool lineEnds = type == kTypeLongRecords || type == kTypeCutHeader;
  std::size_t at = 0;
  for (std::size_t records = 0; records < mostRecords; ++records) {
    const std::size_t recordStart = at;
    const std::string expected = ModelRecord(file, at, length > 0 ? length : 0, lineEnds);
    const std::size_t stored = my_fgets(length);
    Require(tex_offset == static_cast<std::int64_t>(recordStart));
    Require(std::string_view(inrec, stored) == expected);
    Require(nowptr == inrec && inrec[stored] == '\0');
    Require(tex.tell() == static_cast<std::int64_t>(at));
    if (tex.eof()) break;
  }
  // Every record but the last takes at least one byte, so the input ends.
  Require(length <= 0 || (tex.eof() && at == file.size()));
  tex.close();
  return 0;
}
