// Runs ZOTA on a scratch directory: the built program as a user starts it,
// or the engine in a child process with a disk of a chosen size.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zota_test {

struct Outcome {
  std::string output;  // standard output, byte for byte
  int exitCode = -1;
};

// The program at ZOTA_PATH with `args`, in `directory`.
Outcome RunProgram(const std::filesystem::path& directory, const std::vector<std::string>& args);

// The engine in a forked child, in `directory`, where the current directory's
// disk has `workDiskFree` bytes free and every other path `targetDiskFree`.
Outcome RunWithDisk(const std::filesystem::path& directory, const std::vector<std::string>& args,
                    std::uint64_t workDiskFree, std::uint64_t targetDiskFree);

// A fresh empty directory under the test's scratch directory.
std::filesystem::path FreshDirectory(const std::string& name);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

// A test case with a scratch directory of its own that holds `in.txt`.
class ScratchWithSource : public ::testing::Test {
 protected:
  explicit ScratchWithSource(const std::string& source)
      : dir_(FreshDirectory("case")) {
    WriteFile(dir_ / "in.txt", source);
  }
  const std::filesystem::path dir_;
};

}  // namespace zota_test
