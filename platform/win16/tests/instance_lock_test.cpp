// hPrevInstance: a copy of a program sees the one that runs before it, and
// no longer once that one has died.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "win16/instance.h"

namespace win16 {
namespace {

// Runs a copy that asks for its previous instance and exits 1 when it has
// one, 0 when not.
int CopyAsking(const char* moduleName) {
  const pid_t copy = ::fork();
  if (copy == 0) ::_exit(PreviousInstance(moduleName) != 0 ? 1 : 0);
  int status = 0;
  ::waitpid(copy, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A copy that takes the lock and runs until it is killed.
pid_t RunningCopy(const char* moduleName) {
  int ready[2];
  EXPECT_EQ(::pipe(ready), 0);
  const pid_t copy = ::fork();
  if (copy == 0) {
    const char answer = PreviousInstance(moduleName) == 0 ? 'f' : 's';
    (void)!::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  char answer = 0;
  EXPECT_EQ(::read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'f') << "the running copy was the first";
  ::close(ready[0]);
  ::close(ready[1]);
  return copy;
}

void Kill(pid_t copy) {
  ::kill(copy, SIGKILL);
  ::waitpid(copy, nullptr, 0);
}

class Win16InstanceLock : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_RUNTIME_DIR", std::filesystem::current_path().c_str(), 1); }
};

TEST_F(Win16InstanceLock, ASecondCopySeesTheFirstUntilItDies) {
  EXPECT_EQ(CopyAsking("ZAPTRIAL"), 0);
  const pid_t first = RunningCopy("ZAPTRIAL");
  EXPECT_EQ(CopyAsking("ZAPTRIAL"), 1);
  EXPECT_EQ(CopyAsking("zaptrial"), 1);  // module names in any case
  EXPECT_EQ(CopyAsking("ZIVO"), 0);      // another program
  Kill(first);
  EXPECT_EQ(CopyAsking("ZAPTRIAL"), 0);
}

TEST_F(Win16InstanceLock, ASharedFolderIsRefused) {
  const std::filesystem::path folder = std::filesystem::current_path() / "tabulon-instances";
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  ::testing::internal::CaptureStderr();
  const pid_t first = RunningCopy("SHARED");  // it cannot lock, and runs as the first copy
  EXPECT_EQ(CopyAsking("SHARED"), 0);
  Kill(first);
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(folder / "SHARED.instance"));
}

TEST_F(Win16InstanceLock, WithoutARuntimeDirectoryAFolderOfTheUsersOwnServes) {
  ::unsetenv("XDG_RUNTIME_DIR");
  const std::string name = "WIN16TEST" + std::to_string(::getpid());
  const pid_t first = RunningCopy(name.c_str());
  EXPECT_EQ(CopyAsking(name.c_str()), 1);
  Kill(first);
  const std::filesystem::path folder = "/tmp/tabulon-instances-" + std::to_string(::geteuid());
  struct stat status {};
  ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 077, 0u);
  std::filesystem::remove(folder / (name + ".instance"));
}

}  // namespace
}  // namespace win16
