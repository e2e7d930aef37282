// The preparation settings of ZIVO: what the command line, the Define screens
// and the layout editors fill in and the conversions read, with the input
// and output files they work on.
#pragma once

#include "dos/stream.h"

#include <cstdint>
#include <string>

// The input types, as `type` holds them.
constexpr std::int16_t kTypeNone = 0;
constexpr std::int16_t kTypeDelimited = 1;   // "ASCII delimited"
constexpr std::int16_t kTypeLongRecords = 2; // "Long records"
constexpr std::int16_t kTypeNoReturns = 3;   // "No returns"
constexpr std::int16_t kTypeDbf = 4;         // "DBF format"
constexpr std::int16_t kTypeCutHeader = 5;   // "Cut off header"

constexpr int kSubrecWidthsMax = 50;

extern std::int16_t type;
extern char delimiter;
extern std::int16_t keep_quotes;  // 1: double quotes are ordinary text
extern std::int16_t no_return_width;
extern std::int16_t subrec_width[kSubrecWidthsMax];
extern std::int16_t max_lines;  // valid entries of subrec_width
extern std::int64_t cutplace;  // 64 bits: inputs outgrow 2 GiB

// keep_quotes, no_return_width and max_lines 0, the delimiter ',': as every
// run starts and every Input command starts again.  The type, the
// sub-record widths and the cut point are not touched.
void reset_preparation_settings();

// Names are kept whole: the host's paths outgrow DOS's 63 characters.
extern std::string infile;
extern std::string outfile;
extern dos::Stream tex;  // the input, open from the moment it is chosen
extern dos::Stream out;  // the output, open only inside a conversion
