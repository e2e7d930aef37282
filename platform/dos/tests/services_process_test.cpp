/*
 * Checks the services around the running program: the command tail rebuilt from its arguments,
 * text display up to a dollar sign, the memory block's size and the end of the run. The display
 * test diverts standard output into a pipe, and the termination test leaves Terminate by an
 * exception, so that both can carry on and look at the result.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dos/services.h"

namespace {

std::string Tail() {
  const std::uint8_t* tail = dos::CommandTail();
  // The first byte holds the length, which does not count the CR.
  EXPECT_EQ(tail[1 + tail[0]], 0x0D) << "the tail ends with its CR";
  return std::string(reinterpret_cast<const char*>(tail + 1), tail[0]);
}

TEST(CommandTail, RebuiltAsADosUserWouldHaveTypedIt) {
  struct Case {
    std::vector<const char*> args;
    std::string tail;
  } cases[] = {
      {{"zota"}, ""},
      {{"zota", "abc"}, " \"abc\""},
      {{"zota", "/13/10", "/10", "in.txt", "out.txt"}, " \"/13/10\" \"/10\" in.txt out.txt"},
      {{"zota", "", "a b"}, " \"\" \"a b\""},
      {{"zota", "x", "y", "my file"}, " \"x\" \"y\" my file"},
  };
  // The first two arguments are quoted, even when empty, and later ones are added as they are, so
  // "my file" in third place stays without quotes.
  for (const Case& c : cases) {
    EXPECT_TRUE(dos::BuildCommandTail(static_cast<int>(c.args.size()), c.args.data()));
    EXPECT_EQ(Tail(), c.tail);
  }
}

TEST(CommandTail, CutAt127BytesAndSaysSo) {
  const std::string longArgument(200, 'p');
  const char* args[] = {"zota", "s", "r", longArgument.c_str()};
  EXPECT_FALSE(dos::BuildCommandTail(4, args));
  const std::string tail = Tail();
  ASSERT_EQ(tail.size(), 127u);
  // The two quoted letters with their three blanks take 9 bytes, which leaves 118 for the long
  // argument.
  EXPECT_EQ(tail, " \"s\" \"r\" " + std::string(127 - 9, 'p'));
  // The quotes count: 114 bytes of strings take 120 in the tail, and 7 more fill it.
  const std::string strings(114, 's');
  const char* fits[] = {"zota", strings.c_str(), "", "in.txt"};
  EXPECT_TRUE(dos::BuildCommandTail(4, fits));
  EXPECT_EQ(Tail().size(), 127u);
  const char* passes[] = {"zota", strings.c_str(), "", "in.txtx"};
  EXPECT_FALSE(dos::BuildCommandTail(4, passes));
}

std::string CapturedDisplay(const char* text) {
  // Text still held by stdio would otherwise end up in the pipe.
  std::fflush(stdout);
  int pipeEnds[2];
  EXPECT_EQ(::pipe(pipeEnds), 0);
  const int saved = ::dup(1);
  ::dup2(pipeEnds[1], 1);
  dos::DisplayString(text);
  ::dup2(saved, 1);
  ::close(saved);
  ::close(pipeEnds[1]);
  std::string out;
  char buffer[256];
  // The read ends only when no write end is left, so descriptor 1 must be restored and the pipe's
  // own end closed before it. Nobody reads during the display, so the text must fit into the pipe.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, got);
  ::close(pipeEnds[0]);
  return out;
}

TEST(DisplayString, WritesUpToTheDollarAZeroByteAsABlank) {
  EXPECT_EQ(CapturedDisplay("abc$def$"), "abc");
  EXPECT_EQ(CapturedDisplay("$"), "");
  const char withZeros[] = {'\r', '\n', 0, 'x', 0, '\xFF', '\x07', '$'};
  EXPECT_EQ(CapturedDisplay(withZeros), "\r\n x \xFF\x07");
  // Longer than one piece of the copy.
  const std::string zeros = std::string(1000, '\0') + "$";
  EXPECT_EQ(CapturedDisplay(zeros.c_str()), std::string(1000, ' '));
}

TEST(MemoryBlock, TheSizeAskedForIsKept) {
  EXPECT_TRUE(dos::ResizeMemoryBlock(686));
  EXPECT_EQ(dos::MemoryBlockParagraphs(), 686);
}

struct TerminatedWith {
  std::uint8_t code;
};

// Throwing keeps control from returning to Terminate and lets the test process live on.
[[noreturn]] void ThrowTerminated(std::uint8_t code) { throw TerminatedWith{code}; }

TEST(Terminate, AHookGetsTheResultOnceTheFilesAreClosed) {
  dos::Handle handle = 0;
  ASSERT_TRUE(dos::CreateFile("ended.txt", 0, handle));
  std::uint16_t written = 0;
  ASSERT_TRUE(dos::WriteFile(handle, "kept", 4, written));
  dos::SetTerminateHook(ThrowTerminated);
  // No std::uint8_t can be -1, so this value would show that the hook was never called.
  int code = -1;
  try {
    dos::Terminate(7);
  } catch (const TerminatedWith& ended) {
    code = ended.code;
  }
  // The hook outlasts the test unless it is taken out.
  dos::SetTerminateHook(nullptr);
  EXPECT_EQ(code, 7);
  EXPECT_FALSE(dos::CloseFile(handle)) << "the handle was closed by the end of the run";
  std::ifstream file("ended.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "kept") << "what was buffered reached the file";
}

}  // namespace
