// What the replacement makes of a file: the result, the occurrence count and
// the expected size in the report, the progress dots; across block
// boundaries too, and against a plain model of the matching rules.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "zota_runner.h"

namespace fs = std::filesystem;
using namespace zota_test;

namespace {

// What one run produced, read back from the target file and from the printed report. The figures
// start at -1, which no real count or size can equal, so a report lacking them fails the
// comparison instead of passing as 0.
struct Replaced {
  std::string result;
  long long count = -1;
  long long expectedSize = -1;
  std::size_t dots = 0;
  int exitCode = -1;
};

// Cuts out the `width` columns after the label and lets stoll skip the leading blanks. The width
// must match the printed field, or text that follows could be taken in. A missing label gives -1;
// a label followed by no number makes stoll throw.
long long NumberAfter(const std::string& output, const std::string& label, std::size_t width) {
  const std::size_t at = output.find(label);
  if (at == std::string::npos) return -1;
  return std::stoll(output.substr(at + label.size(), width));
}

// Runs the program once on `input` and gathers the result. The search and replacement are passed
// as typed, with their slash codes. It can be called repeatedly in one test, since the source is
// rewritten and the target removed at the start.
Replaced Replace(const fs::path& dir, const std::string& input, const std::string& search,
                 const std::string& replace) {
  WriteFile(dir / "in.bin", input);
  // Without this, a run that fails to write its target would be judged by the result of the
  // previous call.
  fs::remove(dir / "OUT.BIN");
  const Outcome run = RunProgram(dir, {search, replace, "in.bin", "out.bin"});
  Replaced replaced;
  replaced.exitCode = run.exitCode;
  replaced.result = ReadFile(dir / "OUT.BIN");
  replaced.count = NumberAfter(run.output, "Number of occurences in file:", 11);
  replaced.expectedSize = NumberAfter(run.output, "Calculating target file size: ", 10);
  const std::size_t pass2 = run.output.find("Building work file ");
  if (pass2 != std::string::npos) {
    // 19 is the length of "Building work file ", so the count starts at the first dot and ends at
    // the first other character.
    for (std::size_t at = pass2 + 19; at < run.output.size() && run.output[at] == '.'; ++at)
      ++replaced.dots;
  }
  EXPECT_FALSE(fs::exists(dir / "IN.TMP")) << "the work file is deleted after the copy";
  return replaced;
}

// Starts with an empty source, because Replace writes a file of its own, in.bin, for each run.
class Replacement : public ScratchWithSource {
 protected:
  Replacement() : ScratchWithSource("") {}
};

using Bytes = std::string;
// Takes the size explicitly: a string made from the pointer alone would end at the first zero
// byte, and several cases contain zero bytes. The size given must be the literal's length in
// bytes.
Bytes B(const char* bytes, std::size_t size) { return Bytes(bytes, size); }

// Two cases traced. "aaab" with "aab": the attempt at byte 0 fails on the third a, the one at byte
// 1 succeeds, so one a stays and the result is "aX". "12-34-5-" with "/n/n-": 12 and 34 each fill
// the two placeholders between "</" and ">", while "5-" has one digit too few and is copied
// unchanged.
TEST_F(Replacement, MatchingRules) {
  // Some literals are split after a hex escape, because a following hex digit would be read as
  // part of it: "\x19" "6" is the byte 25 and then the character 6.
  struct Case {
    const char* why;
    Bytes input;
    std::string search, replace;
    Bytes result;
    long long count;
  } cases[] = {
      {"no overlap", "AAA", "AA", "X", "XA", 1},
      {"step back after a partial match", "aaab", "aab", "X", "aX", 1},
      {"two placeholders", "12-", "/n/n-", "/?/?", "12", 1},
      {"one placeholder", "12-", "/n/n-", "/?", "1", 1},
      {"each occurrence its own bytes", "12-34-5-", "/n/n-", "</47/?/?>", "</12></34>5-", 2},
      {"wildcards beyond the placeholders", "a1b a2b", "a/nb", "X", "X X", 2},
      {"case counts", "Foo foo FOO", "foo", "x", "Foo x FOO", 1},
      {"letters are ASCII letters of either case", "a!1!\xE1!Z![!", "/a!", "#", "#1!\xE1!#[!", 2},
      {"non-blank", B("[ ][\0][\xFF][y]", 12), "[/c]", "#", B("[ ][\0][\xFF]#", 10), 1},
      {"any byte", B("<\0><\xFF>", 6), "</?>", "/?", B("\0\xFF", 2), 2},
      {"/255 is one byte", "\xFF\xFF", "/255", "y", "yy", 2},
      {"/256 is the byte 25 and a 6", "\x19" "6\x19" "5", "/256", "y", "y\x19" "5", 1},
      {"leading zeros", "BAB", "/0065", "/0066", "BBB", 1},
      {"quote and slash codes", "say \"a/b\"", "/34a/47b/34", "'ab'", "say 'ab'", 1},
      {"zero bytes", B("\0\0\0\0\0", 5), "/0/0", "/1", B("\1\1\0", 3), 2},
      {"deletion", "a\r\nb\r\n", "/13", "", "a\nb\n", 2},
      {"growth", "a\nb\n", "/10", "/13/10", "a\r\nb\r\n", 2},
      {"an unknown escape is 0 then the letter", B("x\0Yz x\0yz", 9), "x/yz", "Q", B("Q x\0yz", 6), 1},
      {"an escaped quote is a plain item", B("a\0\"b", 4), "a/\"b", "R", "R", 1},
      {"a partial match at the end stays", "abcab", "abc", "", "ab", 1},
      {"no occurrence", "hello", "xyz", "abc", "hello", 0},
  };
  for (const Case& c : cases) {
    const Replaced r = Replace(dir_, c.input, c.search, c.replace);
    EXPECT_EQ(r.exitCode, 0) << c.why;
    EXPECT_EQ(r.result, c.result) << c.why;
    EXPECT_EQ(r.count, c.count) << c.why;
    // The size announced in pass 1 must equal what pass 2 writes. For the deletion case that is 6
    // bytes less two occurrences of 1 byte, so 4.
    EXPECT_EQ(r.expectedSize, static_cast<long long>(c.result.size())) << c.why;
  }
}

TEST_F(Replacement, EmptySource) {
  const Replaced r = Replace(dir_, "", "a", "b");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.result, "");
  EXPECT_EQ(r.count, 0);
  EXPECT_EQ(r.expectedSize, 0);
  // The read that finds the end counts as well, so even an empty source gets a dot.
  EXPECT_EQ(r.dots, 1u);
}

TEST_F(Replacement, AcrossBlockBoundaries) {
  // The program's block size, on which the positions below depend. With another block size these
  // cases would still pass but no longer meet a boundary.
  const std::size_t block = 4096;
  // The filler x occurs in none of the search strings, so it can neither match nor begin a partial
  // match.
  auto fill = [](std::size_t count) { return std::string(count, 'x'); };
  // Traced for "aaab" behind 4094 fillers: the attempt at 4094 fails on byte 4096, in the next
  // block, and the occurrence starts at 4095, in the block already left. With 32 items, the first
  // attempt starts at 4065 and fails at 4096; the occurrence runs from 4066 to 4097, so 30 of its
  // bytes lie before the boundary.
  struct Case {
    const char* why;
    Bytes input;
    std::string search, replace;
    Bytes result;
  } cases[] = {
      {"an occurrence straddles the boundary", fill(block - 2) + "abcdyy", "abcd", "Z",
       fill(block - 2) + "Zyy"},
      {"a failed partial match began in the previous block", fill(block - 2) + "aaab", "aab", "Z",
       fill(block - 2) + "aZ"},
      {"the last byte completes it, 3 bytes shorter", fill(block - 3) + "abcd", "abcd", "Z",
       fill(block - 3) + "Z"},
      {"a shorter replacement with one byte after it", fill(block - 5) + "abcdefq", "abcdef", "Z",
       fill(block - 5) + "Zq"},
      {"a longer replacement over the boundary", fill(block - 1) + "ab" + fill(5), "ab",
       "0123456789", fill(block - 1) + "0123456789" + fill(5)},
      {"the boundary right after an occurrence", fill(block - 2) + "ab" + "ab", "ab", "",
       fill(block - 2)},
      {"a whole block of deletions between straddles", "x" + [] {
         // The leading x puts the pairs at odd offsets, so one pair lies across each block
         // boundary: a at 4095 and b at 4096, then again at 8191 and 8192. The 10000 bytes of
         // pairs cover the whole second block, which therefore adds nothing to the result.
         std::string pairs;
         for (int i = 0; i < 5000; ++i) pairs += "ab";
         return pairs;
       }() + "q", "ab", "", "xq"},
      {"32 items reach back into the carry", fill(block - 31) + std::string(31, 'a') + "a" + "b",
       std::string(31, 'a') + "b", "Z", fill(block - 31) + "aZ"},
  };
  for (const Case& c : cases) {
    const Replaced r = Replace(dir_, c.input, c.search, c.replace);
    EXPECT_EQ(r.exitCode, 0) << c.why;
    EXPECT_EQ(r.result.size(), c.result.size()) << c.why;
    EXPECT_EQ(r.result, c.result) << c.why;
    EXPECT_EQ(r.expectedSize, static_cast<long long>(c.result.size())) << c.why;
  }
}

TEST_F(Replacement, DotsFollowTheSourceSize) {
  // The dots are the number of reads divided by the dot step, rounded down, where the read that
  // finds the end is counted too. 262144 bytes are 64 blocks and the end: 65 reads at step 2 give
  // 32 dots. One byte more makes 66 reads and 33 dots.
  struct Case {
    std::size_t size;
    std::size_t dots;
  } cases[] = {
      {1, 2},                 // one block and the read that finds the end
      {131071, 33},           // 32 blocks and the end, one dot each
      {131072, 33},           // dot step 1 still: 32 blocks and the end
      {262144, 32},           // dot step 2: 65 reads
      {262145, 33},           // dot step 2: 64 blocks, one of a byte and the end
      {266240, 33},           // dot step 2: 65 blocks and the end
      {1048576, 32},          // dot step 8: 257 reads
      {1052672, 32},          // dot step 8: 258 reads, the last two without a dot
  };
  for (const Case& c : cases) {
    // The input holds no z, so nothing is replaced and the result must be as long as the source.
    const Replaced r = Replace(dir_, std::string(c.size, 'q'), "z", "y");
    EXPECT_EQ(r.dots, c.dots) << c.size;
    EXPECT_EQ(r.result.size(), c.size) << c.size;
  }
}

// Figures chosen to exceed 16 bits. 70000 occurrences growing by one byte turn 140000 into 210000.
// 32768 occurrences shrinking by two take 65536 from 98304 and leave 32768; held in 16 bits, that
// change would be 0.
TEST_F(Replacement, ExpectedSizeIsExactForManyOccurrences) {
  std::string pairs, triples;
  for (int i = 0; i < 70000; ++i) pairs += "ab";
  for (int i = 0; i < 32768; ++i) triples += "abc";
  const Replaced growing = Replace(dir_, pairs, "ab", "abc");
  EXPECT_EQ(growing.count, 70000);
  EXPECT_EQ(growing.expectedSize, 210000);
  EXPECT_EQ(growing.result.size(), 210000u);
  const Replaced shrinking = Replace(dir_, triples, "abc", "x");  // 65536 bytes fewer
  EXPECT_EQ(shrinking.count, 32768);
  EXPECT_EQ(shrinking.expectedSize, 32768);
  EXPECT_EQ(shrinking.result, std::string(32768, 'x'));
}

// The matching rules in their plainest form: every start position in turn,
// the leftmost occurrence wins, occurrences never overlap.
struct Item {
  char kind;  // 'Z' literal, or a wildcard class
  // Used for literals; wildcards carry a 0 here that Fits does not look at.
  unsigned char byte;
};

bool Fits(const Item& item, unsigned char byte) {
  switch (item.kind) {
    case 'N': return byte >= '0' && byte <= '9';
    // Setting bit 0x20 maps A-Z onto a-z and brings no other byte into that range: '[' becomes
    // '{', and 0xE1 stays above 'z'. One comparison thus covers both cases of the letters.
    case 'A': return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
    // Besides the blank, the bytes 0 and 255 count as blank. Control characters such as CR do
    // match.
    case 'C': return byte != ' ' && byte != 0 && byte != 0xFF;
    case '?': return true;
    default: return byte == item.byte;
  }
}

// Serves as the reference for the program's result and count. The search must not be empty: it
// would match everywhere without advancing `i`, and the loop would not end.
std::string Model(const std::string& input, const std::vector<Item>& search,
                  const std::vector<Item>& replace, long long& count) {
  std::string out;
  count = 0;
  std::size_t i = 0;
  while (i < input.size()) {
    // Checked before the bytes are compared, so that input[i + k] stays in range. It also leaves a
    // partial match at the end of the input unreplaced.
    bool found = i + search.size() <= input.size();
    for (std::size_t k = 0; found && k < search.size(); ++k)
      found = Fits(search[k], static_cast<unsigned char>(input[i + k]));
    if (!found) {
      // A failed attempt gives up a single byte, so that an occurrence starting inside the failed
      // partial match is still found.
      out += input[i++];
      continue;
    }
    // The bytes matched by wildcards, in the order of the search. Placeholders take them in turn
    // from the front; bytes left over are dropped.
    std::vector<char> captured;
    for (std::size_t k = 0; k < search.size(); ++k)
      if (search[k].kind != 'Z') captured.push_back(input[i + k]);
    std::size_t next = 0;
    // Any wildcard kind in the replacement acts as a placeholder. There must be no more of them
    // than wildcards in the search, or `next` would run past `captured`.
    for (const Item& item : replace) out += item.kind == 'Z' ? static_cast<char>(item.byte) : captured[next++];
    // Skipping the whole occurrence keeps matches from overlapping: "AAA" with "AA" continues at
    // byte 2 and copies the last A.
    i += search.size();
    ++count;
  }
  return out;
}

// Turns items into the form typed on the command line. The letters a to c stand for themselves;
// other literals become decimal codes, which lets zero bytes, CR and quotes pass through an
// argument. As no digit is ever written plainly, a code cannot run into the character after it.
std::string Typed(const std::vector<Item>& items) {
  std::string typed;
  for (const Item& item : items) {
    if (item.kind != 'Z') {
      typed += std::string("/") + (item.kind == 'A' ? 'a' : item.kind == 'C' ? 'c' : item.kind == 'N' ? 'n' : '?');
    } else if (item.byte >= 'a' && item.byte <= 'c') {
      typed += static_cast<char>(item.byte);
    } else {
      typed += "/" + std::to_string(item.byte);
    }
  }
  return typed;
}

// The items of a string as it is typed: "/?", "/a", "/c" and "/n" are
// wildcards, "/" and digits a code, any other character stands for itself.
std::vector<Item> Items(const std::string& typed) {
  std::vector<Item> items;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (typed[i] != '/') {
      items.push_back({'Z', static_cast<unsigned char>(typed[i])});
      continue;
    }
    const char decider = typed[++i];
    if (decider == '?' || decider == 'a' || decider == 'c' || decider == 'n') {
      // The shift turns the typed a, c or n into the kind letters A, C and N that Fits expects.
      items.push_back({decider == '?' ? '?' : static_cast<char>(decider - 'a' + 'A'), 0});
      continue;
    }
    unsigned code = 0;
    // Takes the whole run of digits, while the program ends a code before it exceeds 255: it reads
    // "/256" as the byte 25 and a 6. Codes given to this function should therefore lie within 0 to
    // 255.
    for (; i < typed.size() && std::isdigit(static_cast<unsigned char>(typed[i])); ++i)
      code = code * 10 + static_cast<unsigned>(typed[i] - '0');
    // The digit loop stops one place beyond the code and the outer loop steps on again, so without
    // this the next character would be lost. If no digit follows the slash, `i` returns to the
    // slash, a 0 is stored, and the letter is read next as an item of its own.
    --i;
    items.push_back({'Z', static_cast<unsigned char>(code)});
  }
  return items;
}

TEST_F(Replacement, OccurrencesAtEveryOffsetAroundBlockEnds) {
  // Block ends early in the file and around 256 KB and 512 KB, each with an
  // occurrence starting anywhere from before the block's last bytes to just
  // after its end; the same file holds all of them.
  const std::size_t ends[] = {4096, 258048, 262144, 266240, 524288};
  struct Case {
    const char* why;
    std::string search, replace;
    std::string text;  // what stands in the file at each end
    std::size_t lead;  // bytes of `text` before the occurrence
  } cases[] = {
      {"a longer replacement", "abcdef", "0123456789", "abcdef", 0},
      {"a shorter replacement", "abcdef", "Z", "abcdef", 0},
      {"a deletion", "abcdef", "", "abcdef", 0},
      {"a search that starts with wildcards", "/n/n-", "/?", "12-", 0},
      {"wildcards between literals", "/aQ/nR/?", "</?/?/?>", "xQ5R#", 0},
      {"after a failed partial match", "aab", "X", "aaab", 1},
      {"32 items, a wildcard first", "/?" + std::string(30, 'k') + "m", "</?>", "a" + std::string(30, 'k') + "m", 0},
  };
  for (const Case& c : cases) {
    const std::vector<Item> search = Items(c.search), replace = Items(c.replace);
    const auto length = static_cast<long>(search.size());
    // For 6 items the offsets run from -7 to 1: from an occurrence that ends one byte short of the
    // block's end, through every way of straddling it, to one that starts on the second byte of
    // the next block.
    for (long offset = -length - 1; offset <= 1; ++offset) {
      // The 64 extra bytes leave room for the last text, at most 32 bytes at offset 1. The text
      // overwrites as many dots as it is long, so the input keeps its size and the other places do
      // not move.
      std::string input(ends[4] + 64, '.');
      for (const std::size_t end : ends)
        input.replace(static_cast<std::size_t>(static_cast<long>(end) + offset) - c.lead, c.text.size(), c.text);
      long long expectedCount = 0;
      const std::string expected = Model(input, search, replace, expectedCount);
      // A check on the test data itself: one occurrence per block end and no chance match
      // elsewhere. If it fails, the case is badly built and comparing with the program would prove
      // little.
      ASSERT_EQ(expectedCount, 5) << c.why;
      const Replaced r = Replace(dir_, input, c.search, c.replace);
      EXPECT_EQ(r.count, expectedCount) << c.why << ", offset " << offset;
      EXPECT_EQ(r.result.size(), expected.size()) << c.why << ", offset " << offset;
      // Compared as a truth value, so that a failure does not print two strings of half a
      // megabyte.
      EXPECT_TRUE(r.result == expected) << c.why << ", offset " << offset;
    }
  }
}

TEST_F(Replacement, AgreesWithThePlainModel) {
  // The fixed seed, with a plain remainder in place of a library distribution, gives the same
  // rounds on every platform, so a failure can be repeated.
  std::mt19937 random(20260101);
  // The first five entries are also used to fill wildcards below, so their order matters.
  const unsigned char data[] = {'a', 'b', 'c', 'A', '1', ' ', 0, 0xFF, '\r', '$'};
  const unsigned char literals[] = {'a', 'b', 'c', 0, '\r', 0xFF, '$', '"'};
  const char classes[] = {'?', 'A', 'C', 'N'};
  auto pick = [&random](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int round = 0; round < 120; ++round) {
    std::vector<Item> search, replace;
    // Every fourth round may use up to 32 items, the limit for a search string; the others use 1
    // to 6, which match far more often.
    const std::size_t searchLength = 1 + pick(round % 4 == 0 ? 32 : 6);
    std::size_t wildcards = 0;
    for (std::size_t k = 0; k < searchLength; ++k) {
      if (pick(4) == 0) {
        search.push_back({classes[pick(4)], 0});
        ++wildcards;
      } else {
        search.push_back({'Z', literals[pick(sizeof literals)]});
      }
    }
    // A search needs at least one item that is no wildcard. The count goes down with the exchange,
    // since it limits the placeholders below.
    if (wildcards == searchLength) search[0] = {'Z', 'a'}, --wildcards;
    std::size_t placeholders = 0;
    for (std::size_t k = 0, length = pick(7); k < length; ++k) {
      // The program refuses a replacement with more wildcards than the search, so placeholders
      // stop at that number. The replacement has 0 to 6 items; an empty one is a deletion.
      if (placeholders < wildcards && pick(2) == 0) {
        replace.push_back({'?', 0});
        ++placeholders;
      } else {
        replace.push_back({'Z', literals[pick(sizeof literals)]});
      }
    }
    // Around one or two block boundaries, often repeating the search so
    // that occurrences and partial matches straddle them.
    std::string input;
    // Gives 4056 to 4135 or 8152 to 8231 bytes as the length to reach. The input can end up
    // somewhat longer, as the loop may add a whole search at its last step.
    const std::size_t size = 4096 * (1 + pick(2)) - 40 + pick(80);
    while (input.size() < size) {
      if (pick(3) == 0) {
        // The wildcards are filled with a, b, c, A or 1 whatever their class, so a 1 may stand
        // where a letter is wanted: near misses arise as well as occurrences.
        for (const Item& item : search)
          input += item.kind == 'Z' ? static_cast<char>(item.byte) : static_cast<char>(data[pick(5)]);
        // Half of the copies lose their last byte and become partial matches that break off at
        // whatever comes next.
        if (pick(2) == 0) input.pop_back();
      } else {
        input += static_cast<char>(data[pick(sizeof data)]);
      }
    }
    long long expectedCount = 0;
    const std::string expected = Model(input, search, replace, expectedCount);
    const std::string typedSearch = Typed(search), typedReplace = Typed(replace);
    // Skipped after all random numbers of the round are drawn, so the later rounds do not depend
    // on this limit.
    if (typedSearch.size() + typedReplace.size() > 110) continue;  // beyond the tail's room
    const Replaced r = Replace(dir_, input, typedSearch, typedReplace);
    // Stops at the first round that differs and shows both typed strings, which are needed to
    // repeat it by hand.
    ASSERT_EQ(r.exitCode, 0) << typedSearch << " -> " << typedReplace;
    ASSERT_EQ(r.count, expectedCount) << typedSearch << " -> " << typedReplace;
    ASSERT_EQ(r.result, expected) << typedSearch << " -> " << typedReplace;
  }
}

}  // namespace
