// The output's own buffer, run in-process: a step back over the end of the
// result lands where the result ends, whether those bytes are still in the
// buffer or already on the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/services.h"
#include "files.h"
#include "output_buffer.h"
#include "scan_pass.h"
#include "zota_runner.h"

using namespace zota_test;

namespace {

TEST(OutputBuffer, AStepBackEndsTheResultWhereItSays) {
  const std::size_t full = zota::kOutputBufferSize;
  struct Case {
    const char* why;
    std::vector<std::size_t> runs;  // sizes of the runs written before the step back
    std::uint32_t stepBack;
  } cases[] = {
      {"inside the buffer", {100, 20}, 7},
      {"over all the buffer holds", {100, 20}, 120},
      {"over bytes on the file", {full + 10}, 5},
      {"over a buffer just handed on", {full - 4, 10}, 12},
      {"inside a run that went straight to the file", {full, 3}, 31},
  };
  const std::string dir = FreshDirectory("output");
  for (const Case& c : cases) {
    const std::string name = dir + "/OUT.TMP";
    ASSERT_TRUE(dos::CreateFile(name.c_str(), 0, zota::OutputSlot.handle));
    zota::OutputSlot.open = true;
    zota::WriteFailed = 0;
    std::string expected;
    char fill = 'a';
    for (const std::size_t size : c.runs) {
      const std::string run(size + zota::kShortRun, fill++);  // readable beyond the run
      zota::WriteToOutput(reinterpret_cast<const std::uint8_t*>(run.data()), size);
      expected += run.substr(0, size);
    }
    zota::StepOutputBack(c.stepBack);
    expected.resize(expected.size() - c.stepBack);
    const std::string last = "XY" + std::string(zota::kShortRun, '-');
    zota::WriteToOutput(reinterpret_cast<const std::uint8_t*>(last.data()), 2);
    expected += "XY";
    zota::EndOutputHere();
    zota::CloseSlot(zota::OutputSlot);
    EXPECT_EQ(zota::WriteFailed, 0) << c.why;
    const std::string written = ReadFile(name);
    EXPECT_EQ(written.size(), expected.size()) << c.why;
    EXPECT_TRUE(written == expected) << c.why;
  }
}

}  // namespace
