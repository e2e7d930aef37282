// The frames between DDE clients and servers.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "dde_wire.h"

namespace win16::dde {
namespace {

// Encodes messages, feeds the bytes to a FrameReader and compares what comes out, with no socket
// involved. Decoded cuts the bytes into pieces and after each Append calls Next until it gives no
// further message, since one piece can complete several frames; a malformed frame ends the
// reading. The result of the final Next goes out through last, which stays unset for empty input,
// so callers must pass at least one byte.
std::vector<Message> Decoded(const std::string& bytes, std::size_t piece, FrameReader::Result& last) {
  FrameReader reader;
  std::vector<Message> messages;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    reader.Append(std::string_view(bytes).substr(at, piece));
    Message message;
    while ((last = reader.Next(message)) == FrameReader::Result::kMessage) messages.push_back(message);
    if (last == FrameReader::Result::kMalformed) break;
  }
  return messages;
}

TEST(DdeWire, MessagesComeBackWholeHoweverTheBytesArrive) {
  // The length is explicit because the text holds a zero: 39 characters and the zero make 40, and
  // without it the string would end at 39.
  const std::string command("[DeleteGroup(Tabulon for Windows Demo)]\0", 40);
  const std::string bytes = Encode(Hello{kProtocolVersion, "PROGMAN", "PROGMAN"}) + Encode(Welcome{1, true}) +
                            Encode(Execute{7, 1, command}) + Encode(ExecuteAnswer{7, 0x8000}) +
                            Encode(Execute{8, 1, ""});
  // Single bytes split each frame at every place, while the full size hands over five frames in
  // one Append.
  for (std::size_t piece : {std::size_t{1}, std::size_t{5}, bytes.size()}) {
    FrameReader::Result last;
    const std::vector<Message> messages = Decoded(bytes, piece, last);
    ASSERT_EQ(messages.size(), 5u) << "pieces of " << piece;
    EXPECT_EQ(last, FrameReader::Result::kNeedMore);
    const Hello& hello = std::get<Hello>(messages[0]);
    EXPECT_EQ(hello.service, "PROGMAN");
    EXPECT_EQ(hello.topic, "PROGMAN");
    EXPECT_TRUE(std::get<Welcome>(messages[1]).accepted);
    EXPECT_EQ(std::get<Execute>(messages[2]).command, command) << "bytes after a zero are kept";
    EXPECT_EQ(std::get<Execute>(messages[2]).transaction, 7u);
    EXPECT_EQ(std::get<ExecuteAnswer>(messages[3]).status, 0x8000);
    EXPECT_EQ(std::get<Execute>(messages[4]).command, "");
  }
}

TEST(DdeWire, LargestExecuteFitsAndOneByteMoreIsMalformed) {
  FrameReader::Result last;
  EXPECT_EQ(Decoded(Encode(Execute{1, 1, std::string(kMaxExecute, 'x')}), 65536, last).size(), 1u);
  // The result is read from last, as a refused frame yields no message to look at.
  Decoded(Encode(Execute{1, 1, std::string(kMaxExecute + 1, 'x')}), 65536, last);
  EXPECT_EQ(last, FrameReader::Result::kMalformed);
}

TEST(DdeWire, NamesLongerThanTheLimitAreCut) {
  FrameReader::Result last;
  const auto messages = Decoded(Encode(Hello{kProtocolVersion, std::string(300, 's'), "t"}), 1000, last);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(std::get<Hello>(messages[0]).service.size(), kMaxName);
}

}  // namespace
}  // namespace win16::dde
