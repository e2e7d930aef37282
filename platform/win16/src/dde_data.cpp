// DDE data handles: bytes that an instance owns until it gives them away.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "dde_state.h"

namespace win16::dde {

// The handle is a fresh number from the shared counter, and the object is filed with its instance
// so that DdeUninitialize can sweep it up. The instance is not looked up here.
HDDEDATA NewData(DWORD instance, UINT format, std::string bytes) {
  const HandleValue handle = NewHandle();
  TheLibrary().data[handle] = DataObject{instance, format, std::move(bytes)};
  return AsHandle<HDDEDATA>(handle);
}

// Erasing by handle does nothing when the object is already gone, as after an execute callback
// that ended its instance.
void FreeData(HDDEDATA data) { TheLibrary().data.erase(ValueOf(data)); }

}  // namespace win16::dde

namespace win16 {

using namespace dde;

HDDEDATA DdeCreateDataHandle(DWORD instance, LPBYTE source, DWORD length, DWORD offset, HSZ /*item*/, UINT format,
                             UINT commands) {
  if (FindInstance(instance) == nullptr) return nullptr;
  // The sum is taken in 64 bits: an offset of 0xFFFFFFFF plus a length of 2 would wrap to 1 in 32
  // bits and pass the limit.
  if (commands != 0 || (source == nullptr && length != 0) || std::uint64_t{offset} + length > kMaxExecute)
    return Fail<HDDEDATA>(instance, DMLERR_INVALIDPARAMETER);
  // The bytes before the offset are zeros: offset 4 and length 3 make an object of 7 bytes.
  std::string bytes(offset, '\0');
  if (length != 0) bytes.append(reinterpret_cast<const char*>(source), length);
  return NewData(instance, format, std::move(bytes));
}

DWORD DdeGetData(HDDEDATA data, LPBYTE destination, DWORD size, DWORD offset) {
  const auto& objects = TheLibrary().data;
  const auto found = objects.find(ValueOf(data));
  if (found == objects.end()) return 0;
  const std::string& bytes = found->second.bytes;
  // A null destination asks for the whole size, whatever the offset.
  if (destination == nullptr) return static_cast<DWORD>(bytes.size());
  if (offset >= bytes.size()) return 0;
  // The check above keeps this subtraction from wrapping. With 7 bytes, offset 4 and size 10, 3
  // are copied.
  const std::size_t count = std::min<std::size_t>(size, bytes.size() - offset);
  std::memcpy(destination, bytes.data() + offset, count);
  return static_cast<DWORD>(count);
}

}  // namespace win16
