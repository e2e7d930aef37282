// The registry of event sources that every wait for messages serves.
#include "win16/event_sources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace win16 {
namespace {

// A pipe whose read end is a source; closed with the test.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Pipe() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  int ReadEnd() const { return fds_[0]; }
  void Write() const { EXPECT_EQ(::write(fds_[1], "x", 1), 1); }
  void Drain() const {
    char byte;
    EXPECT_EQ(::read(fds_[0], &byte, 1), 1);
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(Win16EventSources, WithoutSourcesAWaitReturnsAtOnce) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PumpEventSources(-1), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(EventSourceDescriptors().empty());
}

TEST(Win16EventSources, TheHandlersOfReadySourcesRun) {
  Pipe quiet, ready;
  int quietRuns = 0, readyRuns = 0;
  const EventSourceId quietId = AddEventSource(quiet.ReadEnd(), [&] { ++quietRuns; });
  const EventSourceId readyId = AddEventSource(ready.ReadEnd(), [&] {
    ++readyRuns;
    ready.Drain();
  });
  EXPECT_NE(quietId, 0);
  EXPECT_NE(readyId, quietId);
  EXPECT_EQ(EventSourceDescriptors(), (std::vector<int>{quiet.ReadEnd(), ready.ReadEnd()}));
  EXPECT_EQ(PumpEventSources(0), 0);
  ready.Write();
  EXPECT_EQ(PumpEventSources(-1), 1);
  EXPECT_EQ(readyRuns, 1);
  EXPECT_EQ(quietRuns, 0);
  EXPECT_EQ(PumpEventSources(10), 0);  // drained: nothing more to read
  RemoveEventSource(quietId);
  RemoveEventSource(readyId);
  EXPECT_TRUE(EventSourceDescriptors().empty());
}

// A handler that ends its own source or another's, as a DDE handler does on
// a disconnect: the other's handler does not run on the removed entry.
TEST(Win16EventSources, AHandlerMayRemoveItsOwnSourceAndAnothers) {
  Pipe first, second;
  int firstRuns = 0, secondRuns = 0;
  EventSourceId firstId = 0, secondId = 0;
  firstId = AddEventSource(first.ReadEnd(), [&] {
    ++firstRuns;
    RemoveEventSource(firstId);
    RemoveEventSource(secondId);
  });
  secondId = AddEventSource(second.ReadEnd(), [&] { ++secondRuns; });
  first.Write();
  second.Write();
  EXPECT_EQ(PumpEventSources(-1), 1);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(secondRuns, 0);
  EXPECT_TRUE(EventSourceDescriptors().empty());
  EXPECT_EQ(PumpEventSources(-1), 0);
}

TEST(Win16EventSources, AHungUpPeerWakesTheHandler) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  int runs = 0;
  EventSourceId id = 0;
  id = AddEventSource(fds[0], [&] {
    ++runs;
    RemoveEventSource(id);
  });
  ::close(fds[1]);
  EXPECT_EQ(PumpEventSources(-1), 1);
  EXPECT_EQ(runs, 1);
  ::close(fds[0]);
}

}  // namespace
}  // namespace win16
