// What stays on disk after each outcome, and the cases where the source, the
// work file and the target are one file under two names.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "expected_report.h"
#include "zota_runner.h"

namespace fs = std::filesystem;
using namespace zota_test;

namespace {

using Names = std::vector<std::string>;

const std::string kSource = "one two one";
// 7 bytes against the 11 of kSource. The disk space test takes its limit from this length, and the
// shorter result means that leftover bytes of a longer file would show up in a comparison.
const std::string kResult = "1 two 1";

// The tests start with kSource in in.txt inside dir_. Exit codes they expect: 0 for a finished
// copy to the target, 12 for a result left in the work file, and other codes for failures.
class Outcomes : public ScratchWithSource {
 protected:
  Outcomes() : ScratchWithSource(kSource) {}
  // Directory iteration has no fixed order, so the names are sorted to be comparable with a
  // written list. The sort goes by byte value: upper case comes before lower case, which is why
  // the expected lists have "IN.TMP" ahead of "in.txt".
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Outcomes, TheTargetMayBeTheSourceItself) {
  for (const char* target : {"in.txt", "IN.TXT", "./In.txt"}) {
    // Written anew in each round, because the round before has left the result in this file.
    WriteFile(dir_ / "in.txt", kSource);
    const Outcome run = RunProgram(dir_, {"one", "1", "in.txt", target});
    EXPECT_EQ(run.exitCode, 0) << target;
    EXPECT_EQ(ReadFile(dir_ / "in.txt"), kResult) << target;
    // A single entry shows two things: the target spelled in another case did not become a second
    // file, and the work file is gone after the copy.
    EXPECT_EQ(Listing(), (Names{"in.txt"})) << target;
  }
}

// The work file of data.tmp would be called data.tmp as well, so creating it would empty the
// source before it is read. The program has to notice this whatever the case of the name on disk,
// and stop with 8.
TEST_F(Outcomes, ASourceNamedLikeItsWorkFileIsRefusedUntouched) {
  fs::remove(dir_ / "in.txt");
  for (const char* name : {"data.tmp", "DATA.TMP", "Data.Tmp"}) {
    // The directory is cleared because the name changes its case from round to round; on a
    // case-sensitive file system the earlier spelling would stay beside the new one and spoil the
    // listing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(dir_ / name, kSource);
    const Outcome run = RunProgram(dir_, {"one", "1", "data.tmp", "out.txt"});
    EXPECT_EQ(run.exitCode, 8) << name;
    EXPECT_EQ(ReadFile(dir_ / name), kSource) << name;
    EXPECT_EQ(Listing(), (Names{name})) << name;
  }
  // Named through another directory, it is still the same file.
  fs::create_directories(dir_ / "sub");
  // The last round left Data.Tmp in dir_. The path leads out of sub back to that file, so
  // comparing the path texts would not reveal that source and work file are one; sub has to exist
  // for the path to resolve.
  const Outcome run = RunProgram(dir_, {"one", "1", "sub/../data.tmp"});
  EXPECT_EQ(run.exitCode, 8);
  // The whole output is banner and message, so the refusal comes before the header is printed.
  EXPECT_EQ(run.output, kErrorBanner + Message(23, "Cannot create internal work file."));
}

// The work file goes to the directory the program runs in, not to the source's: src/in.txt works
// with in.tmp in dir_. Here that is a different file from the source, so it may be overwritten.
TEST_F(Outcomes, AnotherFileOfTheWorkFilesNameIsEmptiedFirst) {
  fs::create_directories(dir_ / "src");
  WriteFile(dir_ / "src" / "in.txt", kSource);
  // Longer than kResult on purpose: if the old file were not emptied, its tail would remain behind
  // the 7 new bytes.
  WriteFile(dir_ / "in.tmp", "an old work file, much longer than the result");
  const Outcome run = RunProgram(dir_, {"one", "1", "src/in.txt"});
  EXPECT_EQ(run.exitCode, 12);
  EXPECT_EQ(ReadFile(dir_ / "in.tmp"), kResult);
}

// Opening the target would empty the work file that holds the finished result. The run ends with
// 9, as for a target that cannot be created, and the result survives under the work file's name.
TEST_F(Outcomes, ATargetThatIsTheWorkFileKeepsTheResult) {
  const Outcome run = RunProgram(dir_, {"one", "1", "in.txt", "in.tmp"});
  EXPECT_EQ(run.exitCode, 9);
  EXPECT_EQ(ReadFile(dir_ / "IN.TMP"), kResult);
  EXPECT_EQ(ReadFile(dir_ / "in.txt"), kSource);
}

TEST_F(Outcomes, WhatStaysOnDisk) {
  fs::create_directories(dir_ / "locked");
  WriteFile(dir_ / "ro.txt", kSource);
  fs::permissions(dir_ / "ro.txt", fs::perms::owner_read);
  // `result` is the expected exit code and `names` the full sorted listing after the run,
  // including the entries prepared above.
  struct Case {
    const char* why;
    std::vector<std::string> args;
    int result;
    Names names;
  } cases[] = {
      {"done with a target", {"one", "1", "in.txt", "out.txt"}, 0, {"OUT.TXT", "in.txt", "locked", "ro.txt"}},
      {"done without a target", {"one", "1", "in.txt"}, 12, {"IN.TMP", "in.txt", "locked", "ro.txt"}},
      {"missing source", {"one", "1", "none.txt", "out.txt"}, 2, {"in.txt", "locked", "ro.txt"}},
      {"read-only source", {"one", "1", "ro.txt", "out.txt"}, 2, {"in.txt", "locked", "ro.txt"}},
      {"a directory as source", {"one", "1", "locked", "out.txt"}, 2, {"in.txt", "locked", "ro.txt"}},
      {"a target that cannot be created", {"one", "1", "in.txt", "locked"}, 9,
       {"IN.TMP", "in.txt", "locked", "ro.txt"}},
      {"a read-only target", {"one", "1", "in.txt", "ro.txt"}, 9, {"IN.TMP", "in.txt", "locked", "ro.txt"}},
  };
  for (const Case& c : cases) {
    const Outcome run = RunProgram(dir_, c.args);
    EXPECT_EQ(run.exitCode, c.result) << c.why;
    EXPECT_EQ(Listing(), c.names) << c.why;
    // Which of the two files exists depends on the case; whichever is there must hold the complete
    // result, so a partly written file fails the test.
    for (const char* written : {"OUT.TXT", "IN.TMP"}) {
      if (fs::exists(dir_ / written)) {
        EXPECT_EQ(ReadFile(dir_ / written), kResult) << c.why;
      }
    }
    EXPECT_EQ(ReadFile(dir_ / "in.txt"), kSource) << c.why;
    // Puts the directory back as the next case expects it. fs::remove merely returns false for a
    // name that does not exist, so both calls suit every outcome.
    fs::remove(dir_ / "OUT.TXT");
    fs::remove(dir_ / "IN.TMP");
  }
}

// Existing directories and files are matched without regard to case, here Reports and March.Prn. A
// newly created file gets its name in upper case, so out.prn becomes OUT.PRN inside the existing
// directory. The header shows the typed path in upper case, not the spelling on disk.
TEST_F(Outcomes, NamesAreFoundWhateverTheirCase) {
  fs::create_directories(dir_ / "Reports");
  WriteFile(dir_ / "Reports" / "March.Prn", kSource);
  const Outcome run = RunProgram(dir_, {"one", "1", "reports/march.prn", "reports/out.prn"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(ReadFile(dir_ / "Reports" / "OUT.PRN"), kResult);
  EXPECT_NE(run.output.find("    Source:  " + PathField("REPORTS/MARCH.PRN")), std::string::npos);
}

TEST_F(Outcomes, OnlyAFileOnDiskIsASource) {
  // A device or a FIFO has no end that both passes reach alike: /dev/zero
  // would never end pass 1, a FIFO could not be read at all.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.txt").c_str(), 0600), 0);
  // A link with an ordinary name to a device: neither the name nor the directory entry's own type
  // shows that there is an endless file behind it.
  fs::create_symlink("/dev/zero", dir_ / "zero.txt");
  const Names before = Listing();
  for (const char* source : {"/dev/zero", "/dev/null", "fifo.txt", "zero.txt"}) {
    const Outcome run = RunProgram(dir_, {"one", "1", source, "out.txt"});
    EXPECT_EQ(run.exitCode, 2) << source;
    EXPECT_EQ(run.output, kErrorBanner + Message(15, "Source file name is invalid.  File does not exist."))
        << source;
    EXPECT_EQ(Listing(), before) << source << ": nothing is created";
  }
}

// On Linux, /dev/full accepts an open but fails writes with "no space left", which gives a real
// write error without filling a disk. Systems without it skip the tests.
bool HaveDevFull() { return fs::exists("/dev/full"); }

TEST_F(Outcomes, AWorkFileThatCannotBeWrittenIsNoResult) {
  if (!HaveDevFull()) GTEST_SKIP() << "no /dev/full";
  // The link bears the work file's name, so the program opens the device where it means to write
  // its work file.
  fs::create_symlink("/dev/full", dir_ / "IN.TMP");
  const Outcome run = RunProgram(dir_, {"one", "1", "in.txt", "out.txt"});
  EXPECT_EQ(run.exitCode, 10);
  // is_symlink looks at the link itself. fs::exists would follow it to /dev/full and report true
  // or false for the device, not for the directory entry that the program should have deleted.
  EXPECT_FALSE(fs::is_symlink(dir_ / "IN.TMP"));
  EXPECT_FALSE(fs::exists(dir_ / "OUT.TXT"));
  EXPECT_EQ(ReadFile(dir_ / "in.txt"), kSource);
  // The closing separator in front of the banner shows that the failure came after the header; the
  // earlier output is left out of the comparison.
  const std::string tail = kClosingSeparator + kErrorBanner +
                           Message(16, "Not enough room on disk to build the work file.");
  EXPECT_EQ(run.output.substr(run.output.size() - tail.size()), tail);
}

// The counterpart for the target: by now the work file is complete, so it is kept, and the screen
// names it for the user.
TEST_F(Outcomes, ATargetThatCannotBeWrittenLeavesTheWorkFile) {
  if (!HaveDevFull()) GTEST_SKIP() << "no /dev/full";
  fs::create_symlink("/dev/full", dir_ / "OUT.TXT");
  const Outcome run = RunProgram(dir_, {"one", "1", "in.txt", "out.txt"});
  EXPECT_EQ(run.exitCode, 11);
  EXPECT_EQ(ReadFile(dir_ / "IN.TMP"), kResult);
  EXPECT_NE(run.output.find(WorkFileLine("IN.TMP")), std::string::npos);
}

// The engine run in-process, where the disks' free space is chosen.
TEST_F(Outcomes, RoomOnTheDisks) {
  // 7 bytes. The cases put the free space at 7 and at 8, for one disk at a time while the other
  // has plenty: 7 is refused and 8 is enough.
  const std::uint64_t needed = kResult.size();  // the expected size
  struct Case {
    const char* why;
    std::uint64_t workFree, targetFree;
    int result;
    Names names;
    const char* message;
  } cases[] = {
      {"work disk exactly full", needed, 1 << 20, 10, {"in.txt"},
       "Not enough room on disk to build the work file."},
      {"work disk with a byte to spare", needed + 1, 1 << 20, 0, {"OUT.TXT", "in.txt"}, nullptr},
      {"target disk exactly full", 1 << 20, needed, 11, {"IN.TMP", "OUT.TXT", "in.txt"},
       "Not enough room on the specified disk to build the target file."},
      {"target disk with a byte to spare", 1 << 20, needed + 1, 0, {"OUT.TXT", "in.txt"}, nullptr},
  };
  for (const Case& c : cases) {
    const Outcome run = RunWithDisk(dir_, {"one", "1", "in.txt", "out.txt"}, c.workFree, c.targetFree);
    EXPECT_EQ(run.exitCode, c.result) << c.why;
    EXPECT_EQ(Listing(), c.names) << c.why;
    // Here the target has already been created when the room is found too small, so it stays
    // behind empty, and the result remains in the work file.
    if (c.result == 11) {
      EXPECT_EQ(ReadFile(dir_ / "OUT.TXT"), "") << c.why;
      EXPECT_EQ(ReadFile(dir_ / "IN.TMP"), kResult) << c.why;
    }
    if (c.message) {
      EXPECT_NE(run.output.find(c.message), std::string::npos) << c.why;
    }
    fs::remove(dir_ / "OUT.TXT");
    fs::remove(dir_ / "IN.TMP");
  }
  // An empty source needs no room, but the rule is "more than": 0 free is too little.
  WriteFile(dir_ / "in.txt", "");
  // With an empty source the expected size is 0: 0 free fails with 10, and 1 free is enough. In
  // the second run the target disk's 0 does not matter, as no target is named.
  EXPECT_EQ(RunWithDisk(dir_, {"one", "1", "in.txt"}, 0, 0).exitCode, 10);
  EXPECT_EQ(RunWithDisk(dir_, {"one", "1", "in.txt"}, 1, 0).exitCode, 12);
}

}  // namespace
