// DDE string handles: one per text of an instance, whatever its letter case.
#include <cstring>

#include "dde_state.h"
#include "case_blind.h"

namespace win16::dde {

// Texts that differ only in letter case share one handle: the list is searched before a new entry
// is added, and the first spelling is the one kept. After "Topic", a request for "TOPIC" gets the
// same handle, and TextOf returns "Topic" for it. An empty text has no entry and gives null.
HSZ StringHandleFor(Instance& instance, const std::string& text) {
  if (text.empty()) return nullptr;
  for (const auto& [handle, spelling] : instance.strings)
    if (SameIgnoringCase(spelling, text)) return handle;
  const HSZ handle = AsHandle<HSZ>(NewHandle());
  instance.strings.emplace_back(handle, text);
  return handle;
}

std::string TextOf(const Instance& instance, HSZ handle) {
  for (const auto& [candidate, spelling] : instance.strings)
    if (candidate == handle) return spelling;
  return {};
}

}  // namespace win16::dde

namespace win16 {

using namespace dde;

HSZ DdeCreateStringHandle(DWORD instance, LPCSTR text, int codePage) {
  Instance* found = FindInstance(instance);
  if (found == nullptr) return nullptr;
  if (codePage != 0 && codePage != CP_WINANSI) return Fail<HSZ>(instance, DMLERR_INVALIDPARAMETER);
  if (text == nullptr) return nullptr;
  // A text of exactly kMaxName bytes still passes.
  if (std::strlen(text) > kMaxName) return Fail<HSZ>(instance, DMLERR_INVALIDPARAMETER);
  return StringHandleFor(*found, text);
}

}  // namespace win16
