#include "report_walk.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_scratch.h"
#include "page_index.h"
#include "qlxfile.h"

namespace qlxfile_fuzz {
namespace {

// The paging rules and the search, as a host sets them, taken from the
// front of an input.
struct HostSettings {
  std::uint16_t maxPageSize;
  std::uint16_t trapLine;
  std::uint16_t holePageLines;
  std::uint16_t leadCtrlChars;
  std::uint16_t pageHeaderLength;
  bool batchMode;
  bool headerTest;  // a page header test that knows lines starting "PAGE"
  bool matchCase;
  std::string searchText;

  static HostSettings From(fuzz_support::InputReader& input);
};

using fuzz_support::Require;

// Enough pages and lines to pass the index's block of 512 pages and the
// longest page a rule can make, few enough to keep each input quick.
constexpr std::uint32_t kPagesWalked = 600;
constexpr const char* kProfile = "TABULON.INI";
constexpr const char* kReport = "REPORT.TXT";
constexpr std::uint16_t kLinesRead = 300;
constexpr std::uint16_t kLineBufferSize = 257;
constexpr std::uint16_t kLongestHeader = 1100;
// The search reads lines of up to 1,024 bytes: so does its check.
constexpr std::uint16_t kSearchLineBufferSize = 1025;

std::uint16_t HeaderAtPageWord(const char* line) { return std::strncmp(line, "PAGE", 4) == 0; }

// The buffer that the exports' contract asks for, and not a byte more, so
// that a write beyond it is caught.
std::uint16_t LineBufferSize(const HostSettings& settings) {
  return settings.pageHeaderLength + 1 > kLineBufferSize ? settings.pageHeaderLength + 1 : kLineBufferSize;
}

void ReadPage(std::uint16_t handle, std::uint32_t page, std::vector<char>& line) {
  if (!QLXFILEGOTOPAGE(handle, page)) return;
  const std::uint16_t count = QLXFILEGETNOLINESINPAGE(handle, page);
  for (std::uint16_t number = 0; number < count && number < kLinesRead; ++number) {
    const std::uint16_t got = QLXFILEGETLINE(handle, line.data(), static_cast<std::uint16_t>(line.size()), number);
    Require(got <= 2);
    if (got == 0) break;
    Require(std::memchr(line.data(), '\0', line.size()) != nullptr);
  }
}

// Whether the line holds the text by the search's rules: only the letters
// A to Z fold, unless case counts.
bool LineHolds(std::string_view line, std::string_view text, bool matchCase) {
  auto fold = [matchCase](char c) { return !matchCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t at = 0; at + text.size() <= line.size(); ++at) {
    std::size_t k = 0;
    while (k < text.size() && fold(line[at + k]) == fold(text[k])) ++k;
    if (k == text.size()) return true;
  }
  return false;
}

// Whether a line of the page, read as the host reads it, holds the text;
// nullopt when the page cannot be reached.
std::optional<bool> PageHolds(std::uint16_t handle, std::uint32_t page, std::string_view text, bool matchCase) {
  if (!QLXFILEGOTOPAGE(handle, page)) return std::nullopt;
  std::vector<char> line(kSearchLineBufferSize);
  const std::uint16_t count = QLXFILEGETNOLINESINPAGE(handle, page);
  for (std::uint16_t number = 0; number < count; ++number) {
    if (QLXFILEGETLINE(handle, line.data(), kSearchLineBufferSize, number) == 0) break;
    if (LineHolds(line.data(), text, matchCase)) return true;
  }
  return false;
}

// The search from `start` over the walked range finds the first page, in
// its direction, whose lines hold the text, and only that page.
void CheckSearch(std::uint16_t handle, const HostSettings& settings, std::uint32_t start, bool forward) {
  const char* text = settings.searchText.c_str();
  const auto textSize = static_cast<std::uint16_t>(settings.searchText.size() + 1);
  std::uint32_t found = 0;
  const bool wasFound = QLXFILEFINDPAGEWITHSTRING(handle, text, textSize, start, 0, settings.matchCase,
                                                  kPagesWalked, forward, &found);
  std::optional<std::uint32_t> expected;
  for (std::uint32_t step = 0; step <= kPagesWalked && !expected; ++step) {
    const std::uint32_t page = forward ? start + step : start - step;
    const std::optional<bool> holds = PageHolds(handle, page, text, settings.matchCase);
    if (!holds) break;
    if (*holds) expected = page;
    if (page == 0) break;
  }
  Require(wasFound == expected.has_value());
  if (wasFound) Require(found == *expected);
}

}  // namespace

void PrepareRuns(std::string_view profile) {
  const std::string& directory = fuzz_support::ScratchDirectory();
  ::setenv("WINDIR", directory.c_str(), 1);
  fuzz_support::WriteScratchFile(kProfile, profile);
}

namespace {

HostSettings HostSettings::From(fuzz_support::InputReader& input) {
  HostSettings settings{};
  settings.maxPageSize = input.Byte();
  settings.trapLine = input.Byte();
  const std::uint8_t hole = input.Byte();
  settings.holePageLines = hole == 0xFF ? 0xFFFF : hole;
  settings.leadCtrlChars = input.Byte() % 8;
  settings.pageHeaderLength = input.Word() % kLongestHeader;
  const std::uint8_t flags = input.Byte();
  settings.batchMode = flags & 1;
  settings.headerTest = flags & 2;
  settings.matchCase = flags & 4;
  settings.searchText = input.Until('\n');
  return settings;
}

void WalkReport(const char* name, const HostSettings& settings) {
  std::uint16_t handle = 0;
  if (!QLXFILEOPEN(&handle, name, 260)) return;
  QLXFILESETMAXPAGESIZE(handle, settings.maxPageSize);
  QLXFILESETTRAPLINE(handle, settings.trapLine);
  QLXFILESETHOLEPAGELINES(handle, settings.holePageLines);
  QLXFILESETLEADCTRLCHARS(handle, settings.leadCtrlChars);
  QLXFILESETPAGEHEADERLENGTH(handle, settings.pageHeaderLength);
  QLXFILESETBATCHMODE(handle, settings.batchMode);
  if (settings.headerTest) QLXFILESETTESTPAGEHEADERFUNCTION(handle, HeaderAtPageWord);

  std::vector<char> line(LineBufferSize(settings));
  for (std::uint32_t page = 1; page <= kPagesWalked; ++page) {
    if (!QLXFILEGOTOPAGE(handle, page)) break;
    ReadPage(handle, page, line);
  }
  // An estimate until the index is complete; going there completes it.
  ReadPage(handle, QLXFILEGETTOTALPAGES(handle), line);
  const std::uint32_t total = QLXFILEGETTOTALPAGES(handle);
  if (QLXFILEISINDEXALLBUILT(handle)) Require(QLXFILEGETINDEXBUILTSOFAR(handle) == total);

  CheckSearch(handle, settings, 1, true);
  CheckSearch(handle, settings, total, false);

  QLXFILEREBUILDINDEX(handle);
  ReadPage(handle, 2, line);
  QLXFILECLOSE(handle);
}

}  // namespace

void RunInput(const std::uint8_t* data, std::size_t size, bool keptIndex) {
  const fuzz_support::InScratchDirectory inScratch;
  fuzz_support::EmptyScratchDirectory(kProfile);
  qlxfile::PgxGlobals() = qlxfile::PgxStoreGlobals{};
  fuzz_support::InputReader input(data, size);
  const HostSettings settings = HostSettings::From(input);
  if (keptIndex) {
    const std::uint16_t indexLength = input.Word();
    fuzz_support::WriteScratchFile(qlxfile::kExistingPgxName, input.Take(indexLength));
  }
  fuzz_support::WriteScratchFile(kReport, input.Rest());
  WalkReport(kReport, settings);
}

}  // namespace qlxfile_fuzz
