// The helper program of the DDE tests: a scripted server, a server that
// answers with raw bytes, and a client of another user.  See
// dde_test_server.h.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "dde_socket.h"
#include "dde_test_server.h"
#include "dde_wire.h"
#include "win16/dde_host.h"
#include "win16/ddeml.h"
#include "win16/event_sources.h"

namespace {

using namespace win16;

// Runs as a process of its own in one of three modes picked by the first argument, and reports its
// state as single lines on standard output. In serve mode ScriptedCallback answers from inside
// PumpEventSources; a conversation that is to end is just noted in endAfterAnswer, and the loop in
// Serve disconnects it once the pump has returned. Raw mode works below DDEML, on the socket
// itself, and sends the given bytes whatever the peer asked. As-user mode gives up its own user,
// sends one Hello and names the outcome.
HSZ topicHandle = nullptr;
std::vector<HCONV> endAfterAnswer;

HDDEDATA ScriptedCallback(UINT type, UINT, HCONV conversation, HSZ hsz1, HSZ, HDDEDATA data, DWORD, DWORD) {
  // The topic is compared as a handle, not as text, so topicHandle has to be set before the first
  // connect is served.
  if (type == XTYP_CONNECT) return hsz1 == topicHandle ? reinterpret_cast<HDDEDATA>(TRUE) : nullptr;
  if (type != XTYP_EXECUTE) return nullptr;
  char text[64] = {};
  // The zeroed buffer and the byte held back keep the text terminated; a command is compared by
  // its first 63 bytes at most.
  DdeGetData(data, reinterpret_cast<LPBYTE>(text), sizeof text - 1, 0);
  const std::string command = text;
  UINT answer = DDE_FNOTPROCESSED;
  if (command == "ok") answer = DDE_FACK;
  if (command == "busy") answer = DDE_FBUSY;
  if (command == "slow") {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    answer = DDE_FACK;
  }
  if (command == "hang up") {
    // Disconnecting here would end the conversation before its answer has been returned.
    endAfterAnswer.push_back(conversation);
    answer = DDE_FACK;
  }
  return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(answer));
}

void Say(const char* line) {
  std::printf("%s\n", line);
  // Standard output into a pipe is fully buffered, so without the flush a waiting parent would not
  // see the line while the loops run on.
  std::fflush(stdout);
}

int Serve(const char* service) {
  DWORD instance = 0;
  DdeInitialize(&instance, ScriptedCallback, 0, 0);
  const HSZ serviceHandle = DdeCreateStringHandle(instance, service, CP_WINANSI);
  topicHandle = DdeCreateStringHandle(instance, "TOPIC", CP_WINANSI);
  if (DdeNameService(instance, serviceHandle, nullptr, DNS_REGISTER) == nullptr) {
    Say("refused");
    return 1;
  }
  Say("serving");
  for (;;) {
    PumpEventSources(-1);
    for (HCONV conversation : endAfterAnswer) DdeDisconnect(conversation);
    endAfterAnswer.clear();
  }
}

bool WaitReadable(int fd, int ms) {
  pollfd watched{fd, POLLIN, 0};
  return ::poll(&watched, 1, ms) > 0;
}

int AnswerRaw(const char* service, const char* hex) {
  std::optional<dde::Listener> listener = dde::Listen(service);
  if (!listener) {
    Say("refused");
    return 1;
  }
  Say("serving");
  const std::string answer = testing::BytesOfHex(hex);
  for (;;) {
    WaitReadable(listener->socket, -1);
    const int peer = dde::AcceptPeer(listener->socket);
    if (peer < 0) continue;
    char bytes[4096];
    // With an empty answer the peer is accepted and closed at once, without a byte sent.
    if (!answer.empty() && WaitReadable(peer, 2000) && ::recv(peer, bytes, sizeof bytes, 0) > 0) {
      ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
      // Later bytes are read and dropped until the peer closes or stays quiet for two seconds,
      // which keeps the connection open meanwhile.
      while (WaitReadable(peer, 2000) && ::recv(peer, bytes, sizeof bytes, 0) > 0) {
      }
    }
    ::close(peer);
  }
}

int ConnectAsUser(const char* uid, const char* service) {
  const uid_t user = static_cast<uid_t>(std::stoul(uid));
  // The group has to change first: once setuid has given up root, setgid to a foreign group is
  // refused.
  if (::setgid(user) != 0 || ::setuid(user) != 0) {
    Say("cannot become the user");
    return 1;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = DdeSocketDirectory() + "/" + dde::SocketFileName(service);
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    Say("no connection");
    return 1;
  }
  const std::string hello = dde::Encode(dde::Hello{dde::kProtocolVersion, service, "TOPIC"});
  ::send(socket, hello.data(), hello.size(), MSG_NOSIGNAL);
  char bytes[64];
  // A closed connection counts as readable too, so recv tells the two apart: 0 bytes mean closed.
  if (!WaitReadable(socket, 2000)) Say("silent");
  else Say(::recv(socket, bytes, sizeof bytes, 0) > 0 ? "welcomed" : "closed");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "serve" && argc == 3) return Serve(argv[2]);
  if (mode == "raw" && argc == 4) return AnswerRaw(argv[2], argv[3]);
  if (mode == "as-user" && argc == 4) return ConnectAsUser(argv[2], argv[3]);
  std::fprintf(stderr, "usage: dde_test_server serve SERVICE | raw SERVICE HEX | as-user UID SERVICE\n");
  return 2;
}
