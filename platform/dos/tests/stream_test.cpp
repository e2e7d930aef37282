/*
 * Checks the byte stream against real files, with the standard library's file streams as the
 * independent other side. Tests of reading lay down known bytes, then compare what comes back
 * along with the position and the end flag. Tests of writing close the stream before reading the
 * file back, since buffered bytes may not have arrived earlier. The files stay in the working
 * directory afterwards, so each test uses names of its own.
 */
#include "dos/stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void WriteFile(const std::string& name, const std::string& bytes) {
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a test opens it.
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(Stream, ReadsBytesThenReportsTheEndOnlyAfterReadingPastIt) {
  WriteFile("stream_ab.bin", "ab");
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_ab.bin", "rb"));
  EXPECT_EQ(in.getc(), 'a');
  EXPECT_EQ(in.getc(), 'b');
  EXPECT_FALSE(in.eof());
  EXPECT_EQ(in.tell(), 2);
  EXPECT_EQ(in.getc(), dos::Stream::kEof);
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(in.tell(), 2);
  in.rewind();
  EXPECT_FALSE(in.eof());
  EXPECT_EQ(in.tell(), 0);
  EXPECT_EQ(in.getc(), 'a');
}

TEST(Stream, UngetPutsTheByteBackAndMovesThePosition) {
  WriteFile("stream_unget.bin", "\rx");
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_unget.bin", "rb"));
  EXPECT_EQ(in.getc(), '\r');
  const int next = in.getc();
  in.ungetc(next);
  EXPECT_EQ(in.tell(), 1);
  EXPECT_EQ(in.getc(), 'x');
  EXPECT_EQ(in.getc(), dos::Stream::kEof);
  in.ungetc(dos::Stream::kEof);  // nothing to put back
  EXPECT_EQ(in.getc(), dos::Stream::kEof);
}

TEST(Stream, GetsStopsAfterTheLineEndOrAtTheLimit) {
  WriteFile("stream_lines.txt", "one\ntwelve chars\nlast");
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_lines.txt", "rb"));
  // Room for 7 characters and the terminator, so the 13 bytes of "twelve chars\n" arrive as 7 and
  // then 6. "last" has no line feed, so its read runs into the end and sets the flag while still
  // returning 4.
  char line[8];
  struct Case {
    std::size_t count;
    const char* text;
    bool eofAfter;
  } cases[] = {
      {4, "one\n", false}, {7, "twelve ", false}, {6, "chars\n", false}, {4, "last", true},
      {0, "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(in.gets(line, sizeof line), c.count) << c.text;
    EXPECT_STREQ(line, c.text);
    EXPECT_EQ(in.eof(), c.eofAfter) << c.text;
  }
}

TEST(Stream, ReadsBlocksAndReportsTheEndOnlyWhenABlockComesShort) {
  WriteFile("stream_blocks.bin", "abcdefg");
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_blocks.bin", "rb"));
  char block[4];
  EXPECT_EQ(in.read(block, 4), 4u);
  EXPECT_EQ(std::string(block, 4), "abcd");
  // 4 + 3 uses up all 7 bytes, but a full block does not report the end.
  EXPECT_EQ(in.read(block, 3), 3u);
  EXPECT_FALSE(in.eof());
  EXPECT_EQ(in.read(block, 4), 0u);
  EXPECT_TRUE(in.eof());
}

TEST(Stream, CrossesBufferBoundariesWithoutLosingBytes) {
  std::string big(dos::Stream::kBufferSize * 2 + 600, 'x');
  for (std::size_t i = 0; i < big.size(); i += 1000) big[i] = '\n';
  WriteFile("stream_big.txt", big);
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_big.txt", "rb"));
  std::string back;
  char line[1024];
  for (;;) {
    in.gets(line, sizeof line);
    // A last line without a line feed can come back with the end already reported, so the loop
    // stops only when the line is empty too; testing eof alone would drop that tail.
    if (in.eof() && line[0] == '\0') break;
    back += line;
  }
  EXPECT_EQ(back, big);
  EXPECT_EQ(in.tell(), static_cast<std::int64_t>(big.size()));
}

TEST(Stream, WritesEmptyAnExistingFileAndKeepItsPosition) {
  WriteFile("stream_out.bin", "old content that goes");
  dos::Stream out;
  ASSERT_TRUE(out.open("stream_out.bin", "wb"));
  out.putc('A');
  out.write("\r\n\x1a", 3);
  EXPECT_EQ(out.tell(), 4);
  EXPECT_TRUE(out.close());
  EXPECT_EQ(ReadFile("stream_out.bin"), "A\r\n\x1a");
}

TEST(Stream, RefusesWhatIsNoReadableFile) {
  fs::create_directories("stream_dir");
  dos::Stream in;
  EXPECT_FALSE(in.open("stream_missing.bin", "rb"));
  EXPECT_FALSE(in.open("stream_dir", "rb"));
  EXPECT_FALSE(in.is_open());
  EXPECT_FALSE(in.open("stream_no_such_dir/out.bin", "wb"));
}

TEST(Stream, FindsTheFileWhateverTheCaseOfItsName) {
  WriteFile("Stream_Case.TXT", "z");
  dos::Stream in;
  ASSERT_TRUE(in.open("STREAM_CASE.txt", "rb"));
  EXPECT_EQ(in.getc(), 'z');
}

TEST(Stream, KnowsTheFileItHasOpenUnderAnyName) {
  WriteFile("stream_same.txt", "s");
  WriteFile("stream_other.txt", "o");
  // A link left by an earlier run would make create_hard_link throw.
  fs::remove("stream_link.txt");
  fs::create_hard_link("stream_same.txt", "stream_link.txt");
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_same.txt", "rb"));
  EXPECT_TRUE(in.same_file_as("STREAM_SAME.TXT"));
  EXPECT_TRUE(in.same_file_as("stream_link.txt"));
  EXPECT_FALSE(in.same_file_as("stream_other.txt"));
  EXPECT_FALSE(in.same_file_as("stream_not_there.txt"));
}

TEST(Stream, SeeksWithinTheBufferBeyondItAndPastTheEnd) {
  std::string big(300 * 1024, 'x');
  big[5] = 'a';
  big[280 * 1024] = 'b';
  WriteFile("stream_seek.bin", big);
  dos::Stream in;
  ASSERT_TRUE(in.open("stream_seek.bin", "rb"));
  // The offsets run far ahead, far back, to where the read of byte 5 already left the position,
  // and one byte back. Seeking to the size or 10 beyond it succeeds, and only the getc after it
  // meets the end; the next seek must clear that flag.
  struct Case {
    std::int64_t offset;
    int byte;
  } cases[] = {{280 * 1024, 'b'}, {5, 'a'}, {6, 'x'}, {5, 'a'}, {static_cast<std::int64_t>(big.size()), dos::Stream::kEof},
               {static_cast<std::int64_t>(big.size()) + 10, dos::Stream::kEof}, {280 * 1024, 'b'}};
  for (const Case& c : cases) {
    ASSERT_TRUE(in.seek(c.offset)) << c.offset;
    EXPECT_FALSE(in.eof()) << c.offset;
    EXPECT_EQ(in.tell(), c.offset);
    EXPECT_EQ(in.getc(), c.byte) << c.offset;
  }
  EXPECT_FALSE(in.seek(-1));
  EXPECT_EQ(in.getc(), 'x');  // still just after the 'b'
  dos::Stream closed;
  EXPECT_FALSE(closed.seek(0));
}

TEST(Stream, SeekWhileWritingWritesWhatWasBufferedFirst) {
  dos::Stream out;
  ASSERT_TRUE(out.open("stream_seek_out.bin", "wb"));
  out.write("abcdef", 6);
  // The six bytes must reach the file before the position moves; then 'Z' replaces only the 'c' at
  // offset 2 and "def" survives.
  ASSERT_TRUE(out.seek(2));
  out.putc('Z');
  EXPECT_TRUE(out.close());
  EXPECT_EQ(ReadFile("stream_seek_out.bin"), "abZdef");
}
