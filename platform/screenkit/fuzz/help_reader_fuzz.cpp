// The screen kit's help reader on a help file written from the input: the
// chapter and paragraph asked for, the topic buffer size (two bytes, 0 for
// the default), the keys for the help window (see QueueKeys), then the help
// file.  Its index is read, the topic shown and its links followed as the
// keys lead, and every topic that the index can name is read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "screen_keys.h"
#include "screenkit/help.h"

namespace {

constexpr const char* kHelpFile = "HELP.HLP";
constexpr int kTopicsRead = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  screenkit_fuzz::PrepareScreen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::InputReader input(data, size);
  const int chapter = input.Byte();
  const int paragraph = input.Byte();
  const unsigned topicSize = input.Word();
  screenkit_fuzz::QueueKeys(input);
  fuzz_support::WriteScratchFile(kHelpFile, input.Rest());

  std::FILE* file = std::fopen(kHelpFile, "rb");
  if (file == nullptr) std::abort();
  const hxd_struct colours;
  if (help_Init(file, help_Xref, topicSize, &colours) == 0) {
    help_Show(chapter, paragraph);
    for (int topic = 0; topic < kTopicsRead; ++topic) {
      help_page page;
      help_ReadTopic(topic, &page);
    }
  }
  help_Close();
  std::fclose(file);
  return 0;
}
