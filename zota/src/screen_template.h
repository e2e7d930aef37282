// The report header that is printed once the work file exists, and the two
// routines that fill its fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pattern.h"

namespace zota {

// Columns count from 0; the wide lines are 78 columns and their CR LF.
constexpr std::size_t kFieldColumn = 13;
constexpr std::size_t kWideLineWidth = 78;
constexpr std::size_t kWideLineStride = kWideLineWidth + 2;
constexpr std::size_t kPathFieldWidth = 65;  // columns 13 to 77
constexpr std::size_t kLengthLastColumn = 9;

// Where each line with a field begins in ScreenTemplate.
constexpr std::size_t kSourceLine = 166;
constexpr std::size_t kTargetLine = kSourceLine + kWideLineStride;
constexpr std::size_t kSearchLine = 328;
constexpr std::size_t kReplaceLine = 490;
constexpr std::size_t kTemplateLength = 695;  // up to its "$"

// Lines 1 to 15, ended by "$": line 15 stops after "size: " for the figures
// that Pass 1 adds.
extern std::array<char, kTemplateLength + 1> ScreenTemplate;

// Writes `string` from column 13 of the line at `lineStart` and its marker row
// below it; a rendering wider than the line is cut at column 77.
void RenderPattern(const PatternText& string, const std::array<std::uint8_t, kMaxItems>& mask,
                   std::size_t lineStart);

// Writes `value` in decimal leftwards from `lastColumn`, over blanks.
void FormatDecimal(std::uint32_t value, char* lastColumn);

}  // namespace zota
