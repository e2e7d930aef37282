#include "prteds_reader.h"

#include "massage_settings.h"

#include <memory>

namespace {

std::unique_ptr<char[]> recordStore = std::make_unique<char[]>(kRecordMax + 1);
std::size_t recordCapacity = kRecordMax;

void make_room_for(std::size_t n) {
  if (n <= recordCapacity) return;
  recordStore = std::make_unique<char[]>(n + 1);
  recordCapacity = n;
  inrec = nowptr = recordStore.get();
}

// Control bytes would break the report's lines; they show as a middle dot.
constexpr unsigned char kControlShown = 0xFA;
inline unsigned char shown(unsigned char byte) { return byte < 32 ? kControlShown : byte; }

// Copies the bytes with every control byte as the middle dot.  In runs of a
// fixed length, which the compiler turns into a few vector operations: this
// runs over every byte of a No returns input.  The last run ends with the
// last byte, over bytes already copied where it must: copying them again
// gives the same bytes, and no byte is left for a loop of its own.
constexpr std::size_t kRun = 16;

inline void copy_run(unsigned char* __restrict to, const unsigned char* __restrict from) {
  for (std::size_t j = 0; j < kRun; ++j) to[j] = shown(from[j]);
}

void copy_shown(unsigned char* __restrict to, const unsigned char* __restrict from, std::size_t count) {
  if (count < kRun) {
    for (std::size_t i = 0; i < count; ++i) to[i] = shown(from[i]);
    return;
  }
  std::size_t i = 0;
  for (; i + kRun <= count; i += kRun) copy_run(to + i, from + i);
  if (i < count) copy_run(to + count - kRun, from + count - kRun);
}

// Straight from the stream's buffer into the record.
std::size_t read_fixed(char* into, std::size_t n) {
  auto* const record = reinterpret_cast<unsigned char*>(into);
  std::size_t stored = 0;
  while (stored < n) {
    const std::string_view ahead = tex.buffered();
    if (ahead.empty()) break;
    const std::size_t take = ahead.size() < n - stored ? ahead.size() : n - stored;
    copy_shown(record + stored, reinterpret_cast<const unsigned char*>(ahead.data()), take);
    tex.skip(take);
    stored += take;
  }
  return stored;
}

std::size_t read_line(char* record, std::size_t n) {
  std::size_t stored = 0;
  while (stored < n) {
    const int byte = tex.getc();
    if (byte == dos::Stream::kEof) break;
    if (byte == '\r') {
      const int following = tex.getc();
      if (following == '\n') break;
      tex.ungetc(following);
    }
    record[stored++] = static_cast<char>(shown(static_cast<unsigned char>(byte)));
  }
  return stored;
}

}  // namespace

char* inrec = recordStore.get();
char* nowptr = recordStore.get();
std::int64_t tex_offset = 0;

std::size_t read_record(char* into, int n) {
  const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
  tex_offset = tex.tell();
  const bool lineEnds = type == kTypeLongRecords || type == kTypeCutHeader;
  return lineEnds ? read_line(into, limit) : read_fixed(into, limit);
}

std::size_t my_fgets(int n) {
  make_room_for(n > 0 ? static_cast<std::size_t>(n) : 0);
  const std::size_t stored = read_record(inrec, n);
  inrec[stored] = '\0';
  nowptr = inrec;
  return stored;
}
