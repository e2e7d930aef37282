// Small files for the ZIVO tests, written and read back byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace zivo_test {

inline void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zivo_test
