// DOS paths of profile values through the drive table of the Windows directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "win16/dos_paths.h"
#include "windows_directory_test.h"

namespace win16 {
namespace {

namespace fs = std::filesystem;

// The Windows directory holds drives/c (a folder), drives/d (a link to a
// folder elsewhere), drives/e (a link to nothing) and drives/f (a file).
class DriveTable : public testing::WindowsDirectoryTest {
 protected:
  // Builds a small Windows directory with a drive table and checks which host path each DOS path
  // becomes. SetUp lets the base fixture prepare the directory first and then creates its entries
  // by relative names, so the current directory has to be the Windows directory. The table cases
  // run through DosPathToHostTest, each on a freshly built tree, and a last test renames the table
  // itself.
  void SetUp() override {
    WindowsDirectoryTest::SetUp();
    fs::create_directories("drives/c/QLXDEMO");
    std::ofstream("drives/c/QLXDEMO/Tbk.Sbk");
    fs::create_directories("elsewhere/Data");
    // A relative link target counts from the folder that holds the link, so ../elsewhere is the
    // folder beside drives.
    fs::create_directory_symlink("../elsewhere", "drives/d");
    fs::create_directory_symlink("../nothing", "drives/e");
    std::ofstream("drives/f");
    fs::create_directory("QlxDemo");
  }
};

struct PathCase {
  const char* name;
  const char* dosPath;
  // "$W" stands for the Windows directory; null: the drive does not exist.
  const char* expected;
};

class DosPathToHostTest : public DriveTable, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DosPathToHostTest, NamesTheHostPath) {
  const std::optional<std::string> host = DosPathToHost(GetParam().dosPath);
  if (GetParam().expected == nullptr) {
    // The message is evaluated only when the check fails, and then host does hold a value.
    EXPECT_FALSE(host.has_value()) << *host;
    return;
  }
  std::string expected = GetParam().expected;
  // The directory is known only once the fixture runs, so the cases carry a placeholder for it.
  if (expected.starts_with("$W")) expected.replace(0, 2, directory_);
  ASSERT_TRUE(host.has_value());
  EXPECT_EQ(*host, expected);
}

// Existing components take their spelling from the disk, and a missing one keeps the caller's:
// C:\QLXDEMO\NEW.TXT ends in NEW.TXT. A linked drive stays drives/d in the result instead of its
// target. A path that starts with a slash comes back unchanged, backslash included, while
// qlxdemo\x, having no drive letter, is looked up from the current directory and gives the
// relative QlxDemo/x.
INSTANTIATE_TEST_SUITE_P(
    Paths, DosPathToHostTest,
    ::testing::Values(PathCase{"DriveFolder", "C:\\QLXDEMO\\", "$W/drives/c/QLXDEMO/"},
                      PathCase{"ComponentsInAnyCase", "c:\\qlxdemo\\TBK.SBK", "$W/drives/c/QLXDEMO/Tbk.Sbk"},
                      PathCase{"ForwardSlashes", "C:/QLXDEMO/tbk.sbk", "$W/drives/c/QLXDEMO/Tbk.Sbk"},
                      PathCase{"DriveThroughALink", "d:\\DATA", "$W/drives/d/Data"},
                      PathCase{"NewFileKeepsItsSpelling", "C:\\QLXDEMO\\NEW.TXT", "$W/drives/c/QLXDEMO/NEW.TXT"},
                      PathCase{"DriveRoot", "C:\\", "$W/drives/c/"},
                      PathCase{"DriveWithoutSeparator", "C:QLXDEMO", "$W/drives/c/QLXDEMO"},
                      PathCase{"DotDotStopsAtTheDrivesRoot", "C:\\..\\..\\QLXDEMO", "$W/drives/c/QLXDEMO"},
                      PathCase{"DotsInside", "C:\\QLXDEMO\\.\\..\\QLXDEMO\\\\Tbk.sbk", "$W/drives/c/QLXDEMO/Tbk.Sbk"},
                      PathCase{"LetterWithoutEntry", "G:\\QLXDEMO\\", nullptr},
                      PathCase{"LinkToNothing", "E:\\", nullptr},
                      PathCase{"FileInsteadOfAFolder", "F:\\", nullptr},
                      PathCase{"HostPathAsItStands", "/Some/where\\x", "/Some/where\\x"},
                      PathCase{"PathOfTheCurrentDrive", "qlxdemo\\x", "QlxDemo/x"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveTable, DriveFolderOfEitherCaseAndTheTableInAnyCase) {
  EXPECT_EQ(DriveFolder('C'), directory_ + "/drives/c");
  EXPECT_EQ(DriveFolder('c'), directory_ + "/drives/c");
  EXPECT_FALSE(DriveFolder('1').has_value());
  fs::rename("drives", "Drives");
  fs::rename("Drives/c", "Drives/C");
  // The earlier calls found drives/c, which is gone now, so a remembered folder would give a wrong
  // answer here.
  EXPECT_EQ(DosPathToHost("C:\\QLXDEMO"), directory_ + "/Drives/C/QLXDEMO");
}

}  // namespace
}  // namespace win16
