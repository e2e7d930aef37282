/*
 * Checks the search for a file, the free space report and the comparison of two names for one
 * file, all on a fixture directory with names in mixed case. Free space is tested through a probe
 * that stands in for the host's measurement: the test sets the number it returns and reads back
 * the path it was asked about.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dos/services.h"

namespace fs = std::filesystem;

namespace {

std::uint32_t SizeField(const unsigned char* entry) {
  const unsigned char* at = entry + dos::kFindSizeOffset;
  // The size is stored low byte first: 70000 is 0x11170, so the bytes are 70 11 01 00. The top
  // byte is widened before its shift because it could reach the sign bit of an int.
  return at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

class DiskServices : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::absolute("disk_services_fixture");  // within the case's own scratch directory
    fs::create_directories(dir_ / "Sub");
    // More than 16 bits can hold, so a size cut to its low word would show as 4464.
    std::ofstream(dir_ / "Data.Txt", std::ios::binary) << std::string(70000, 'd');
  }
  // The probe outlasts a test, and HostFreeSpaceIsMeasured needs the real measurement back.
  void TearDown() override { dos::SetFreeBytesProbe(nullptr); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

TEST_F(DiskServices, FindFirstGivesTheSizeOfTheEntryFound) {
  unsigned char entry[dos::kFindEntrySize + 1];
  entry[dos::kFindEntrySize] = 0xAB;  // the search writes 43 bytes, no more
  dos::SetDiskTransferAddress(entry);
  ASSERT_TRUE(dos::FindFirstFile(Path("DATA.TXT").c_str(), 0x20));
  EXPECT_EQ(SizeField(entry), 70000u);
  EXPECT_EQ(entry[21], 0x20);
  EXPECT_STREQ(reinterpret_cast<const char*>(entry + 30), "Data.Txt");
  EXPECT_EQ(entry[dos::kFindEntrySize], 0xAB);
  EXPECT_FALSE(dos::FindFirstFile(Path("SUB").c_str(), 0x20));
  EXPECT_TRUE(dos::FindFirstFile(Path("SUB").c_str(), 0x10));
  EXPECT_FALSE(dos::FindFirstFile(Path("NONE.TXT").c_str(), 0x20));
}

// The probe is a plain function, so the test talks to it through these two variables.
std::uint64_t probedBytes = 0;
std::string probedPath;

std::uint64_t Probe(const std::string& hostPath) {
  probedPath = hostPath;
  return probedBytes;
}

TEST_F(DiskServices, FreeSpaceIsExactAndNeverPassesThirtyTwoBits) {
  dos::SetFreeBytesProbe(Probe);
  struct Case {
    std::uint64_t hostBytes;
    std::uint32_t product;
  } cases[] = {{0, 0}, {1, 1}, {123457, 123457}, {0xFFFFFFFFull, 0xFFFFFFFFu},
               {0x100000000ull, 0xFFFFFFFFu}, {1ull << 40, 0xFFFFFFFFu}};
  // 123457 is no multiple of a 512-byte sector, so rounding would show. 0x100000000 needs 33 bits
  // and must stop at 0xFFFFFFFF instead of wrapping to 0.
  for (const Case& c : cases) {
    probedBytes = c.hostBytes;
    dos::DiskFreeSpace space{};
    ASSERT_TRUE(dos::GetDiskFreeSpace(nullptr, space));
    EXPECT_EQ(space.sectorsPerCluster * space.bytesPerSector * space.availableClusters, c.product)
        << c.hostBytes;
  }
  dos::DiskFreeSpace space{};
  dos::GetDiskFreeSpace(nullptr, space);
  EXPECT_EQ(probedPath, ".");  // the default drive is the current directory's
  dos::GetDiskFreeSpace(Path("SUB/NEW.TXT").c_str(), space);
  // The existing SUB takes its real spelling, while the new file keeps the name given.
  EXPECT_EQ(probedPath, (dir_ / "Sub" / "NEW.TXT").string());
}

TEST_F(DiskServices, HostFreeSpaceIsMeasured) {
  dos::DiskFreeSpace space{};
  ASSERT_TRUE(dos::GetDiskFreeSpace(nullptr, space));
  EXPECT_GT(space.availableClusters, 0u);
}

TEST_F(DiskServices, SameFileFollowsCaseAndLinks) {
  // A second name for the same file, which comparing the paths alone would not reveal.
  fs::create_hard_link(dir_ / "Data.Txt", dir_ / "other.txt");
  std::ofstream(dir_ / "copy.txt") << "d";
  EXPECT_TRUE(dos::SameFile(Path("DATA.TXT").c_str(), Path("data.txt").c_str()));
  EXPECT_TRUE(dos::SameFile(Path("OTHER.TXT").c_str(), Path("Data.Txt").c_str()));
  EXPECT_TRUE(dos::SameFile(Path("SUB/../DATA.TXT").c_str(), Path("Data.Txt").c_str()));
  EXPECT_FALSE(dos::SameFile(Path("COPY.TXT").c_str(), Path("DATA.TXT").c_str()));
  // A name without a file is not the same file even as itself.
  EXPECT_FALSE(dos::SameFile(Path("NONE.TXT").c_str(), Path("NONE.TXT").c_str()));
}

}  // namespace
