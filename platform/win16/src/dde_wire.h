// The messages between a DDE client and a server on this host.
//
// Every message is a frame: a 32-bit little-endian length, then that many
// bytes of body, whose first byte is the message type.  A client opens with
// a hello that carries a magic word and the protocol version; the server
// answers with its own version and whether it takes the conversation.  A
// frame longer than kMaxBody, an unknown type or a body of the wrong shape is
// malformed, and the side that receives one ends the connection: nothing a
// peer sends can make a side hold more than one frame's worth of memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace win16::dde {

constexpr std::uint16_t kProtocolVersion = 1;
constexpr std::size_t kMaxName = 255;             // a service or topic, in bytes
constexpr std::size_t kMaxExecute = 1024 * 1024;  // the command of one execute
constexpr std::size_t kMaxBody = kMaxExecute + 16;

struct Hello {  // client: the conversation it asks for
  std::uint16_t version = kProtocolVersion;
  std::string service;
  std::string topic;
};

struct Welcome {  // server: its answer to the hello
  std::uint16_t version = kProtocolVersion;
  bool accepted = false;
};

struct Execute {  // client: a command, numbered so a late answer is known
  std::uint32_t transaction = 0;
  std::uint16_t format = 0;
  std::string command;
};

struct ExecuteAnswer {  // server: the DDE_ flags of its answer
  std::uint32_t transaction = 0;
  std::uint16_t status = 0;
};

using Message = std::variant<Hello, Welcome, Execute, ExecuteAnswer>;

// The frame of a message, ready to send.
std::string Encode(const Message& message);

// Collects the bytes of a connection and takes complete messages from them.
class FrameReader {
 public:
  enum class Result { kNeedMore, kMessage, kMalformed };

  void Append(std::string_view bytes) { buffer_.append(bytes); }

  // The next complete message into `message`.  After kMalformed the
  // connection is beyond use.
  Result Next(Message& message);

 private:
  std::string buffer_;
  std::size_t start_ = 0;  // first byte not yet taken
};

}  // namespace win16::dde
