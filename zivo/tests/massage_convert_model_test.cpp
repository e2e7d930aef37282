// The conversions against a plain model of their rules, written byte by byte
// as the rules read, on inputs made to fall across every edge that a fast
// reader or writer keeps: the input's and the output's buffers (inputs of
// twice a buffer and more), the 1023-byte pieces of a long line, and the
// blocks in which a line's delimiters and quotes are found.
#include "massage_convert.h"
#include "massage_settings.h"
#include "screenkit/headless.h"
#include "zivo_headless_screen.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using zivo_test::read_file;
using zivo_test::write_file;

const std::string kEnd = "\x1A";
// An input that the input's buffer takes in three goes, at places of its own.
const std::size_t kAcrossBuffers = 2 * dos::Stream::kBufferSize + 12345;

// --- the model ---------------------------------------------------------------

// The lines as the run-time library's fgets with 1024 bytes of room gives
// them: up to and with a line feed, or 1023 bytes.  A piece that the end of
// the file cuts short is not converted.
std::vector<std::string> pieces(const std::string& input) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < input.size()) {
    const std::size_t lf = input.find('\n', at);
    std::size_t length = lf == std::string::npos ? input.size() - at : lf - at + 1;
    if (length > 1023) length = 1023;
    if (input[at + length - 1] != '\n' && length < 1023) break;
    lines.push_back(input.substr(at, length));
    at += length;
  }
  return lines;
}

// The text ends at its first zero; the first CR, or else the last character,
// becomes the delimiter.
std::string prepared(std::string line, char delimiter) {
  line = line.substr(0, std::strlen(line.c_str()));
  if (line.empty()) return line;
  const std::size_t cr = line.find('\r');
  if (cr != std::string::npos) return line.substr(0, cr) + delimiter;
  line.back() = delimiter;
  return line;
}

// The fields' texts, each cut to 98 characters, by the rules of the scan.
std::vector<std::string> fields(const std::string& text, char delimiter, bool keepQuotes) {
  std::vector<std::string> found;
  std::size_t position = 0;
  const auto cut = [](std::string field) { return field.substr(0, 98); };
  while (position < text.size()) {
    const std::size_t d = text.find(delimiter, position);
    const std::size_t q = keepQuotes ? std::string::npos : text.find('"', position);
    if (d == std::string::npos && q == std::string::npos) break;
    if (q != std::string::npos && (d == std::string::npos || q < d)) {
      const std::size_t closing = text.find('"', q + 1);
      if (closing == std::string::npos) {
        found.push_back(cut(text.substr(q + 1, text.size() - 1 - (q + 1))));
        break;
      }
      found.push_back(cut(text.substr(q + 1, closing - q - 1)));
      const std::size_t after = text.find(delimiter, closing + 1);
      if (after == std::string::npos) break;
      position = after + 1;
    } else {
      found.push_back(cut(text.substr(position, d - position)));
      position = d + 1;
    }
  }
  return found;
}

std::string model_delimited(const std::string& input, char delimiter, bool keepQuotes) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::size_t> widths;
  for (const std::string& line : pieces(input)) {
    records.push_back(fields(prepared(line, delimiter), delimiter, keepQuotes));
    const auto& record = records.back();
    if (widths.size() < record.size()) widths.resize(record.size(), 0);
    for (std::size_t k = 0; k < record.size(); ++k) widths[k] = std::max(widths[k], record[k].size());
  }
  std::string out;
  for (const auto& record : records) {
    std::size_t running = 0;
    for (std::size_t k = 0; k < record.size(); ++k) {
      running += widths[k] + 1;
      if (running >= 256) {
        out += "\r\n";
        running = widths[k] + 1;
      }
      out += record[k] + std::string(widths[k] + 1 - record[k].size(), ' ');
    }
    out += "\r\n";
  }
  return out + kEnd;
}

std::string model_no_returns(const std::string& input, std::size_t width) {
  std::string out;
  for (std::size_t at = 0; at + width <= input.size(); at += width) {
    for (std::size_t i = 0; i < width; ++i) {
      const unsigned char c = static_cast<unsigned char>(input[at + i]);
      out += c < 32 ? '\xFA' : static_cast<char>(c);
    }
    out += "\r\n";
  }
  return out + kEnd;
}

std::string model_dbase(const std::string& records, const std::vector<int>& lengths, std::size_t width) {
  std::string out;
  for (std::size_t at = 0; at + width <= records.size(); at += width) {
    out += records[at];
    std::size_t field = at + 1;
    int running = 1;
    for (int length : lengths) {
      running += length;
      if (running >= 256) {
        out += "\r\n";
        running = length;
      }
      out += records.substr(field, static_cast<std::size_t>(length));
      field += static_cast<std::size_t>(length);
    }
    out += "\r\n";
  }
  return out + kEnd;
}

// --- running a conversion ----------------------------------------------------

// Where two long outputs part, and a few bytes of each from there: a whole
// output of several hundred kilobytes would bury the fault.
std::string first_difference(const std::string& got, const std::string& expected) {
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  const auto around = [at](const std::string& text) { return testing::PrintToString(text.substr(at, 24)); };
  return "outputs of " + std::to_string(got.size()) + " and " + std::to_string(expected.size()) +
         " bytes part at byte " + std::to_string(at) + ": " + around(got) + " instead of " + around(expected);
}

void expect_same_output(const std::string& got, const std::string& expected, const std::string& what) {
  if (got != expected) ADD_FAILURE() << what << ": " << first_difference(got, expected);
}

std::string convert(const std::string& input, std::int16_t inputType, int (*conversion)()) {
  write_file("model_in.bin", input);
  type = inputType;
  infile = "model_in.bin";
  outfile = "model_out.prn";
  screenkit::headless::clear_queue();
  EXPECT_TRUE(tex.open(infile, "rb"));
  EXPECT_EQ(conversion(), 1);
  tex.close();
  return read_file("model_out.prn");
}

// Bytes that matter to the scan, and some that do not, at random.
std::string random_bytes(std::mt19937& random, std::size_t count, const std::string& alphabet) {
  std::string bytes(count, ' ');
  for (char& c : bytes) c = alphabet[random() % alphabet.size()];
  return bytes;
}

// Lines of many lengths, around the 16- and 64-byte blocks and the 1023-byte
// pieces, with delimiters, quotes, CRs and zeros among their bytes, until
// the input is `size` bytes long.
std::string delimited_input(std::mt19937& random, std::size_t size) {
  static const std::size_t kLengths[] = {0, 1, 7, 8, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128,
                                         255, 256, 1021, 1022, 1023, 1024, 1025, 2047, 3000};
  const std::string alphabet = std::string("abcdefgh,,,;\"\" \t\r", 17) + std::string(1, '\0') + "\xE9\xFA";
  std::string input;
  while (input.size() < size) {
    const std::size_t length = random() % 3 ? kLengths[random() % std::size(kLengths)] : random() % 90;
    input += random_bytes(random, length, random() % 4 ? "abcd,,\"  xyz" : alphabet);
    input += random() % 5 ? "\r\n" : "\n";
  }
  return input;
}

}  // namespace

TEST(ConversionsAgreeWithTheModel, Delimited) {
  struct Case {
    const char* name;
    char delimiter;
    std::int16_t keepQuotes;
  } cases[] = {
      {"comma, quotes removed", ',', 0},
      {"comma, quotes kept", ',', 1},
      {"semicolon", ';', 0},
      {"the quote itself as delimiter", '"', 0},
      {"the CR as delimiter", '\r', 0},
      {"the zero byte as delimiter", '\0', 0},
  };
  std::mt19937 random(1991);
  for (const Case& c : cases) {
    for (const std::size_t size : {std::size_t{3000}, kAcrossBuffers}) {
      const std::string input = delimited_input(random, size);
      delimiter = c.delimiter;
      keep_quotes = c.keepQuotes;
      expect_same_output(convert(input, kTypeDelimited, go_delim), model_delimited(input, c.delimiter, c.keepQuotes == 1),
                         std::string(c.name) + ", " + std::to_string(size) + " bytes");
    }
  }
}

TEST(ConversionsAgreeWithTheModel, NoReturns) {
  std::mt19937 random(1994);
  const std::string alphabet = std::string("abc \r\n\t\x1F\x1A\xFA", 10) + std::string(1, '\0');
  for (const int width : {1, 7, 16, 31, 32, 33, 100, 255, 256}) {
    const std::string input = random_bytes(random, kAcrossBuffers + random() % 1000, alphabet);
    no_return_width = static_cast<std::int16_t>(width);
    expect_same_output(convert(input, kTypeNoReturns, go_no_returns),
                       model_no_returns(input, static_cast<std::size_t>(width)), "record length " + std::to_string(width));
  }
}

TEST(ConversionsAgreeWithTheModel, Dbase) {
  struct Case {
    const char* name;
    std::vector<int> lengths;
  } cases[] = {
      {"short fields", {3, 5, 1}},
      {"fields that fill a line to 255", {100, 100, 54}},
      {"fields that reach 256", {100, 100, 55, 10}},
      {"empty fields among long ones", {0, 254, 0, 254, 1, 0}},
      {"one wide record", {254, 254, 254, 254}},
  };
  std::mt19937 random(1983);
  for (const Case& c : cases) {
    int width = 1;
    for (int length : c.lengths) width += length;
    std::string header(32, '\0');
    const int headerLength = 33 + 32 * static_cast<int>(c.lengths.size());
    header[0] = 0x03;
    header[8] = static_cast<char>(headerLength & 0xFF);
    header[9] = static_cast<char>(headerLength >> 8);
    header[10] = static_cast<char>(width & 0xFF);
    header[11] = static_cast<char>(width >> 8);
    for (int length : c.lengths) {
      std::string descriptor(32, '\0');
      descriptor[16] = static_cast<char>(length);
      header += descriptor;
    }
    header += '\x0D';
    // Records across the input's buffer, and a record cut short at the end.
    const std::string records = random_bytes(random, kAcrossBuffers + random() % 1000, " *ab\r\n\x1A");
    expect_same_output(convert(header + records, kTypeDbf, go_dbf),
                       model_dbase(records, c.lengths, static_cast<std::size_t>(width)), c.name);
  }
}
