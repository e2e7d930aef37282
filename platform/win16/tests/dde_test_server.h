// A DDE server in a child process of the test, run from the helper program
// dde_test_server, so that the test's own process has only its client side.
//
// Modes of the helper:
//   serve SERVICE       serves SERVICE, topic "TOPIC"; the commands "ok",
//                       "refuse", "busy", "slow" (answers after 300 ms) and
//                       "hang up" (answers, then ends the conversation)
//   raw SERVICE HEX     listens for SERVICE without the library's protocol:
//                       reads a connection's first bytes and answers with the
//                       bytes HEX, as BytesOfHex reads it (none: closes at once)
//   as-user UID SERVICE connects to SERVICE's socket as user UID and sends a
//                       hello; prints "welcomed", "closed" or "no connection"
// A serving mode prints "serving" once it serves ("refused" when it cannot).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace win16::testing {

// The bytes that pairs of hex digits name, with blanks between groups
// allowed: "0a000000 03".
inline std::string BytesOfHex(std::string_view hex) {
  std::string digits(hex);
  std::erase(digits, ' ');
  std::string bytes;
  for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return bytes;
}

class ChildServer {
 public:
  // Starts the helper with `arguments` and waits for its first line.
  explicit ChildServer(const std::vector<std::string>& arguments);
  ~ChildServer();
  ChildServer(const ChildServer&) = delete;
  ChildServer& operator=(const ChildServer&) = delete;

  const std::string& firstLine() const { return firstLine_; }
  pid_t pid() const { return pid_; }
  // Ends the child at once, as a crash would, leaving its socket file.
  void Kill();

 private:
  pid_t pid_ = -1;
  std::string firstLine_;
};

// The helper's output and exit for a mode that ends by itself.
std::string RunHelper(const std::vector<std::string>& arguments);

}  // namespace win16::testing
