// ZIVO's record reader, the one the conversions and the layout editors
// share: the input's first byte chooses the input type, the next two the
// record length as the command line or an editor gives it (a signed 16-bit
// number), and the rest is the input file, read record by record to its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_scratch.h"
#include "massage_settings.h"
#include "prteds_reader.h"

namespace {

using fuzz_support::Require;

constexpr std::int16_t kTypes[] = {kTypeNone,  kTypeDelimited, kTypeLongRecords,
                                   kTypeNoReturns, kTypeDbf, kTypeCutHeader};
constexpr const char* kInput = "INPUT.TXT";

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
  const std::size_t fileSize = input.Rest().size();
  fuzz_support::WriteScratchFile(kInput, input.Rest());
  Require(tex.open(kInput, "rb"));

  // A record length of 0 or less reads nothing: one call says so.
  const std::size_t mostRecords = length > 0 ? fileSize + 1 : 1;
  std::int64_t expectedOffset = 0;
  for (std::size_t records = 0; records < mostRecords; ++records) {
    const std::size_t stored = my_fgets(length);
    Require(tex_offset == expectedOffset);
    Require(stored <= static_cast<std::size_t>(length > 0 ? length : 0));
    Require(nowptr == inrec && inrec[stored] == '\0');
    for (std::size_t i = 0; i < stored; ++i) Require(static_cast<unsigned char>(inrec[i]) >= 32);
    expectedOffset = tex.tell();
    Require(expectedOffset <= static_cast<std::int64_t>(fileSize));
    if (tex.eof()) break;
  }
  // Every record but the last takes at least one byte, so the input ends.
  Require(length <= 0 || tex.eof());
  tex.close();
  return 0;
}
