/*
 * Checks the file services that work through handles: create, open, read, write, move, cut, query
 * and delete. A typical test gets a handle from CreateFile or OpenFile, moves its one file
 * pointer, which reads and writes share, and compares what comes back. Written bytes may wait in a
 * buffer, so the tests look at them on disk only after CloseFile.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dos/services.h"

namespace fs = std::filesystem;

namespace {

class FileServices : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::absolute("file_services_fixture");  // within the case's own scratch directory
    fs::create_directories(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // Takes the host's exact spelling, as Put does, while the services get a name in other letters
  // through Path. A test can so write to REPORT.TMP and look into report.tmp.
  std::string Contents(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Put(const char* name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // A DOS count has 16 bits, so one call takes at most 65535 bytes. A run of 70000 would be cut to
  // 4464 and fail the second check, which is why longer data is split by the caller. A failed
  // ASSERT leaves only this helper, not the test that called it.
  static void Write(dos::Handle handle, const std::string& bytes) {
    std::uint16_t written = 0;
    ASSERT_TRUE(dos::WriteFile(handle, bytes.data(), static_cast<std::uint16_t>(bytes.size()), written));
    ASSERT_EQ(written, bytes.size());
  }
  // The result is cut to the bytes really read, so a short read shows in its size and the end of
  // the file as an empty string. The check is an EXPECT because an ASSERT cannot stand in a
  // function that returns a value.
  static std::string Read(dos::Handle handle, std::uint16_t count) {
    std::string bytes(count, '\0');
    std::uint16_t got = 0;
    EXPECT_TRUE(dos::ReadFile(handle, bytes.data(), count, got));
    bytes.resize(got);
    return bytes;
  }
  fs::path dir_;
};

TEST_F(FileServices, CreateWriteReadBackAndClose) {
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("NEW.TMP").c_str(), 0, handle));
  // DOS keeps handles 0 to 4 for the standard devices.
  EXPECT_GE(handle, 5);
  Write(handle, "hello, ");
  Write(handle, "world");
  // Any value but 0, so that the 0 below must come from the call.
  std::uint32_t position = 99;
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kStart, 0, position));
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(Read(handle, 5), "hello");
  EXPECT_EQ(Read(handle, 100), ", world");  // short only at the end
  EXPECT_EQ(Read(handle, 100), "");
  ASSERT_TRUE(dos::CloseFile(handle));
  EXPECT_EQ(Contents("NEW.TMP"), "hello, world");
  // A handle is refused once it is closed.
  EXPECT_FALSE(dos::CloseFile(handle));
}

TEST_F(FileServices, CreateEmptiesAnExistingFileFoundWhateverItsCase) {
  Put("report.tmp", "old contents");
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("REPORT.TMP").c_str(), 0, handle));
  Write(handle, "new");
  ASSERT_TRUE(dos::CloseFile(handle));
  EXPECT_EQ(Contents("report.tmp"), "new");
  // Fails only if both spellings exist as two different files, so it also holds on a host that
  // ignores letter case.
  EXPECT_FALSE(fs::exists(dir_ / "REPORT.TMP") && fs::exists(dir_ / "report.tmp") &&
               !fs::equivalent(dir_ / "REPORT.TMP", dir_ / "report.tmp"));
}

TEST_F(FileServices, OpenRefusesWhatDosRefuses) {
  Put("locked.txt", "x");
  fs::permissions(dir_ / "locked.txt", fs::perms::owner_read | fs::perms::group_read);
  fs::create_directories(dir_ / "sub");
  struct Case {
    const char* name;
    std::uint8_t access;
    bool opens;
  } cases[] = {
      {"LOCKED.TXT", dos::kReadAccess, true},
      {"LOCKED.TXT", dos::kReadWriteAccess, false},
      {"LOCKED.TXT", dos::kWriteAccess, false},
      {"MISSING.TXT", dos::kReadAccess, false},
      {"SUB", dos::kReadAccess, false},
      {"LOCKED.TXT", 7, false},
  };
  // The plain read of LOCKED.TXT succeeds, so the refusal of access 7 on the same file comes from
  // the access value and not from the file.
  for (const Case& c : cases) {
    dos::Handle handle = 0;
    const bool opened = dos::OpenFile(Path(c.name).c_str(), c.access, handle);
    EXPECT_EQ(opened, c.opens) << c.name << " access " << int(c.access);
    if (opened) dos::CloseFile(handle);
  }
  dos::Handle handle = 0;
  EXPECT_FALSE(dos::CreateFile(Path("LOCKED.TXT").c_str(), 0, handle));
  // The host looks at the directory's permissions when it removes a file, so this refusal has to
  // come from the service itself.
  EXPECT_FALSE(dos::DeleteFile(Path("LOCKED.TXT").c_str()));
  // The refused create must not have emptied the file either.
  EXPECT_EQ(Contents("locked.txt"), "x");
}

TEST_F(FileServices, ZeroLengthWriteSetsTheEndAtTheFilePointer) {
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("CUT.TMP").c_str(), 0, handle));
  Write(handle, "0123456789");
  std::uint32_t position = 0;
  // Four before the end of ten bytes is offset 6. The X lands there and moves the pointer to 7,
  // and the empty write then cuts off the remaining 789.
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kEnd, -4, position));
  EXPECT_EQ(position, 6u);
  Write(handle, "X");
  Write(handle, "");
  // A move by 0 from the current place only reports the pointer, which the cut must not have
  // changed.
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kCurrent, 0, position));
  EXPECT_EQ(position, 7u);
  ASSERT_TRUE(dos::CloseFile(handle));
  EXPECT_EQ(Contents("CUT.TMP"), "012345X");
}

TEST_F(FileServices, WritesGoWhereTheFilePointerIs) {
  // Runs that land inside, right after and before the run still buffered.
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("MOVES.TMP").c_str(), 0, handle));
  std::string expected(70000, 'a');
  Write(handle, expected.substr(0, 60000));
  Write(handle, expected.substr(60000));  // too much for the buffer: a new run
  std::uint32_t position = 0;
  struct Step {
    dos::SeekOrigin origin;
    std::int32_t offset;
    const char* bytes;
    std::size_t at;
  } steps[] = {
      {dos::SeekOrigin::kEnd, -3, "XY", 69997},
      {dos::SeekOrigin::kCurrent, 0, "ZZZZ", 69999},
      {dos::SeekOrigin::kStart, 0, "S", 0},
      {dos::SeekOrigin::kStart, 80000, "E", 80000},
  };
  // The first step goes to 70000 - 3 = 69997 and its two bytes leave the pointer at 69999. The
  // second writes four bytes from there and so extends the file to 70003.
  for (const Step& step : steps) {
    ASSERT_TRUE(dos::MoveFilePointer(handle, step.origin, step.offset, position));
    EXPECT_EQ(position, step.at);
    Write(handle, step.bytes);
    // The step to 80000 starts beyond the end at 70003, and the gap must read as zero bytes.
    if (expected.size() < step.at) expected.resize(step.at, '\0');
    // Replaces no more than is there and appends the rest: at 69999 of 70000 one byte is replaced
    // and three are added.
    expected.replace(step.at, std::min(std::strlen(step.bytes), expected.size() - step.at), step.bytes);
  }
  ASSERT_TRUE(dos::CloseFile(handle));
  const std::string written = Contents("MOVES.TMP");
  EXPECT_EQ(written.size(), expected.size());
  // Compared as a truth value so that a failure does not print some 80000 characters.
  EXPECT_TRUE(written == expected);
}

TEST_F(FileServices, MovingBeforeTheStartFails) {
  Put("a.txt", "abc");
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::OpenFile(Path("A.TXT").c_str(), dos::kReadWriteAccess, handle));
  std::uint32_t position = 0;
  // The file has three bytes, so -4 from the end would be offset -1, while -3 is exactly the
  // start.
  EXPECT_FALSE(dos::MoveFilePointer(handle, dos::SeekOrigin::kEnd, -4, position));
  EXPECT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kEnd, -3, position));
  EXPECT_EQ(Read(handle, 3), "abc");
  dos::CloseFile(handle);
}

TEST_F(FileServices, ManySmallWritesAndReadsInterleaveCorrectly) {
  // Far more than one host buffer, written in small runs, read back in DOS
  // blocks: what the buffers hold must never come out of order.
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("BIG.TMP").c_str(), 0, handle));
  std::string expected;
  for (int i = 0; i < 50000; ++i) {
    const std::string run = std::to_string(i) + ",";
    Write(handle, run);
    expected += run;
  }
  std::uint32_t position = 0;
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kStart, 0, position));
  std::string back;
  for (std::string block; !(block = Read(handle, 4096)).empty();) {
    // A block may be short only if it is the last one, so together with what came before it must
    // complete the file.
    if (block.size() < 4096) {
      EXPECT_EQ(back.size() + block.size(), expected.size());
    }
    back += block;
  }
  EXPECT_EQ(back, expected);
  // An overwrite in the middle after reading ahead is seen by the next read.
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kStart, 0, position));
  EXPECT_EQ(Read(handle, 2), "0,");
  // The pointer stands at 2, however far the host has read ahead, so the two marks replace "1,"
  // and leave "0,##2,".
  Write(handle, "##");
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kStart, 0, position));
  EXPECT_EQ(Read(handle, 6), "0,##2,");
  dos::CloseFile(handle);
}

TEST_F(FileServices, AFailedHostWriteIsReportedByALaterService) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // The device /dev/full refuses each write for lack of space, and the link lets it be opened
  // under a name in the fixture.
  fs::create_symlink("/dev/full", dir_ / "FULL.TMP");
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("full.tmp").c_str(), 0, handle));
  std::uint16_t written = 0;
  const char byte = 'x';
  ASSERT_TRUE(dos::WriteFile(handle, &byte, 1, written));  // still in the buffer
  // Setting the end of the file needs the buffered byte written out first, so the host's refusal
  // appears here.
  EXPECT_FALSE(dos::WriteFile(handle, &byte, 0, written));
  EXPECT_TRUE(dos::CloseFile(handle));  // reported once, nothing left pending
  EXPECT_TRUE(dos::DeleteFile(Path("FULL.TMP").c_str()));
  // Looks at the link itself, since fs::exists would follow it to the device.
  EXPECT_FALSE(fs::is_symlink(dir_ / "FULL.TMP"));
}

TEST_F(FileServices, DeviceInformationTellsADeviceFromAFile) {
  Put("file.txt", "x");
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string name;
    bool device;
  } cases[] = {
      {Path("FILE.TXT"), false},
      {Path("FIFO"), true},
      {"/dev/null", true},
  };
  for (const Case& c : cases) {
    dos::Handle handle = 0;
    // On Linux, opening a FIFO for both reading and writing does not wait for a partner, as
    // opening it for reading alone would.
    ASSERT_TRUE(dos::OpenFile(c.name.c_str(), dos::kReadWriteAccess, handle)) << c.name;
    // Starts with all bits set, so the 0 expected for a plain file must have been stored by the
    // call.
    std::uint16_t information = 0xFFFF;
    EXPECT_TRUE(dos::GetDeviceInformation(handle, information)) << c.name;
    EXPECT_EQ(information, c.device ? dos::kDeviceBit : 0) << c.name;
    dos::CloseFile(handle);
  }
  std::uint16_t information = 0;
  EXPECT_FALSE(dos::GetDeviceInformation(40, information));
}

TEST_F(FileServices, LargeTransfersKeepOrderWithTheBufferedOnes) {
  // Buffered runs before and after a large write, and reads of both kinds,
  // all at the one file pointer.
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile(Path("LARGE.TMP").c_str(), 0, handle));
  std::string large(300000, 'L');
  // Puts a digit at each thousandth byte, such as 2 at offset 12000, so that a lost or shifted
  // block shows in the comparison.
  for (std::size_t i = 0; i < large.size(); i += 1000) large[i] = static_cast<char>('0' + i / 1000 % 10);
  Write(handle, "head");
  std::size_t moved = 0;
  ASSERT_TRUE(dos::WriteFileLarge(handle, large.data(), large.size(), moved));
  EXPECT_EQ(moved, large.size());
  Write(handle, "tail");
  const std::string expected = "head" + large + "tail";
  std::uint32_t position = 0;
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kStart, 0, position));
  EXPECT_EQ(Read(handle, 4), "head");
  std::string back(400000, '\0');
  ASSERT_TRUE(dos::ReadFileLarge(handle, back.data(), back.size(), moved));
  // The file has 300008 bytes and 4 are already read, so 300004 come back of the 400000 asked for.
  EXPECT_EQ(moved, expected.size() - 4);  // short only at the end
  back.resize(moved);
  EXPECT_TRUE(back == expected.substr(4));
  // At the end of the file a read succeeds with a count of 0 and does not fail.
  ASSERT_TRUE(dos::ReadFileLarge(handle, back.data(), back.size(), moved));
  EXPECT_EQ(moved, 0u);
  ASSERT_TRUE(dos::MoveFilePointer(handle, dos::SeekOrigin::kCurrent, 0, position));
  EXPECT_EQ(position, expected.size());
  ASSERT_TRUE(dos::CloseFile(handle));
  EXPECT_TRUE(Contents("LARGE.TMP") == expected);
  EXPECT_FALSE(dos::ReadFileLarge(handle, back.data(), 1, moved));
}

TEST_F(FileServices, DeleteRemovesFilesOnly) {
  Put("gone.tmp", "x");
  fs::create_directories(dir_ / "keep");
  EXPECT_TRUE(dos::DeleteFile(Path("GONE.TMP").c_str()));
  EXPECT_FALSE(fs::exists(dir_ / "gone.tmp"));
  EXPECT_FALSE(dos::DeleteFile(Path("GONE.TMP").c_str()));
  // A directory is refused even when it is empty.
  EXPECT_FALSE(dos::DeleteFile(Path("KEEP").c_str()));
}

TEST_F(FileServices, StandardOutputIsHandleOne) {
  std::uint16_t written = 0;
  // Handle 1 is usable without being opened first, and the empty write shows this without
  // printing.
  EXPECT_TRUE(dos::WriteFile(dos::kStandardOutput, "", 0, written));
  EXPECT_FALSE(dos::WriteFile(40, "x", 1, written));
}

}  // namespace
