#include "massage_help.h"

#include "dos/host_names.h"

std::FILE* halp = nullptr;

// Light grey text, bright white links, the link under the cursor black on
// light grey, a light grey frame with the topic's title and the prompt line.
const hxd_struct hxd = {0x07, 0x0F, 0x70, 0x07, bd_xref};

namespace {
// The largest topic text the reader holds, as the file counts it.
constexpr unsigned kHelpTextSize = 4000;
}  // namespace

std::string help_file_name(const std::string& program_path) {
  std::string name = program_path.size() < 7 ? std::string("ZIVO.EXE") : program_path;
  name.replace(name.size() - 3, 3, "hlp");
  return name;
}

int open_help_file(const std::string& program_path) {
  halp = std::fopen(dos::HostPath(help_file_name(program_path)).c_str(), "rb");
  if (!halp) return 0;
  if (help_Init(halp, help_Xref, kHelpTextSize, &hxd) != 0) {
    std::fclose(halp);
    halp = nullptr;
    return 0;
  }
  return 1;
}
