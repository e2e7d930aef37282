// The program's own path, presented as DOS gives it to the program.
#include "dos/program_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

struct PresentCase {
  const char* name;
  const char* hostPath;
  const char* dosPath;
};

void PrintTo(const PresentCase& c, std::ostream* os) { *os << c.name; }

class DosProgramPath : public ::testing::TestWithParam<PresentCase> {};

TEST_P(DosProgramPath, NameInCapitalsEndingInExe) {
  EXPECT_EQ(dos::DosProgramPath(GetParam().hostPath), GetParam().dosPath);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosProgramPath,
    ::testing::Values(PresentCase{"PlainProgram", "/opt/tabulon/bin/zivo", "/opt/tabulon/bin/ZIVO.EXE"},
                      PresentCase{"AlreadyEndingInExe", "/opt/bin/Zivo.exe", "/opt/bin/ZIVO.EXE"},
                      PresentCase{"DirectoryKeepsItsCase", "/home/Ann/My.Tools/zivo", "/home/Ann/My.Tools/ZIVO.EXE"},
                      PresentCase{"DottedNameStillGetsExe", "/opt/zivo-1.2", "/opt/ZIVO-1.2.EXE"},
                      PresentCase{"NoDirectory", "zivo", "ZIVO.EXE"},
                      PresentCase{"NothingKnown", "", ""}),
    [](const ::testing::TestParamInfo<PresentCase>& info) { return std::string(info.param.name); });

// Whatever argument 0 says, the path is that of the file that runs, with
// its links resolved.
TEST(ProgramPath, IsTheRunningProgramsFile) {
  const std::filesystem::path directory = std::filesystem::canonical(TEST_BINARY_DIR);
  EXPECT_EQ(dos::ProgramPath(), (directory / "DOS_TESTS.EXE").string());
}

}  // namespace
