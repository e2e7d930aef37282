// What the DDE library holds: its instances and every handle they own.
//
// Handles are numbers from one counter for the whole process, so a handle
// of one kind or instance is never mistaken for another's.  Callbacks may
// end conversations and instances while the library is inside a handler, so
// code that called one looks what it holds up again by handle afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dde_socket.h"
#include "dde_wire.h"
#include "win16/ddeml.h"
#include "win16/event_sources.h"

namespace win16::dde {

using HandleValue = std::uintptr_t;

struct Instance {
  DWORD id = 0;
  PFNCALLBACK callback = nullptr;
  bool clientOnly = false;
  UINT lastError = DMLERR_NO_ERROR;
  std::vector<std::pair<HSZ, std::string>> strings;  // by handle, first spelling kept
};

struct DataObject {
  DWORD instance = 0;
  UINT format = 0;
  std::string bytes;
};

struct Conversation {
  DWORD instance = 0;
  bool isClient = true;
  bool connected = false;  // a server's: the hello was accepted
  bool peerGone = false;   // a client's: the server left; XTYP_DISCONNECT is due
  int socket = -1;
  EventSourceId source = 0;
  FrameReader reader;
  HSZ service = nullptr;
  HSZ topic = nullptr;
  std::uint32_t lastTransaction = 0;
};

struct Service {
  DWORD instance = 0;
  HSZ name = nullptr;
  Listener listener;
  EventSourceId source = 0;
};

struct Library {
  std::map<DWORD, Instance> instances;
  std::map<HandleValue, DataObject> data;
  std::map<HandleValue, std::unique_ptr<Conversation>> conversations;
  std::map<HandleValue, Service> services;
  DWORD lastInstance = 0;
  HandleValue lastHandle = 0x1000;  // so that TRUE, an execute's result, is no handle
};

Library& TheLibrary();

HandleValue NewHandle();
template <typename Handle>
Handle AsHandle(HandleValue value) {
  return reinterpret_cast<Handle>(value);
}
template <typename Handle>
HandleValue ValueOf(Handle handle) {
  return reinterpret_cast<HandleValue>(handle);
}

Instance* FindInstance(DWORD id);
Conversation* FindConversation(HCONV conversation);

// Records `error` on the instance (when it still exists); returns 0 for the
// caller to pass on.
template <typename Result = int>
Result Fail(DWORD instance, UINT error) {
  if (Instance* found = FindInstance(instance)) found->lastError = error;
  return Result{};
}

// The instance's callback with these arguments; 0 when it has none.
HDDEDATA CallBack(DWORD instance, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2,
                  HDDEDATA data = nullptr, DWORD data1 = 0, DWORD data2 = 0);

// The handle of `text` in the instance, made when it has none yet; the null
// handle for an empty text.
HSZ StringHandleFor(Instance& instance, const std::string& text);
// The text of a string handle of the instance; empty for none.
std::string TextOf(const Instance& instance, HSZ handle);

// Makes a data handle of the instance.
HDDEDATA NewData(DWORD instance, UINT format, std::string bytes);
void FreeData(HDDEDATA data);

// A conversation over `socket`, watched by the event sources with `onReadable`.
HCONV AddConversation(std::unique_ptr<Conversation> conversation, void (*onReadable)(HandleValue));
// Closes the socket, stops watching it and forgets the conversation.
void DropConversation(HCONV conversation);

// Stops the service of the instance, or all of its services for a null name.
void StopServices(DWORD instance, HSZ name);

}  // namespace win16::dde
