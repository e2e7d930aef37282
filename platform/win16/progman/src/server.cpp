// Serving PROGMAN: the DDE callback, the signals that end the service and
// the message loop in between.
#include "server.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "execute.h"
#include "win16/dde_host.h"
#include "win16/ddeml.h"
#include "win16/event_sources.h"
#include "win16/text.h"

namespace progman {
namespace {

using namespace win16;

// What the callback needs; it has no argument of the program's own.
struct ServerState {
  std::string storePath;
  bool log = false;
  HSZ name = nullptr;  // service and topic alike
};
// Serve points this at its own local before it calls DdeInitialize, so Callback, RunExecute and
// Log use it without a null check. It is meaningful only while Serve runs.
ServerState* state = nullptr;

// Global because a signal handler gets no context of its own. The message loop watches end 0, the
// handler writes to end 1, and -1 marks an end that is not open.
int stopPipe[2] = {-1, -1};

// Runs in signal context, so it does nothing but write(), which is async-signal-safe. The pipe
// does not block, so when it is full the byte is dropped, and the bytes already in it are enough
// to wake the loop.
void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &byte, 1);
}

void Log(const std::string& utf8) {
  if (state->log) std::fprintf(stderr, "progman: %s\n", utf8.c_str());
}

HDDEDATA RunExecute(UINT format, HDDEDATA data) {
  // A null buffer asks for the size alone; the second call then copies into a string of that size.
  std::string text(DdeGetData(data, nullptr, 0, 0), '\0');
  DdeGetData(data, reinterpret_cast<LPBYTE>(text.data()), static_cast<DWORD>(text.size()), 0);
  // The data may run on past the text's closing zero: "[A(x)]\0junk" is cut to its first 6
  // characters. Without a zero the whole block is the text.
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  // Data in another format never reaches ExecuteCommands, so the store is not touched for it.
  const Outcome outcome =
      format == CF_TEXT ? ExecuteCommands(text, state->storePath) : Outcome{false, "not text (CF_TEXT)"};
  Log(AnsiToUtf8(text) + (outcome.done ? " -> done" : " -> failed: " + AnsiToUtf8(outcome.why)));
  return reinterpret_cast<HDDEDATA>(static_cast<std::uintptr_t>(outcome.done ? DDE_FACK : DDE_FNOTPROCESSED));
}

HDDEDATA Callback(UINT type, UINT format, HCONV, HSZ hsz1, HSZ hsz2, HDDEDATA data, DWORD, DWORD) {
  switch (type) {
    case XTYP_CONNECT:  // hsz1 the topic, hsz2 the service
      // One handle is compared with both because service and topic share a name, and DDEML gives
      // equal names equal handles.
      return hsz1 == state->name && hsz2 == state->name ? reinterpret_cast<HDDEDATA>(TRUE) : nullptr;
    case XTYP_EXECUTE:
      return RunExecute(format, data);
    default:
      return nullptr;
  }
}

// SIGTERM and SIGINT write to a pipe that the message loop watches.
EventSourceId CatchStopSignals(bool& stop) {
  // Returns 0 as the sign of failure, with errno still set for the perror in Serve.
  if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return 0;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);  // a log reader that has gone must not end the service
  // The lambda refers to a local of Serve, so the source must be removed before Serve returns.
  return AddEventSource(stopPipe[0], [&stop] { stop = true; });
}

// The source goes first, so the loop is never left watching a descriptor that is closed or has
// been reused.
void ReleaseStopSignals(EventSourceId source) {
  RemoveEventSource(source);
  for (int& end : stopPipe) {
    ::close(end);
    end = -1;
  }
}

void ExplainRefusal() {
  if (const long holder = DdeServiceProcess(kServiceName); holder != 0)
    std::fprintf(stderr, "progman: another progman (process %ld) serves PROGMAN already\n", holder);
  else
    std::fprintf(stderr,
                 "progman: cannot serve PROGMAN in %s (it must be a folder of this user's own with mode 0700)\n",
                 DdeSocketDirectory().c_str());
}

}  // namespace

int Serve(const std::string& storePath, bool log, const std::function<void()>& onServing) {
  ServerState serverState{storePath, log, nullptr};
  state = &serverState;
  DWORD instance = 0;
  if (DdeInitialize(&instance, Callback, 0, 0) != DMLERR_NO_ERROR) return 1;
  serverState.name = DdeCreateStringHandle(instance, kServiceName, CP_WINANSI);
  bool stop = false;
  // Signals are caught before the name is registered, so a stop that arrives as soon as clients
  // can connect still goes through the orderly shutdown below.
  const EventSourceId stopSource = CatchStopSignals(stop);
  if (stopSource == 0) {
    std::perror("progman: cannot watch for signals");
    DdeUninitialize(instance);
    return 1;
  }
  if (DdeNameService(instance, serverState.name, nullptr, DNS_REGISTER) == nullptr) {
    ExplainRefusal();
    ReleaseStopSignals(stopSource);
    DdeUninitialize(instance);
    return 1;
  }
  Log("serving PROGMAN; groups in " + storePath);
  // Runs only after the registration succeeded: the parent of a daemon takes this call as the sign
  // that clients can connect.
  onServing();
  while (!stop) PumpEventSources(-1);
  ReleaseStopSignals(stopSource);
  DdeUninitialize(instance);
  Log("stopped");
  return 0;
}

}  // namespace progman
