// DDE instances: their start, their end and their errors.
#include <vector>

#include "dde_state.h"

namespace win16::dde {

// The one state of the process, built on the first call, so it does not depend on the order in
// which static objects are initialized.
Library& TheLibrary() {
  static Library library;
  return library;
}

// Counts up before returning, so the first handle is 0x1001 and a closed handle's number is not
// given out again.
HandleValue NewHandle() { return ++TheLibrary().lastHandle; }

// The pointer leads into the map and holds until this instance is erased; adding others does not
// move it. After a callback it has to be looked up again.
Instance* FindInstance(DWORD id) {
  auto& instances = TheLibrary().instances;
  const auto found = instances.find(id);
  return found == instances.end() ? nullptr : &found->second;
}

Conversation* FindConversation(HCONV conversation) {
  auto& conversations = TheLibrary().conversations;
  const auto found = conversations.find(ValueOf(conversation));
  return found == conversations.end() ? nullptr : found->second.get();
}

// Null also stands for an instance that has ended. AnswerHello reads that as a refusal, and
// RunExecute as a status with no flags set.
HDDEDATA CallBack(DWORD instance, UINT type, UINT format, HCONV conversation, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                  DWORD data1, DWORD data2) {
  const Instance* found = FindInstance(instance);
  if (found == nullptr || found->callback == nullptr) return nullptr;
  const PFNCALLBACK callback = found->callback;  // the call may end the instance
  return callback(type, format, conversation, hsz1, hsz2, data, data1, data2);
}

}  // namespace win16::dde

namespace win16 {

using namespace dde;

UINT DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD reserved) {
  if (instance == nullptr || callback == nullptr || *instance != 0 || reserved != 0)
    return DMLERR_INVALIDPARAMETER;
  Library& library = TheLibrary();
  DWORD id = library.lastInstance;
  // Zero means no instance to callers, so it is skipped when the counter wraps, as are numbers
  // still in use: after 0xFFFFFFFF comes 1, or 2 if 1 is taken.
  do ++id;
  while (id == 0 || library.instances.count(id) != 0);
  library.lastInstance = id;
  Instance& created = library.instances[id];
  created.id = id;
  created.callback = callback;
  created.clientOnly = (commands & APPCMD_CLIENTONLY) != 0;
  *instance = id;
  return DMLERR_NO_ERROR;
}

// Ends all that the instance owns before the instance itself. Its conversations are dropped
// without an XTYP_DISCONNECT to its own callback.
BOOL DdeUninitialize(DWORD instance) {
  Library& library = TheLibrary();
  if (FindInstance(instance) == nullptr) return FALSE;
  StopServices(instance, nullptr);
  // The handles are gathered first because DropConversation erases from the map, which would
  // invalidate the iterator of a loop over it.
  std::vector<HandleValue> conversations;
  for (const auto& [handle, conversation] : library.conversations)
    if (conversation->instance == instance) conversations.push_back(handle);
  for (HandleValue handle : conversations) DropConversation(AsHandle<HCONV>(handle));
  std::erase_if(library.data, [instance](const auto& entry) { return entry.second.instance == instance; });
  library.instances.erase(instance);
  return TRUE;
}

// Reading the error clears it, so a second call in a row returns DMLERR_NO_ERROR.
UINT DdeGetLastError(DWORD instance) {
  Instance* found = FindInstance(instance);
  if (found == nullptr) return DMLERR_DLL_NOT_INITIALIZED;
  const UINT error = found->lastError;
  found->lastError = DMLERR_NO_ERROR;
  return error;
}

}  // namespace win16
