// --exec as a DDE client, and --stop by the serving process's number.
#include "client.h"

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "server.h"
#include "win16/dde_host.h"
#include "win16/ddeml.h"
#include "win16/text.h"

namespace progman {
namespace {

using namespace win16;

// Failure and StopServer print "5 seconds" as fixed text, so those messages must change together
// with these two limits.
constexpr DWORD kExecuteTimeoutMs = 5000;
constexpr auto kStopWait = std::chrono::seconds(5);

// The client needs no notifications: SendExecute waits for its one transaction to finish, so every
// callback is answered with null.
HDDEDATA IgnoreNotifications(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

void NotServing() { std::fprintf(stderr, "progman: no progman serves PROGMAN (start one with: progman --daemon)\n"); }

// No conversation came about: none serves, or the one that serves (stopped,
// or hanging) did not answer the connection.
void NoConversation() {
  if (const long server = DdeServiceProcess(kServiceName); server != 0)
    std::fprintf(stderr, "progman: the progman that serves PROGMAN (process %ld) did not answer within 5 seconds\n",
                 server);
  else
    NotServing();
}

// The code comes from DdeGetLastError. Errors without a case of their own count as a broken
// conversation.
const char* Failure(UINT error) {
  switch (error) {
    case DMLERR_NOTPROCESSED:
      return "the commands were not carried out, and nothing was changed (a progman serving in the foreground logs why)";
    case DMLERR_EXECACKTIMEOUT:
      return "progman did not answer within 5 seconds";
    case DMLERR_BUSY:
      return "progman was busy";
    default:
      return "the conversation with progman broke off";
  }
}

}  // namespace

int SendExecute(const std::string& commandsUtf8) {
  DWORD instance = 0;
  if (DdeInitialize(&instance, IgnoreNotifications, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return 1;
  const HSZ name = DdeCreateStringHandle(instance, kServiceName, CP_WINANSI);
  // The same string handle serves as service and as topic.
  const HCONV conversation = DdeConnect(instance, name, name, nullptr);
  if (conversation == nullptr) {
    NoConversation();
    DdeUninitialize(instance);
    return 1;
  }
  std::string text = Utf8ToAnsi(commandsUtf8);
  // The size counts the terminating zero byte, where ParseCommands stops reading: a command string
  // of 19 characters is sent as 20 bytes.
  const HDDEDATA data = DdeCreateDataHandle(instance, reinterpret_cast<LPBYTE>(text.data()),
                                            static_cast<DWORD>(text.size() + 1), 0, nullptr, CF_TEXT, 0);
  DWORD result = 0;
  // A length of 0xFFFFFFFF tells DDEML that the first argument is a data handle and not a pointer
  // to bytes. A null handle skips the transaction and counts as a failure.
  const bool done = data != nullptr && DdeClientTransaction(reinterpret_cast<LPBYTE>(data), 0xFFFFFFFF, conversation,
                                                            nullptr, CF_TEXT, XTYP_EXECUTE, kExecuteTimeoutMs,
                                                            &result) != nullptr;
  // The last error belongs to this instance, so it is read before DdeUninitialize ends the
  // instance.
  if (!done) std::fprintf(stderr, "progman: %s\n", Failure(DdeGetLastError(instance)));
  DdeDisconnect(conversation);
  DdeUninitialize(instance);
  return done ? 0 : 1;
}

// SIGTERM only asks the process to end, so success is judged by the service registration: the loop
// polls it every 10 ms until it no longer names the signalled process.
int StopServer() {
  const long server = DdeServiceProcess(kServiceName);
  if (server == 0) {
    NotServing();
    return 1;
  }
  if (::kill(static_cast<pid_t>(server), SIGTERM) != 0) {
    std::perror("progman: cannot stop the serving progman");
    return 1;
  }
  const auto deadline = std::chrono::steady_clock::now() + kStopWait;
  // Comparing with the old process number, not with 0, also ends the wait when another progman has
  // taken over the service meanwhile.
  while (DdeServiceProcess(kServiceName) == server) {
    if (std::chrono::steady_clock::now() >= deadline) {
      std::fprintf(stderr, "progman: process %ld did not stop within 5 seconds\n", server);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

}  // namespace progman
