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

std::size_t read_fixed(std::size_t n) {
  char* const record = inrec;
  const std::size_t stored = tex.read(record, n);
  // Through a pointer of its own, so that the loop need not reload inrec
  // after every byte it stores.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(record);
  for (std::size_t i = 0; i < stored; ++i) bytes[i] = shown(bytes[i]);
  return stored;
}

std::size_t read_line(std::size_t n) {
  char* const record = inrec;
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

std::size_t my_fgets(int n) {
  const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
  make_room_for(limit);
  tex_offset = tex.tell();
  const bool lineEnds = type == kTypeLongRecords || type == kTypeCutHeader;
  const std::size_t stored = lineEnds ? read_line(limit) : read_fixed(limit);
  inrec[stored] = '\0';
  nowptr = inrec;
  return stored;
}
