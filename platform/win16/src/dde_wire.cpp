// Encoding and decoding the frames of the DDE protocol.
#include "dde_wire.h"

#include <type_traits>

namespace win16::dde {
namespace {

// Turns messages into length-prefixed frames and back. Encode builds the body first, because its
// length goes in front, and FrameReader::Next waits for a whole frame before it hands the body to
// Decode. Decode takes the fields through one BodyCursor in the order Encode writes them, so a
// change of layout on one side needs the same change on the other.
constexpr std::string_view kMagic = "TDDE";

enum Type : std::uint8_t { kHello = 1, kWelcome = 2, kExecute = 3, kExecuteAnswer = 4 };

void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// The low byte goes first: 0x0102 is sent as 02 01 00 00.
void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length field holds 16 bits, so a caller has to bound the name first, as Encode does with
// kMaxName.
void PutName(std::string& out, std::string_view name) {
  Put16(out, static_cast<std::uint16_t>(name.size()));
  out.append(name);
}

// Reads the fields of a body in order; any read past its end fails the rest.
class BodyCursor {
 public:
  explicit BodyCursor(std::string_view body) : body_(body) {}

  bool Take(std::size_t count, std::string_view& bytes) {
    // Once a read fails, ok_ stays false and later reads fail too, even if enough bytes remain for
    // them. This lets Decode read several fields and check once at the end.
    if (!ok_ || body_.size() < count) return ok_ = false;
    bytes = body_.substr(0, count);
    body_.remove_prefix(count);
    return true;
  }
  std::uint16_t Get16() {
    std::string_view bytes;
    if (!Take(2, bytes)) return 0;
    return static_cast<std::uint16_t>(Byte(bytes, 0) | Byte(bytes, 1) << 8);
  }
  std::uint32_t Get32() {
    std::string_view bytes;
    if (!Take(4, bytes)) return 0;
    return Byte(bytes, 0) | Byte(bytes, 1) << 8 | Byte(bytes, 2) << 16 | static_cast<std::uint32_t>(Byte(bytes, 3)) << 24;
  }
  std::string GetName() {
    const std::uint16_t length = Get16();
    std::string_view bytes;
    // A name over kMaxName fails the cursor even when all its bytes are present.
    if (length > kMaxName || !Take(length, bytes)) return ok_ = false, std::string();
    return std::string(bytes);
  }
  std::string Rest() {
    std::string rest(body_);
    body_ = {};
    return rest;
  }
  // Every field was there and nothing is left over.
  bool Complete() const { return ok_ && body_.empty(); }
  bool ok() const { return ok_; }

 private:
  // The step through unsigned char matters where char is signed: 0xFF would otherwise widen to a
  // value with all its high bits set and spoil the other bytes.
  static std::uint32_t Byte(std::string_view bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

  std::string_view body_;
  bool ok_ = true;
};

std::optional<Message> Decode(std::string_view body) {
  // The body must hold at least the type byte; Next refuses a length of 0 before it calls here.
  const std::uint8_t type = static_cast<std::uint8_t>(body[0]);
  BodyCursor cursor(body.substr(1));
  switch (type) {
    case kHello: {
      std::string_view magic;
      if (!cursor.Take(kMagic.size(), magic) || magic != kMagic) return std::nullopt;
      Hello hello;
      hello.version = cursor.Get16();
      hello.service = cursor.GetName();
      hello.topic = cursor.GetName();
      if (!cursor.Complete()) return std::nullopt;
      return hello;
    }
    case kWelcome: {
      Welcome welcome;
      welcome.version = cursor.Get16();
      std::string_view accepted;
      if (!cursor.Take(1, accepted) || (accepted[0] != 0 && accepted[0] != 1)) return std::nullopt;
      welcome.accepted = accepted[0] == 1;
      if (!cursor.Complete()) return std::nullopt;
      return welcome;
    }
    case kExecute: {
      Execute execute;
      execute.transaction = cursor.Get32();
      execute.format = cursor.Get16();
      // Complete() would be wrong here, since the bytes still left are the command, which may also
      // be empty.
      if (!cursor.ok()) return std::nullopt;
      execute.command = cursor.Rest();
      // The length check in Next is not enough: the fields before the command take 1 + 4 + 2 = 7
      // bytes, while kMaxBody allows 16, so a command up to 9 bytes too long could get this far.
      if (execute.command.size() > kMaxExecute) return std::nullopt;
      return execute;
    }
    case kExecuteAnswer: {
      ExecuteAnswer answer;
      answer.transaction = cursor.Get32();
      answer.status = cursor.Get16();
      if (!cursor.Complete()) return std::nullopt;
      return answer;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string Encode(const Message& message) {
  std::string body;
  std::visit(
      [&body](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, Hello>) {
          body.push_back(static_cast<char>(kHello));
          body.append(kMagic);
          Put16(body, m.version);
          // Names are cut to the longest that GetName accepts, so a longer one arrives shortened
          // instead of making the frame malformed.
          PutName(body, m.service.substr(0, kMaxName));
          PutName(body, m.topic.substr(0, kMaxName));
        } else if constexpr (std::is_same_v<T, Welcome>) {
          body.push_back(static_cast<char>(kWelcome));
          Put16(body, m.version);
          body.push_back(m.accepted ? 1 : 0);
        } else if constexpr (std::is_same_v<T, Execute>) {
          body.push_back(static_cast<char>(kExecute));
          Put32(body, m.transaction);
          Put16(body, m.format);
          body.append(m.command);
        } else {
          body.push_back(static_cast<char>(kExecuteAnswer));
          Put32(body, m.transaction);
          Put16(body, m.status);
        }
      },
      message);
  std::string frame;
  // The length leaves out its own four bytes: an execute with a 5-byte command has a body of 1 + 4
  // + 2 + 5 = 12 and a frame of 16.
  Put32(frame, static_cast<std::uint32_t>(body.size()));
  return frame + body;
}

FrameReader::Result FrameReader::Next(Message& message) {
  const std::string_view pending = std::string_view(buffer_).substr(start_);
  if (pending.size() < 4) return Result::kNeedMore;
  BodyCursor header(pending.substr(0, 4));
  const std::uint32_t length = header.Get32();
  if (length == 0 || length > kMaxBody) return Result::kMalformed;
  // The four header bytes are known to be there, so the subtraction cannot wrap below zero.
  if (pending.size() - 4 < length) return Result::kNeedMore;
  std::optional<Message> decoded = Decode(pending.substr(4, length));
  if (!decoded) return Result::kMalformed;
  // The decoded strings are copies, so the buffer they were read from may be cleared or shifted
  // below.
  message = std::move(*decoded);
  start_ += 4 + length;
  // Taken bytes are dropped at once when nothing follows them, otherwise only after more than
  // kMaxBody have piled up, so that a run of small frames does not move the remainder each time.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  } else if (start_ > kMaxBody) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  return Result::kMessage;
}

}  // namespace win16::dde
