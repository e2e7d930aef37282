/*
 * Checks that a hard error handler can be installed more than once, that opens which fail still
 * return false with it in place, and that its code reaches last_hard_error through _hardretn.
 */
#include "dos/harderr.h"
#include "dos/stream.h"

#include <gtest/gtest.h>

namespace {
void FailTheCall(unsigned, unsigned errcode, unsigned*) { dos::_hardretn(static_cast<int>(errcode)); }
}  // namespace

TEST(HardError, InstallingTheHandlerKeepsFailingCallsFailing) {
  dos::_harderr(FailTheCall);
  dos::_harderr(FailTheCall);
  EXPECT_EQ(dos::installed_hard_error_handler(), &FailTheCall);
  dos::Stream in;
  EXPECT_FALSE(in.open("/proc/no/such/device", "rb"));
  EXPECT_FALSE(in.open("/proc/version/cannot-create", "wb"));
}

TEST(HardError, TheHandlerEndsTheErrorWithItsCode) {
  dos::_harderr(FailTheCall);
  dos::installed_hard_error_handler()(0x0800, 2, nullptr);
  EXPECT_EQ(dos::last_hard_error(), 2);
}
