/*
 * Converts text between the PC's one-byte character set and UTF-8, and gives an ASCII fallback for
 * each byte. Both directions share one table for the upper half: going out, a byte indexes it and
 * the code point is encoded; coming in, a character is decoded and the table is searched for it.
 * The tables are constant and no state is kept, so calls may come in any order. Control codes do
 * not survive a round trip, since they go out as glyphs and those glyphs are not looked up on the
 * way back.
 */
#include "screenkit/cp437.h"

namespace screenkit {

namespace {

// The PC's glyphs for the control codes 0-31 and 127, then the upper half.
constexpr char32_t kLow[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Indexed by the byte less 128; the reverse search relies on the same order.
constexpr char32_t kHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The nearest ASCII character of each glyph, for a terminal that shows no
// more than ASCII: letters without their accents, box drawing as + - and |,
// shades and blocks as #.
constexpr char kLowAscii[] = " oov+++.#o#oodd*><|!PS_|^v><L-^v";
constexpr char kHighAscii[] =
    "CueaaaaceeeiiiAAEeEooouuyOUcLYPfaiounNao?--//!<>###|++++++|+++++++++-++++++++-+++++++++++++#####"
    "asGpSsutFOOd8fen=+><||/~o..vn2# ";
// 32 and 128 characters plus the terminator: a dropped or added character would shift every later
// fallback.
static_assert(sizeof kLowAscii == 33 && sizeof kHighAscii == 129);

// Handles at most three bytes, enough because every table entry lies below 0x10000. Byte 0xC4
// gives 0x2500, written as E2 94 80.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

char32_t Cp437ToUnicode(unsigned char c) {
  if (c < 32) return kLow[c];
  if (c == 127) return 0x2302;
  if (c < 128) return c;
  return kHigh[c - 128];
}

char Cp437ToAscii(unsigned char c) {
  if (c < 32) return kLowAscii[c];
  if (c == 127) return '^';
  if (c < 128) return static_cast<char>(c);
  return kHighAscii[c - 128];
}

// Returns 0 for no match, which covers control codes, 127 and the glyphs of the low table.
unsigned char UnicodeToCp437(char32_t u) {
  if (u >= 32 && u < 127) return static_cast<unsigned char>(u);
  for (int c = 128; c < 256; ++c)
    if (kHigh[c - 128] == u) return static_cast<unsigned char>(c);
  return 0;
}

namespace {

// The character that starts at text[at], with its length in bytes; 0 bytes
// when no well-formed UTF-8 character starts there (overlong forms and
// surrogates included).
char32_t DecodeUtf8(const std::string& text, std::size_t at, std::size_t* bytes) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  char32_t u, least;
  if (lead < 0x80) {
    *bytes = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, u = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, u = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, u = lead & 0x07, least = 0x10000;
  } else {
    *bytes = 0;
    return 0;
  }
  *bytes = 0;
  // Checked before the following bytes are read, so a character cut off at the end of the text
  // counts as malformed.
  if (at + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    u = (u << 6) | (byte(k) & 0x3F);
  }
  // `least` rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  *bytes = length;
  return u;
}

}  // namespace

std::string Utf8ToCp437(const std::string& text, char stand_in) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t bytes;
    const char32_t u = DecodeUtf8(text, at, &bytes);
    const unsigned char pc = bytes ? UnicodeToCp437(u) : 0;
    out += pc ? static_cast<char>(pc) : stand_in;
    at += bytes ? bytes : 1;
  }
  return out;
}

std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // The unsigned loop variable keeps bytes from 0x80 up from turning negative.
  for (unsigned char c : text) AppendUtf8(out, Cp437ToUnicode(c));
  return out;
}

}  // namespace screenkit
