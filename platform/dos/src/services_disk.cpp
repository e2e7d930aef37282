// The directory search (1Ah, 4Eh), the free space of a drive (36h) and the
// host's test of whether two names reach one file.
#include <cstring>
#include <ctime>

#include "dos/host_names.h"
#include "dos/services.h"
#include "host_status.h"

namespace dos {
namespace {

// Byte positions inside the caller's search entry. The 13-byte name field holds 12 characters and
// a terminating zero.
constexpr std::size_t kAttributeOffset = 21;
constexpr std::size_t kTimeOffset = 22;
constexpr std::size_t kDateOffset = 24;
constexpr std::size_t kNameOffset = 30;
constexpr std::size_t kNameField = 13;

unsigned char* diskTransferArea = nullptr;
FreeBytesProbe freeBytesProbe = nullptr;

// Stores the low byte first whatever the host's byte order, and needs no aligned address: 0x1234
// becomes 34 12.
void PutWord(unsigned char* at, std::uint16_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void PutDoubleWord(unsigned char* at, std::uint32_t value) {
  PutWord(at, static_cast<std::uint16_t>(value));
  PutWord(at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The DOS packed time and date of a host modification time.
void PutTimestamp(unsigned char* entry, std::time_t modified) {
  std::tm local{};
  ::localtime_r(&modified, &local);
  // The date field counts years from 1980, so an earlier year is raised to 1980 to keep the
  // difference from going negative; month and day stay.
  const int year = local.tm_year + 1900 < 1980 ? 1980 : local.tm_year + 1900;
  // Seconds are halved to fit five bits: 13:45:30 packs as 13 << 11 | 45 << 5 | 15, which is
  // 0x6DAF.
  PutWord(entry + kTimeOffset, static_cast<std::uint16_t>(
                                   (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)));
  PutWord(entry + kDateOffset, static_cast<std::uint16_t>(
                                   ((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday));
}

void PutName(unsigned char* entry, const std::string& path) {
  const std::string base = EntryName(path);
  std::memset(entry + kNameOffset, 0, kNameField);
  // At most 12 bytes are copied into the zeroed field, so the name stays terminated; a longer host
  // name loses its tail, extension included.
  std::memcpy(entry + kNameOffset, base.data(), base.size() < kNameField ? base.size() : kNameField - 1);
}

}  // namespace

// Only the pointer is kept: the area must stay valid for later searches, each of which may write
// kFindEntrySize bytes there.
void SetDiskTransferAddress(void* area) { diskTransferArea = static_cast<unsigned char*>(area); }

bool FindFirstFile(const char* name, std::uint16_t attributes) {
  const std::string path = HostPath(name);
  struct stat info;
  // Every check comes before the first store, so a failed search leaves the transfer area as it
  // was.
  if (!diskTransferArea || ::stat(path.c_str(), &info) != 0) return false;
  const bool isDirectory = S_ISDIR(info.st_mode);
  if (isDirectory && (attributes & kAttributeDirectory) == 0) return false;
  unsigned char* entry = diskTransferArea;
  std::memset(entry, 0, kFindEntrySize);
  entry[kAttributeOffset] = static_cast<std::uint8_t>(AttributesOf(info));
  PutTimestamp(entry, info.st_mtime);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  // A size beyond 32 bits is capped, since plain truncation would show a 5 GiB file as 1 GiB.
  PutDoubleWord(entry + kFindSizeOffset,
                isDirectory ? 0 : size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(size));
  PutName(entry, path);
  return true;
}

bool GetDiskFreeSpace(const char* pathOnDrive, DiskFreeSpace& space) {
  const std::string path = pathOnDrive ? HostPath(pathOnDrive) : std::string(".");
  // A probe, once set, replaces the host's figure entirely; a null path asks about the current
  // directory.
  const std::uint64_t freeBytes = freeBytesProbe ? freeBytesProbe(path) : FreeBytesOf(path);
  // Clusters of one byte keep the figure exact up to the 32-bit limit.
  space.sectorsPerCluster = 1;
  space.bytesPerSector = 1;
  space.availableClusters =
      freeBytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(freeBytes);
  return true;
}

void SetFreeBytesProbe(FreeBytesProbe probe) { freeBytesProbe = probe; }

// Both names must exist. stat follows symbolic links, so a link and its target count as one file.
bool SameFile(const char* nameA, const char* nameB) {
  struct stat a, b;
  if (::stat(HostPath(nameA).c_str(), &a) != 0 || ::stat(HostPath(nameB).c_str(), &b) != 0)
    return false;
  return SameFileStatus(a, b);
}

}  // namespace dos
