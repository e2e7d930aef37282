// The DDE library between a client here and servers in child processes.
#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dde_socket.h"
#include "dde_test_server.h"
#include "win16/dde_host.h"
#include "win16/ddeml.h"
#include "win16/event_sources.h"

namespace win16 {
namespace {

namespace fs = std::filesystem;
using testing::ChildServer;
using Clock = std::chrono::steady_clock;

// The server also uses this name for its socket file, so the cases look for the socket at the
// folder's path followed by TESTSVC.
constexpr const char* kService = "TESTSVC";

// Only these two of the callback's arguments are kept, as they are all that the cases compare.
struct Notification {
  UINT type;
  HCONV conversation;
};
// Global because the callback receives no pointer through which it could reach a fixture. SetUp
// empties it, and a second instance in the same test adds to the same list.
std::vector<Notification> notifications;

HDDEDATA Record(UINT type, UINT, HCONV conversation, HSZ, HSZ, HDDEDATA, DWORD, DWORD) {
  notifications.push_back({type, conversation});
  return nullptr;
}

// The cast drops fractions: 99.9 ms gives 99, so a check for at least 100 passes only when the
// full time has gone by.
long Milliseconds(Clock::duration duration) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

// Returns once the child has printed its first line, so a Connect that follows cannot run ahead of
// the server's start. The child inherits the environment, so the runtime directory must be set
// before this call.
std::unique_ptr<ChildServer> StartServer(const std::vector<std::string>& arguments = {"serve", kService}) {
  auto server = std::make_unique<ChildServer>(arguments);
  EXPECT_EQ(server->firstLine(), "serving");
  return server;
}

// The iteration itself holds a descriptor on the directory, which is counted too. It adds the same
// amount to each call, so compare two counts and don't read one alone.
int OpenDescriptors() {
  int count = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++count;
  }
  return count;
}

// A client instance whose callback records what it is told, with a runtime
// directory of the case's own (short, so that sockets are reached by path).
class DdeTest : public ::testing::Test {
 protected:
  // The runtime directory is set before the library or a child is used, so that both sides meet in
  // this test's folder and not in the user's own. mkdtemp writes the final name into the array,
  // which is why it isn't a constant string.
  void SetUp() override {
    char folder[] = "/tmp/dde-test-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    runtime_ = folder;
    UseRuntime(runtime_);
    notifications.clear();
    ASSERT_EQ(DdeInitialize(&instance_, Record, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    service_ = DdeCreateStringHandle(instance_, kService, CP_WINANSI);
    topic_ = DdeCreateStringHandle(instance_, "TOPIC", CP_WINANSI);
  }

  void TearDown() override {
    // The instance goes first, while its folder still exists. Children held by a test body are
    // already killed here, since its locals are destroyed before TearDown runs. The error code
    // keeps a failed removal from throwing.
    DdeUninitialize(instance_);
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // Changes the whole process's environment, so it affects later library calls here and children
  // started afterwards, but not a child that is already running.
  static void UseRuntime(const fs::path& runtime) { ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1); }
  fs::path SocketFolder() const { return runtime_ / "tabulon-dde"; }

  HCONV Connect() { return DdeConnect(instance_, service_, topic_, nullptr); }

  // An execute as ZAPTRIAL sends it: the text with its zero in a data handle.
  HDDEDATA Execute(HCONV conversation, const std::string& command, DWORD timeoutMs = 2000, DWORD* result = nullptr) {
    // Takes the result word when the caller doesn't ask for it.
    DWORD ignored = 0;
    // The size includes the terminating zero: "ok" becomes 3 bytes.
    const HDDEDATA data = DdeCreateDataHandle(instance_, reinterpret_cast<LPBYTE>(const_cast<char*>(command.c_str())),
                                              static_cast<DWORD>(command.size() + 1), 0, nullptr, CF_TEXT, 0);
    // The length 0xFFFFFFFF says that the first argument is a data handle and not a pointer to
    // bytes, hence the cast.
    return DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 0xFFFFFFFF, conversation, nullptr, CF_TEXT,
                                XTYP_EXECUTE, timeoutMs, result ? result : &ignored);
  }

  fs::path runtime_;
  DWORD instance_ = 0;
  HSZ service_ = nullptr;
  HSZ topic_ = nullptr;
};

// --- No service to talk to -------------------------------------------------

struct NoServiceCase {
  const char* name;
  // The case is skipped unless the effective user is root, because only root may give a folder to
  // another user.
  bool needsRoot;
  // Sets the case up under the runtime folder; may leave a server running.
  std::unique_ptr<ChildServer> (*arrange)(const fs::path& socketFolder);
};

class DdeNoService : public DdeTest, public ::testing::WithParamInterface<NoServiceCase> {};

TEST_P(DdeNoService, ConnectGivesNoConversationAtOnce) {
  if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs to hand a folder to another user";
  // Held until the test ends: in the cases that return a server it must still be running during
  // Connect, so that the folder alone can be the reason for the refusal.
  const std::unique_ptr<ChildServer> server = GetParam().arrange(SocketFolder());
  const auto start = Clock::now();
  EXPECT_EQ(Connect(), nullptr);
  // Far below the 5 seconds that a silent server costs, so this shows that the client gave up
  // without waiting for an answer.
  EXPECT_LT(Milliseconds(Clock::now() - start), 1000);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_NO_CONV_ESTABLISHED);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_NO_ERROR) << "reading the error forgets it";
}

INSTANTIATE_TEST_SUITE_P(
    Situations, DdeNoService,
    ::testing::Values(
        NoServiceCase{"NoSocketFolder", false, [](const fs::path&) { return std::unique_ptr<ChildServer>(); }},
        NoServiceCase{"EmptyFolder", false,
                      [](const fs::path& folder) {
                        fs::create_directory(folder);
                        // Sets exactly 0700 whatever the umask made of the new folder, so the
                        // missing socket is the only thing wrong here.
                        fs::permissions(folder, fs::perms::owner_all);
                        return std::unique_ptr<ChildServer>();
                      }},
        NoServiceCase{"StaleSocketOfADeadServer", false,
                      [](const fs::path& folder) {
                        // Kill ends the child with SIGKILL, which leaves it no chance to remove
                        // its socket. The file stays, but nobody listens on it.
                        StartServer()->Kill();
                        EXPECT_TRUE(fs::is_socket(folder / kService)) << "the dead server's file is left";
                        return std::unique_ptr<ChildServer>();
                      }},
        NoServiceCase{"FolderOpenToOthers", false,
                      [](const fs::path& folder) {
                        auto server = StartServer();
                        // This makes the mode 0755. It has to follow the server's start, because a
                        // server refuses to start in a folder that isn't private.
                        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                    fs::perms::others_read | fs::perms::others_exec);
                        return server;
                      }},
        NoServiceCase{"FolderIsALink", false,
                      [](const fs::path& folder) {
                        auto server = StartServer();
                        // The running server keeps its socket in the renamed folder, and the link
                        // leads to it. A client that followed the link would therefore connect,
                        // and the test would fail.
                        fs::rename(folder, folder.string() + ".real");
                        fs::create_directory_symlink(folder.string() + ".real", folder);
                        return server;
                      }},
        NoServiceCase{"FolderOfAnotherUser", true,
                      [](const fs::path& folder) {
                        auto server = StartServer();
                        EXPECT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
                        return server;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// A stopped process still has its listening socket, and the kernel completes connections to it.
// The client thus gets as far as waiting for a reply, and the bounds of 5000 and 7000 ms check
// that this wait ends by itself.
TEST_F(DdeTest, ServerThatDoesNotAnswerGivesNoConversationAfterTheConnectionTimeOut) {
  const auto server = StartServer();
  ::kill(server->pid(), SIGSTOP);  // it listens, but answers nothing
  const auto start = Clock::now();
  EXPECT_EQ(Connect(), nullptr);
  const long waited = Milliseconds(Clock::now() - start);
  EXPECT_GE(waited, 5000);
  EXPECT_LT(waited, 7000);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_NO_CONV_ESTABLISHED);
  ::kill(server->pid(), SIGCONT);
}

TEST_F(DdeTest, NoServerStartsInAFolderThatIsNotPrivate) {
  fs::create_directory(SocketFolder());
  // Mode 0701: even the bare right of others to pass through the folder is enough for the server
  // to refuse.
  fs::permissions(SocketFolder(), fs::perms::owner_all | fs::perms::others_exec);
  EXPECT_EQ(ChildServer({"serve", kService}).firstLine(), "refused");
}

// --- Executes ------------------------------------------------------------

struct ExecuteCase {
  const char* name;
  const char* command;
  bool carriedOut;
  // What the call must store through its result pointer; it is 0 when the server did not process
  // the command.
  DWORD resultWord;
  UINT error;
};

class DdeExecute : public DdeTest, public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(DdeExecute, ServerAnswerBecomesTheResult) {
  const auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  // A value that no case expects. "NotProcessed" wants 0, so a call that left the variable alone
  // would fail the check instead of passing by luck.
  DWORD result = 0xDEAD;
  EXPECT_EQ(Execute(conversation, GetParam().command, 2000, &result) != nullptr, GetParam().carriedOut);
  EXPECT_EQ(result, GetParam().resultWord);
  EXPECT_EQ(DdeGetLastError(instance_), GetParam().error);

  // The same command given as bytes instead of a data handle.
  const std::string bytes = GetParam().command;
  result = 0xDEAD;
  // Here the length is a real byte count with the zero included, so "busy" is sent as 5 bytes.
  // Both forms must give the same outcome and result word.
  const HDDEDATA outcome = DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(bytes.c_str())),
                                                static_cast<DWORD>(bytes.size() + 1), conversation, nullptr, CF_TEXT,
                                                XTYP_EXECUTE, 2000, &result);
  EXPECT_EQ(outcome != nullptr, GetParam().carriedOut);
  EXPECT_EQ(result, GetParam().resultWord);
  EXPECT_TRUE(DdeDisconnect(conversation));
  EXPECT_FALSE(DdeDisconnect(conversation)) << "the handle is gone";
}

INSTANTIATE_TEST_SUITE_P(Answers, DdeExecute,
                         ::testing::Values(ExecuteCase{"CarriedOut", "ok", true, DDE_FACK, DMLERR_NO_ERROR},
                                           ExecuteCase{"NotProcessed", "refuse", false, 0, DMLERR_NOTPROCESSED},
                                           ExecuteCase{"Busy", "busy", false, DDE_FBUSY, DMLERR_BUSY}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DdeTest, ServerRefusesATopicItDoesNotServe) {
  const auto server = StartServer();
  const HSZ other = DdeCreateStringHandle(instance_, "OTHER", CP_WINANSI);
  EXPECT_EQ(DdeConnect(instance_, service_, other, nullptr), nullptr);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_NO_CONV_ESTABLISHED);
  // String handles ignore case: "testsvc" gives the very handle that SetUp got for "TESTSVC", so
  // handles can be compared directly.
  const HSZ sameInOtherCase = DdeCreateStringHandle(instance_, "testsvc", CP_WINANSI);
  EXPECT_EQ(sameInOtherCase, service_);
  EXPECT_NE(DdeConnect(instance_, sameInOtherCase, DdeCreateStringHandle(instance_, "topic", 0), nullptr), nullptr)
      << "names match in any case";
}

TEST_F(DdeTest, UnansweredTransactionFailsAfterItsTimeOutAndTheClientGoesOn) {
  const auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  const auto start = Clock::now();
  EXPECT_EQ(Execute(conversation, "slow", 100), nullptr);
  const long waited = Milliseconds(Clock::now() - start);
  EXPECT_GE(waited, 100);
  // The helper answers "slow" after 300 ms. An upper bound of 290 therefore tells a wait that
  // ended at its 100 ms limit from one that ended with the answer.
  EXPECT_LT(waited, 290) << "the wait ends with the time-out, not with the answer";
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_EXECACKTIMEOUT);

  // The late acknowledgement of "slow" must not pass for the next answer.
  DWORD result = 0xDEAD;
  // The answer to "slow" arrives during this wait, about 200 ms in. The client has to match
  // answers to transactions and pass over that one, or "refuse" would end with the wrong outcome.
  EXPECT_EQ(Execute(conversation, "refuse", 2000, &result), nullptr);
  EXPECT_EQ(result, 0u);
  EXPECT_NE(Execute(conversation, "ok"), nullptr);
  // A time of 0 handles only what is already waiting. A timed-out transaction must not have ended
  // the conversation, so no disconnect may turn up.
  PumpEventSources(0);
  EXPECT_TRUE(notifications.empty());
}

TEST_F(DdeTest, ServerEndingTheConversationIsToldOnlyWhenTheSourcesArePumped) {
  const auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  ASSERT_NE(Execute(conversation, "hang up"), nullptr);
  // Gives the child time to close its end, so that the disconnect is there to be found and its
  // absence from the list means it was held back.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(notifications.empty()) << "nothing is delivered outside the message loop";
  // Waits up to 2 seconds and reports one event handled, the disconnect. After it the
  // conversation's handle is invalid and its descriptor is no longer among the event sources.
  EXPECT_EQ(PumpEventSources(2000), 1);
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].type, XTYP_DISCONNECT);
  EXPECT_EQ(notifications[0].conversation, conversation);
  EXPECT_FALSE(DdeDisconnect(conversation)) << "the conversation is over";
  EXPECT_TRUE(EventSourceDescriptors().empty());
}

TEST_F(DdeTest, TransactionWithADeadServerFailsAtOnceAndTheEndIsStillTold) {
  auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  // Kill also waits for the child, so its sockets are closed before the transaction starts. The
  // failure must come from that closed connection, well within the 5000 ms allowed.
  server->Kill();
  const auto start = Clock::now();
  EXPECT_EQ(Execute(conversation, "ok", 5000), nullptr);
  EXPECT_LT(Milliseconds(Clock::now() - start), 1000);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_SERVER_DIED);
  // The transaction has already found the server dead, yet the callback hears of it only from the
  // pump below, and exactly once.
  EXPECT_TRUE(notifications.empty());
  PumpEventSources(1000);
  ASSERT_EQ(notifications.size(), 1u);
  EXPECT_EQ(notifications[0].type, XTYP_DISCONNECT);
}

TEST_F(DdeTest, ClientEndingTheConversationIsNotToldToItself) {
  const auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  EXPECT_TRUE(DdeDisconnect(conversation));
  // The 200 ms leave room for a late disconnect to show itself. One may be told only when the
  // other side ended the conversation.
  PumpEventSources(200);
  EXPECT_TRUE(notifications.empty());
  EXPECT_NE(Connect(), nullptr) << "the server takes the next conversation";
}

TEST_F(DdeTest, UninitializeFreesEverything) {
  const auto server = StartServer();
  // Counted after the server has started and before the second instance exists, so the difference
  // at the end is due to that instance alone.
  const int descriptorsBefore = OpenDescriptors();
  DWORD second = 0;
  ASSERT_EQ(DdeInitialize(&second, Record, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
  EXPECT_NE(second, instance_);
  const HSZ service = DdeCreateStringHandle(second, kService, CP_WINANSI);
  const HSZ topic = DdeCreateStringHandle(second, "TOPIC", CP_WINANSI);
  BYTE bytes[] = "kept";
  const HDDEDATA data = DdeCreateDataHandle(second, bytes, sizeof bytes, 0, nullptr, CF_TEXT, 0);
  const HCONV conversation = DdeConnect(second, service, topic, nullptr);
  ASSERT_NE(conversation, nullptr);
  // A null buffer asks for the size: "kept" and its zero make 5 bytes. The same call giving 0
  // further down shows that the data went with its instance.
  EXPECT_EQ(DdeGetData(data, nullptr, 0, 0), sizeof bytes);

  EXPECT_TRUE(DdeUninitialize(second));
  // The instance is gone after the first call, so a second one fails and must not disturb the
  // fixture's own instance.
  EXPECT_FALSE(DdeUninitialize(second));
  EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
  EXPECT_TRUE(EventSourceDescriptors().empty());
  EXPECT_EQ(DdeGetData(data, nullptr, 0, 0), 0u);
  EXPECT_FALSE(DdeDisconnect(conversation));
  // The string handles belonged to the removed instance as well. The call fails on the instance
  // number, and the error can still be read with that same number.
  EXPECT_EQ(DdeConnect(second, service, topic, nullptr), nullptr);
  EXPECT_EQ(DdeGetLastError(second), DMLERR_DLL_NOT_INITIALIZED);
  PumpEventSources(100);
  EXPECT_TRUE(notifications.empty());
  EXPECT_NE(Connect(), nullptr) << "the other instance is untouched";
}

TEST_F(DdeTest, StringAndDataHandles) {
  EXPECT_EQ(DdeCreateStringHandle(instance_, nullptr, CP_WINANSI), nullptr);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_NO_ERROR) << "the null handle is no failure";
  EXPECT_EQ(DdeCreateStringHandle(instance_, "x", 1200), nullptr);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_INVALIDPARAMETER);
  // A number that no instance has. It yields a null handle, as bad input does.
  EXPECT_EQ(DdeCreateStringHandle(instance_ + 100, "x", CP_WINANSI), nullptr);

  BYTE text[] = "[ShowGroup(Tabulon, 3)]";
  // The offset of 2 reserves two bytes in front of the text. The text is 23 characters and a zero,
  // so the object holds 26 bytes.
  const HDDEDATA data = DdeCreateDataHandle(instance_, text, sizeof text, 2, nullptr, CF_TEXT, 0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(DdeGetData(data, nullptr, 0, 0), sizeof text + 2) << "the offset comes before the bytes";
  char copy[8] = {};
  // Offsets count from the start of the object: bytes 0 and 1 are the reserved ones, byte 2 is
  // "[", and the 5 bytes from 3 on are "ShowG". The zeroed array supplies the end of the string.
  EXPECT_EQ(DdeGetData(data, reinterpret_cast<LPBYTE>(copy), 5, 3), 5u);
  EXPECT_STREQ(copy, "ShowG");
  // Offset 100 lies beyond the 26 bytes, so nothing is copied.
  EXPECT_EQ(DdeGetData(data, reinterpret_cast<LPBYTE>(copy), 5, 100), 0u);
}

TEST_F(DdeTest, TransactionsThatAreNotOffered) {
  const auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  BYTE text[] = "ok";
  // Only transactions that wait for their answer are carried out; an asynchronous one is turned
  // down as a bad parameter. The null result pointer is allowed, as the last call of this test
  // shows.
  EXPECT_EQ(DdeClientTransaction(text, sizeof text, conversation, nullptr, CF_TEXT, XTYP_EXECUTE, TIMEOUT_ASYNC,
                                 nullptr),
            nullptr);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_INVALIDPARAMETER);
  EXPECT_EQ(DdeClientTransaction(nullptr, 0xFFFFFFFF, conversation, nullptr, CF_TEXT, XTYP_EXECUTE, 100, nullptr),
            nullptr)
      << "length -1 without a data handle";
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_INVALIDPARAMETER);
  EXPECT_NE(DdeClientTransaction(text, sizeof text, conversation, nullptr, CF_TEXT, XTYP_EXECUTE, 2000, nullptr),
            nullptr)
      << "the conversation still serves";
}

// --- Serving ---------------------------------------------------------------

TEST_F(DdeTest, OneProcessServesAServiceAndADeadOnesSocketIsReplaced) {
  // Without APPCMD_CLIENTONLY this instance may register services, so the test process competes
  // with the child for one name.
  DWORD server = 0;
  ASSERT_EQ(DdeInitialize(&server, Record, 0, 0), DMLERR_NO_ERROR);
  const HSZ name = DdeCreateStringHandle(server, kService, CP_WINANSI);

  auto child = StartServer();
  EXPECT_EQ(DdeServiceProcess(kService), child->pid());
  EXPECT_EQ(DdeNameService(server, name, nullptr, DNS_REGISTER), nullptr) << "served by the child";
  EXPECT_EQ(DdeGetLastError(server), DMLERR_SYS_ERROR);
  // A second process is refused the name as well, while the first child goes on holding it.
  EXPECT_EQ(ChildServer({"serve", kService}).firstLine(), "refused");

  child->Kill();
  // The killed child's socket file is still in the folder, but with no process behind it the
  // service counts as not served. That is what lets the registration below take the name over.
  EXPECT_EQ(DdeServiceProcess(kService), 0);
  EXPECT_NE(DdeNameService(server, name, nullptr, DNS_REGISTER), nullptr);
  // The lookup ignores case too, and now names this process.
  EXPECT_EQ(DdeServiceProcess("testsvc"), ::getpid());
  EXPECT_NE(DdeNameService(server, name, nullptr, DNS_UNREGISTER), nullptr);
  EXPECT_EQ(DdeServiceProcess(kService), 0);
  EXPECT_FALSE(fs::exists(SocketFolder() / kService)) << "a server that stops takes its socket away";
  EXPECT_TRUE(DdeUninitialize(server));

  const HSZ clientName = DdeCreateStringHandle(instance_, "OTHER", CP_WINANSI);
  EXPECT_EQ(DdeNameService(instance_, clientName, nullptr, DNS_REGISTER), nullptr);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_DLL_USAGE) << "a client-only instance serves nothing";
}

TEST_F(DdeTest, PeerOfAnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs to act as another user";
  const auto server = StartServer();
  // Let the other user reach the socket at all; the server must still refuse.
  fs::permissions(runtime_, fs::perms::all);
  // Search permission is enough to reach a file by its known name, and connecting to a Unix socket
  // on Linux needs write permission on it. The modes are loosened only after the start, since the
  // server would have refused this folder.
  fs::permissions(SocketFolder(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(SocketFolder() / kService, fs::perms::all);
  // "closed" means that the connection was made and the server then ended it. "no connection"
  // would mean that the file permissions stopped the other user, which is not what is tested.
  EXPECT_EQ(testing::RunHelper({"as-user", "65534", kService}), "closed");
}

TEST_F(DdeTest, SocketFolderDeeperThanASocketAddressHolds) {
  // Two names of 60 characters exceed the 108 bytes that a Linux socket address has for its path.
  // The folder lies inside the test's own, so TearDown removes it too.
  const fs::path deep = runtime_ / std::string(60, 'd') / std::string(60, 'e');
  fs::create_directories(deep);
  // The client instance already exists here, so it must look the directory up when it connects and
  // not when it is initialised.
  UseRuntime(deep);
  const auto server = StartServer();
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  EXPECT_NE(Execute(conversation, "ok"), nullptr);
}

// --- Malformed traffic -------------------------------------------------------

struct RawCase {
  const char* name;
  // The length counts the body from its type byte on. The hello's 17000000 is 23: type 1, magic
  // word 4, version 2, then 2 + 7 for "TESTSVC" and 2 + 5 for "TOPIC". Apart from the deliberately
  // wrong lengths, a changed case must keep this sum right, or it would test the length check
  // instead of its own fault.
  const char* hex;
};

// A connection to the service's socket that speaks bytes of the test's own.
int RawConnection(const fs::path& socketFolder) {
  // Zeroed, and one byte fewer is copied than fits, so the path always ends with a zero. The path
  // is used as it is, so this works only from a short runtime directory such as SetUp's. The
  // caller closes the socket.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (socketFolder / kService).string();
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return socket;
}

class DdeMalformedFromClient : public DdeTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(DdeMalformedFromClient, ServerEndsThatConnectionAndServesOn) {
  const auto server = StartServer();
  const int raw = RawConnection(SocketFolder());
  const std::string bytes = testing::BytesOfHex(GetParam().hex);
  // MSG_NOSIGNAL turns a connection that is already closed into a failed send; otherwise SIGPIPE
  // would end the whole test program.
  ASSERT_EQ(::send(raw, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  // Whatever the server answers, it ends the connection.
  char answer[256];
  // With a limit of 2 seconds, a server that keeps the connection open makes recv give -1 and fail
  // the check below, where it would otherwise block for good.
  timeval wait{2, 0};
  ::setsockopt(raw, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  ssize_t got;
  // Any reply is read and dropped until recv gives 0 for the end of the stream or -1 for an error.
  while ((got = ::recv(raw, answer, sizeof answer, 0)) > 0) {
  }
  EXPECT_EQ(got, 0) << "the connection was ended";
  ::close(raw);
  // A fresh, well-formed conversation shows that the bad bytes cost only their own connection.
  const HCONV conversation = Connect();
  ASSERT_NE(conversation, nullptr);
  EXPECT_NE(Execute(conversation, "ok"), nullptr);
}

// Frames: 32-bit little-endian length, then the body; a hello is type 1,
// "TDDE", version, then service and topic each with a 16-bit length.
INSTANTIATE_TEST_SUITE_P(
    Frames, DdeMalformedFromClient,
    ::testing::Values(
        RawCase{"OversizedLength", "ffffffff 01"}, RawCase{"ZeroLength", "00000000"},
        RawCase{"UnknownType", "01000000 09"},
        RawCase{"HelloWithAWrongMagicWord", "17000000 01 54444458 0100 0700 54455354535643 0500 544f504943"},
        RawCase{"HelloLongerThanItsFields", "19000000 01 54444445 0100 0700 54455354535643 0500 544f504943 0000"},
        RawCase{"HelloOfAnotherVersion", "17000000 01 54444445 0200 0700 54455354535643 0500 544f504943"},
        RawCase{"ExecuteBeforeHello", "0a000000 03 01000000 0100 6f6b00"},
        RawCase{"AnswerFromAClient", "07000000 04 01000000 0080"}),
    [](const auto& info) { return std::string(info.param.name); });

class DdeMalformedFromServer : public DdeTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(DdeMalformedFromServer, ClientGetsNoConversation) {
  // The helper listens under the same name but answers the client's hello with the case's bytes,
  // so the fault lies in the reply alone.
  const auto server = StartServer({"raw", kService, GetParam().hex});
  EXPECT_EQ(Connect(), nullptr);
  EXPECT_EQ(DdeGetLastError(instance_), DMLERR_NO_CONV_ESTABLISHED);
  // A failed handshake must also take its socket out of the event sources, or later pumps would
  // watch a dead connection.
  EXPECT_TRUE(EventSourceDescriptors().empty());
}

// A proper welcome has a body of 4 bytes: type 2, a 16-bit version and a flag. 01 accepts and 00
// refuses; 07 is neither and must not pass for acceptance. The empty string makes the helper close
// without answering.
INSTANTIATE_TEST_SUITE_P(Answers, DdeMalformedFromServer,
                         ::testing::Values(RawCase{"ClosesAtOnce", ""}, RawCase{"Garbage", "03000000 63c2a7"},
                                           RawCase{"OversizedLength", "ffffff7f 02"},
                                           RawCase{"WelcomeOfAnotherVersion", "04000000 02 0200 01"},
                                           RawCase{"RefusingWelcome", "04000000 02 0100 00"},
                                           RawCase{"WelcomeWithABadFlag", "04000000 02 0100 07"},
                                           RawCase{"AnswerInsteadOfAWelcome", "07000000 04 01000000 0080"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16
