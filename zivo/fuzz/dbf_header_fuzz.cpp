// ZIVO's dBASE conversion on an input file written from the fuzz input: the
// header and its field descriptors are checked, and a file that passes is
// converted record by record, on the kit's in-memory screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_scratch.h"
#include "massage_convert.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "screenkit/display.h"
#include "screenkit/headless.h"

namespace {

constexpr const char* kInput = "INPUT.DBF";
constexpr const char* kOutput = "OUTPUT.PRN";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::ScratchDirectory();
  screenkit::headless::use();
  if (!disp_Init(pc_ModeCurrent)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  fuzz_support::WriteScratchFile(kInput, input.Rest());
  screenkit::headless::clear_queue();
  type = kTypeDbf;
  infile = kInput;
  outfile = kOutput;
  if (!tex.open(infile, "rb")) std::abort();
  go_dbf();
  tex.close();
  return 0;
}
