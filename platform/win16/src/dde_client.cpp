// The client side of DDE: connecting to a service and executing commands.
#include <sys/socket.h>

#include <chrono>
#include <variant>

#include "dde_state.h"

namespace win16::dde {
namespace {

// How long a connection waits for a server that is there but does not
// answer its hello.
constexpr auto kConnectTimeout = std::chrono::seconds(5);

enum class Wait { kArrived, kTimedOut, kPeerGone };

// The next message of the connection, waiting for its bytes until
// `deadline`.  kPeerGone when the server closed the connection, it failed,
// or a frame was malformed.
Wait Receive(int socket, FrameReader& reader, Clock::time_point deadline, Message& message) {
  for (;;) {
    switch (reader.Next(message)) {
      case FrameReader::Result::kMessage:
        return Wait::kArrived;
      case FrameReader::Result::kMalformed:
        return Wait::kPeerGone;
      case FrameReader::Result::kNeedMore:
        if (!WaitReadable(socket, deadline)) return Wait::kTimedOut;
        if (!ReadAvailable(socket, reader)) return Wait::kPeerGone;
    }
  }
}

// The server's answer to a hello; false when it refused, did not answer in
// time, or spoke something else.
bool Welcomed(int socket, FrameReader& reader, Clock::time_point deadline) {
  Message message;
  if (Receive(socket, reader, deadline, message) != Wait::kArrived) return false;
  const Welcome* welcome = std::get_if<Welcome>(&message);
  return welcome != nullptr && welcome->accepted && welcome->version == kProtocolVersion;
}

// Waits for the answer to transaction `id`; answers to earlier transactions
// that timed out arrive late and are passed over.
Wait AwaitAnswer(Conversation& conversation, std::uint32_t id, Clock::time_point deadline, std::uint16_t& status) {
  for (;;) {
    Message message;
    if (const Wait wait = Receive(conversation.socket, conversation.reader, deadline, message); wait != Wait::kArrived)
      return wait;
    const ExecuteAnswer* answer = std::get_if<ExecuteAnswer>(&message);
    if (answer == nullptr) return Wait::kPeerGone;
    if (answer->transaction == id) {
      status = answer->status;
      return Wait::kArrived;
    }
  }
}

// The server has gone, or spoke nonsense: the conversation is over, and the
// message loop tells the callback.  Shutting the socket down keeps it
// readable, so its event source fires.
void MarkPeerGone(Conversation& conversation) {
  conversation.peerGone = true;
  ::shutdown(conversation.socket, SHUT_RDWR);
}

// The event source of a client conversation: what arrives outside a
// transaction is a late answer or the end of the conversation.
void OnClientReadable(HandleValue handle) {
  const HCONV hconv = AsHandle<HCONV>(handle);
  Conversation* conversation = FindConversation(hconv);
  if (conversation == nullptr) return;
  bool open = ReadAvailable(conversation->socket, conversation->reader);
  Message message;
  FrameReader::Result result;
  while (open && (result = conversation->reader.Next(message)) != FrameReader::Result::kNeedMore)
    open = result == FrameReader::Result::kMessage && std::holds_alternative<ExecuteAnswer>(message);
  if (open && !conversation->peerGone) return;
  const DWORD instance = conversation->instance;
  DropConversation(hconv);
  CallBack(instance, XTYP_DISCONNECT, 0, hconv, nullptr, nullptr);
}

// The command that a transaction carries, taken from a data handle (which
// the library then owns and frees) or from the bytes given.
bool TakeCommand(LPBYTE data, DWORD length, std::string& command) {
  if (length == 0xFFFFFFFF) {
    auto& objects = TheLibrary().data;
    const auto found = objects.find(ValueOf(reinterpret_cast<HDDEDATA>(data)));
    if (found == objects.end()) return false;
    command = std::move(found->second.bytes);
    objects.erase(found);
    return true;
  }
  if (data == nullptr) return length == 0;
  if (length > kMaxExecute) return false;
  command.assign(reinterpret_cast<const char*>(data), length);
  return true;
}

}  // namespace
}  // namespace win16::dde

namespace win16 {

using namespace dde;

HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT /*context*/) {
  Instance* found = FindInstance(instance);
  if (found == nullptr) return nullptr;
  Hello hello;
  hello.service = TextOf(*found, service);
  hello.topic = TextOf(*found, topic);
  if (hello.service.empty()) return Fail<HCONV>(instance, DMLERR_INVALIDPARAMETER);

  const int socket = ConnectToService(hello.service);
  if (socket < 0) return Fail<HCONV>(instance, DMLERR_NO_CONV_ESTABLISHED);
  const auto deadline = Clock::now() + kConnectTimeout;
  auto conversation = std::make_unique<Conversation>();
  if (!SendAll(socket, Encode(hello), deadline) || !Welcomed(socket, conversation->reader, deadline)) {
    CloseSocket(socket);
    return Fail<HCONV>(instance, DMLERR_NO_CONV_ESTABLISHED);
  }
  conversation->instance = instance;
  conversation->isClient = true;
  conversation->connected = true;
  conversation->socket = socket;
  conversation->service = service;
  conversation->topic = topic;
  return AddConversation(std::move(conversation), OnClientReadable);
}

HDDEDATA DdeClientTransaction(LPBYTE data, DWORD length, HCONV hconv, HSZ /*item*/, UINT format, UINT type,
                              DWORD timeoutMs, LPDWORD result) {
  if (result != nullptr) *result = 0;
  std::string command;
  const bool haveCommand = TakeCommand(data, length, command);
  Conversation* conversation = FindConversation(hconv);
  if (conversation == nullptr) return nullptr;
  const DWORD instance = conversation->instance;
  if (!haveCommand || type != XTYP_EXECUTE || timeoutMs == TIMEOUT_ASYNC || !conversation->isClient)
    return Fail<HDDEDATA>(instance, DMLERR_INVALIDPARAMETER);
  if (conversation->peerGone) return Fail<HDDEDATA>(instance, DMLERR_SERVER_DIED);

  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::uint32_t id = ++conversation->lastTransaction;
  const std::string frame = Encode(Execute{id, static_cast<std::uint16_t>(format), std::move(command)});
  if (!SendAll(conversation->socket, frame, deadline)) {
    // Part of a frame may have gone: the connection cannot be used again.
    MarkPeerGone(*conversation);
    return Fail<HDDEDATA>(instance, Clock::now() >= deadline ? DMLERR_EXECACKTIMEOUT : DMLERR_SERVER_DIED);
  }
  std::uint16_t status = 0;
  switch (AwaitAnswer(*conversation, id, deadline, status)) {
    case Wait::kTimedOut:
      return Fail<HDDEDATA>(instance, DMLERR_EXECACKTIMEOUT);
    case Wait::kPeerGone:
      MarkPeerGone(*conversation);
      return Fail<HDDEDATA>(instance, DMLERR_SERVER_DIED);
    case Wait::kArrived:
      break;
  }
  if (result != nullptr) *result = status;
  if ((status & DDE_FACK) != 0) return AsHandle<HDDEDATA>(TRUE);
  return Fail<HDDEDATA>(instance, (status & DDE_FBUSY) != 0 ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
}

}  // namespace win16
