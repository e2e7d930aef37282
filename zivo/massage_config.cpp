#include "massage_config.h"

#include <cstdlib>
#include <string_view>

#include "dos/searchenv.h"
#include "dos/stream.h"
#include "massage_style.h"

std::string moddir;
std::string indir;
std::string inext;

namespace {

// The next line of the file, without its line end: an LF, with the CR
// before it when there is one.  A last line without a line end is taken as
// it stands.  False when the file has no further line.
bool read_line(dos::Stream& file, std::string& line) {
  line.clear();
  bool any = false;
  for (int c = file.getc(); c != dos::Stream::kEof; c = file.getc()) {
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line += static_cast<char>(c);
  }
  return any;
}

// The directory that TCONFIG names, with tabulon.cfg; tabulon.cfg in the
// current directory when TCONFIG is unset or empty.
std::string short_cfg_path() {
  std::string path;
  const char* directory = std::getenv("TCONFIG");
  if (directory && *directory) {
    path = directory;
    if (path.back() != '/' && path.back() != '\\') path += '/';
  }
  return path + "tabulon.cfg";
}

// The monochrome byte, then the model directory, the input directory and
// the input extension, one line each; a line that the file lacks leaves its
// value as it was.
void read_short_cfg(dos::Stream& file) {
  mono = static_cast<std::int16_t>(file.getc());
  std::string line;
  for (std::string* value : {&moddir, &indir, &inext}) {
    if (!read_line(file, line)) break;
    *value = line;
  }
}

// The three keys, each compared as the line's beginning; a later line for a
// key replaces an earlier one.
void read_profile(dos::Stream& file) {
  struct Key {
    std::string_view name;
    std::string* value;
  };
  const Key keys[] = {{"InputPath", &indir}, {"InputExtension", &inext}, {"ModelPath", &moddir}};
  std::string line;
  while (read_line(file, line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    for (const Key& key : keys)
      if (std::string_view(line).starts_with(key.name)) *key.value = line.substr(equals + 1);
  }
}

}  // namespace

void load_short_cfg() {
  inext = "PRN";
  indir.clear();
  dos::Stream file;
  if (file.open(short_cfg_path(), "rb")) {
    read_short_cfg(file);
    return;
  }
  const std::string profile = dos::_searchenv("tabulon.ini", "PATH");
  if (!profile.empty() && file.open(profile, "rb")) read_profile(file);
}
