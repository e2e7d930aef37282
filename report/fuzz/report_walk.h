// What the report library's fuzz targets share: a private Windows directory
// with its TABULON.INI, and a host's walk through a report by the exports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_scratch.h"

namespace qlxfile_fuzz {

// Once per process: the scratch directory is the Windows directory, where
// TABULON.INI holds `profile`.
void PrepareRuns(std::string_view profile);

// Before each input: the scratch directory holds TABULON.INI alone, and the
// library's work-file names start again as at its load.
void StartInput();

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

// Opens the report file `name`, sets the rules, reads every line of the
// first pages, searches forward and backward (each search held against the
// pages' lines), rebuilds the index, closes.
void WalkReport(const char* name, const HostSettings& settings);

}  // namespace qlxfile_fuzz
