// DDE conversations, of either side: watched while open, ended by either.
#include "dde_state.h"

namespace win16::dde {

HCONV AddConversation(std::unique_ptr<Conversation> conversation, void (*onReadable)(HandleValue)) {
  const HandleValue handle = NewHandle();
  conversation->source = AddEventSource(conversation->socket, [handle, onReadable] { onReadable(handle); });
  TheLibrary().conversations[handle] = std::move(conversation);
  return AsHandle<HCONV>(handle);
}

void DropConversation(HCONV conversation) {
  auto& conversations = TheLibrary().conversations;
  const auto found = conversations.find(ValueOf(conversation));
  if (found == conversations.end()) return;
  RemoveEventSource(found->second->source);
  CloseSocket(found->second->socket);  // the partner reads the end of the connection
  conversations.erase(found);
}

}  // namespace win16::dde

namespace win16 {

BOOL DdeDisconnect(HCONV conversation) {
  if (dde::FindConversation(conversation) == nullptr) return FALSE;
  dde::DropConversation(conversation);
  return TRUE;
}

}  // namespace win16
