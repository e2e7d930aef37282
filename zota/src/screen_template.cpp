/*
 * Composes the report header as one string and lets its fields be overwritten in place.
 * ComposeTemplate lays out the lines and checks them against the offsets that the callers use to
 * find the fields. RenderPattern and FormatDecimal then write over the blanks without moving
 * anything.
 */
#include "screen_template.h"

namespace zota {
namespace {

constexpr const char* kTitle = "ZOTA -- Tabulon String Replacement Program";
constexpr const char* kVersion = "Version 2.02";

struct TemplateText {
  std::array<char, kTemplateLength + 1> text{};
  std::size_t at = 0;

  constexpr void Put(const char* s) {
    while (*s) text[at++] = *s++;
  }
  constexpr void Blanks(std::size_t count) {
    while (count--) text[at++] = ' ';
  }
  constexpr void Separator() {
    Blanks(1);
    for (int i = 0; i < 78; ++i) text[at++] = '-';
  }
  constexpr void EndLine() { Put("\r\n"); }
  constexpr void WideLine(const char* s) {
    const std::size_t start = at;
    Put(s);
    // The text must not pass 78 columns, or this unsigned difference wraps. "    Source:" takes
    // 11, so 67 blanks follow.
    Blanks(kWideLineWidth - (at - start));
    EndLine();
  }
};

constexpr std::array<char, kTemplateLength + 1> ComposeTemplate() {
  TemplateText t;
  t.EndLine();
  t.EndLine();
  t.Blanks(19), t.Put(kTitle), t.EndLine();
  t.Blanks(4), t.Put(kVersion), t.EndLine();
  t.Separator(), t.EndLine();
  // Two empty lines, the title, the version and the separator take 4 + 63 + 18 + 81 = 166 bytes. A
  // title of another length stops here instead of shifting every field.
  if (t.at != kSourceLine) throw "source line misplaced";
  t.WideLine("    Source:");
  t.WideLine("    Target:");
  t.EndLine();
  if (t.at != kSearchLine) throw "search line misplaced";
  t.WideLine("    Search:");
  t.WideLine("          :");
  t.EndLine();
  if (t.at != kReplaceLine) throw "replace line misplaced";
  t.WideLine("   Replace:");
  t.WideLine("          :");
  t.EndLine();
  t.Put("    Pass 1:  Calculating target file size: ");
  if (t.at != kTemplateLength) throw "template length wrong";
  t.Put("$");
  return t.text;
}

// The control characters, and "$", which would end a string for service 09h.
bool ShownAsCode(std::uint8_t byte) {
  switch (byte) {
    case 7: case 8: case 9: case 10: case 12: case 13: case 27: case 36: return true;
    default: return false;
  }
}

}  // namespace

std::array<char, kTemplateLength + 1> ScreenTemplate = ComposeTemplate();

void RenderPattern(const PatternText& string, const std::array<std::uint8_t, kMaxItems>& mask,
                   std::size_t lineStart) {
  char* line = ScreenTemplate.data() + lineStart;
  char* markers = line + kWideLineStride;
  std::size_t column = kFieldColumn;
  auto put = [&](char shown, char marker) {
    // The cut falls on single characters: of 32 codes such as <13>, 16 fill 64 of the 65 columns
    // and the next shows only its "<".
    if (column >= kWideLineWidth) return;
    line[column] = shown;
    markers[column] = marker;
    ++column;
  };
  for (std::uint8_t i = 0; i < string.length; ++i) {
    const std::uint8_t byte = string.bytes[i];
    if (mask[i] != kLiteral) {
      // In the marker row "^" stands under the start of an item and "." under the rest, which
      // tells a wildcard from a typed "<".
      put('<', '^'), put(static_cast<char>(mask[i]), '.'), put('>', '.');
    } else if (ShownAsCode(byte)) {
      // Two digits are enough, as the highest byte shown as a code is 36; 7 comes out as <07>.
      put('<', '^'), put(static_cast<char>('0' + byte / 10), '.');
      put(static_cast<char>('0' + byte % 10), '.'), put('>', '.');
    } else {
      put(static_cast<char>(byte), '^');
    }
  }
}

void FormatDecimal(std::uint32_t value, char* lastColumn) {
  // The test comes last so that zero still prints one digit. The largest values take ten digits,
  // which fill columns 0 to 9 when the last column is 9.
  do {
    *lastColumn-- = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
}

}  // namespace zota
