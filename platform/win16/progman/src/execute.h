// One execute of the stand-in: all its commands on the stored groups, or
// none of them.
#pragma once

#include <string>
#include <string_view>

namespace progman {

struct Outcome {
  bool done = false;
  std::string why;  // when not done
};

// Reads the store at `path`, carries out every command of `text` on it, and
// writes it back only when all succeeded.
Outcome ExecuteCommands(std::string_view text, const std::string& path);

}  // namespace progman
