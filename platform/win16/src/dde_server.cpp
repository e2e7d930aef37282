// The server side of DDE: serving a service, taking conversations and
// carrying out their commands through the instance's callback.
//
// A server never waits for a client: it reads what has arrived when the
// message loop finds a socket readable, and an answer that does not fit into
// the socket at once ends that conversation.
#include <variant>
#include <vector>

#include "dde_state.h"

namespace win16::dde {
namespace {

bool Answer(const Conversation& conversation, const Message& message) {
  return SendAll(conversation.socket, Encode(message), Clock::now());
}

bool Serves(DWORD instance, HSZ service) {
  for (const auto& [handle, served] : TheLibrary().services)
    if (served.instance == instance && served.name == service) return true;
  return false;
}

// The hello of a new client: the callback decides on its topic.  False
// when the conversation does not go on.
bool AnswerHello(HCONV hconv, const Hello& hello) {
  Conversation* conversation = FindConversation(hconv);
  Instance* instance = FindInstance(conversation->instance);
  if (conversation->connected || instance == nullptr) return false;
  const DWORD id = instance->id;
  const HSZ service = StringHandleFor(*instance, hello.service);
  const HSZ topic = StringHandleFor(*instance, hello.topic);
  const bool accepted = hello.version == kProtocolVersion && Serves(id, service) &&
                        CallBack(id, XTYP_CONNECT, 0, nullptr, topic, service) != nullptr;
  conversation = FindConversation(hconv);
  if (conversation == nullptr || !Answer(*conversation, Welcome{kProtocolVersion, accepted}) || !accepted)
    return false;
  conversation->connected = true;
  conversation->service = service;
  conversation->topic = topic;
  CallBack(id, XTYP_CONNECT_CONFIRM, 0, hconv, topic, service);
  return FindConversation(hconv) != nullptr;
}

// One command for the callback, and the DDE_ flags of its answer back.
bool RunExecute(HCONV hconv, Execute& execute) {
  Conversation* conversation = FindConversation(hconv);
  if (!conversation->connected) return false;
  const DWORD instance = conversation->instance;
  const HDDEDATA data = NewData(instance, execute.format, std::move(execute.command));
  const HDDEDATA answer = CallBack(instance, XTYP_EXECUTE, execute.format, hconv, conversation->topic, nullptr, data);
  FreeData(data);
  const auto status = static_cast<std::uint16_t>(ValueOf(answer) & (DDE_FACK | DDE_FBUSY));
  conversation = FindConversation(hconv);
  return conversation != nullptr && Answer(*conversation, ExecuteAnswer{execute.transaction, status});
}

bool Handle(HCONV hconv, Message& message) {
  if (const Hello* hello = std::get_if<Hello>(&message)) return AnswerHello(hconv, *hello);
  if (Execute* execute = std::get_if<Execute>(&message)) return RunExecute(hconv, *execute);
  return false;  // a client sends nothing else
}

void OnServerReadable(HandleValue handle) {
  const HCONV hconv = AsHandle<HCONV>(handle);
  Conversation* conversation = FindConversation(hconv);
  if (conversation == nullptr) return;
  // What came before the client closed is carried out all the same.
  const bool peerOpen = ReadAvailable(conversation->socket, conversation->reader);
  for (;;) {
    Message message;
    const FrameReader::Result result = conversation->reader.Next(message);
    if (result == FrameReader::Result::kNeedMore && peerOpen) return;
    const bool goOn = result == FrameReader::Result::kMessage && Handle(hconv, message);
    conversation = FindConversation(hconv);
    if (conversation == nullptr) return;  // the callback ended it
    if (!goOn) break;
  }
  const bool wasConnected = conversation->connected;
  const DWORD instance = conversation->instance;
  DropConversation(hconv);
  if (wasConnected) CallBack(instance, XTYP_DISCONNECT, 0, hconv, nullptr, nullptr);
}

void OnListenerReadable(HandleValue handle) {
  auto& services = TheLibrary().services;
  const auto found = services.find(handle);
  if (found == services.end()) return;
  const DWORD instance = found->second.instance;
  const int listener = found->second.listener.socket;
  for (int socket; (socket = AcceptPeer(listener)) >= 0;) {
    auto conversation = std::make_unique<Conversation>();
    conversation->instance = instance;
    conversation->isClient = false;
    conversation->socket = socket;
    AddConversation(std::move(conversation), OnServerReadable);
  }
}

}  // namespace

void StopServices(DWORD instance, HSZ name) {
  auto& services = TheLibrary().services;
  for (auto it = services.begin(); it != services.end();) {
    Service& service = it->second;
    if (service.instance != instance || (name != nullptr && service.name != name)) {
      ++it;
      continue;
    }
    RemoveEventSource(service.source);
    StopListening(service.listener);
    it = services.erase(it);
  }
}

}  // namespace win16::dde

namespace win16 {

using namespace dde;

HDDEDATA DdeNameService(DWORD instance, HSZ service, HSZ /*reserved*/, UINT commands) {
  Instance* found = FindInstance(instance);
  if (found == nullptr) return nullptr;
  if (found->clientOnly) return Fail<HDDEDATA>(instance, DMLERR_DLL_USAGE);
  if (commands == DNS_UNREGISTER) {
    StopServices(instance, service);
    return AsHandle<HDDEDATA>(TRUE);
  }
  const std::string text = TextOf(*found, service);
  if (commands != DNS_REGISTER || text.empty()) return Fail<HDDEDATA>(instance, DMLERR_INVALIDPARAMETER);
  if (Serves(instance, service)) return AsHandle<HDDEDATA>(TRUE);

  std::optional<Listener> listener = Listen(text);
  if (!listener) return Fail<HDDEDATA>(instance, DMLERR_SYS_ERROR);
  const HandleValue handle = NewHandle();
  Service& served = TheLibrary().services[handle];
  served.instance = instance;
  served.name = service;
  served.listener = *listener;
  served.source = AddEventSource(listener->socket, [handle] { OnListenerReadable(handle); });
  return AsHandle<HDDEDATA>(TRUE);
}

}  // namespace win16
