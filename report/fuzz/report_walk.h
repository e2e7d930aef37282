// What the report library's fuzz targets share: a private Windows directory
// with its TABULON.INI, and a host's walk through a report by the exports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qlxfile_fuzz {

// Once per process: the scratch directory is the Windows directory, where
// TABULON.INI holds `profile`.
void PrepareRuns(std::string_view profile);

// One input, in the scratch directory, which holds TABULON.INI alone before
// it, with the library's work-file names starting again as at its load:
// the host settings, with `keptIndex` the length of FILE0001.PGX (two
// bytes) and that file, then the report file.  The report is opened, the
// rules set, every line of the first pages read, a search made forward and
// one backward (each held against the pages' lines), the index rebuilt and
// the report closed.
void RunInput(const std::uint8_t* data, std::size_t size, bool keptIndex);

}  // namespace qlxfile_fuzz
