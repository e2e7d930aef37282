// The DDE callback: of what DDEML reports, only the shell ending the
// conversation is told to the user.
#include "uninstal.h"
#include "win16/ui.h"

namespace zaptrial {

HDDEDATA DDECALLBACKPROC(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) {
  switch (type) {
    case XTYP_ERROR:
      break;
    case XTYP_XACT_COMPLETE:
      break;
    case XTYP_DISCONNECT:
      MessageBox(0, "Windows shell has closed connection.", nullptr, MB_ICONHAND);
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace zaptrial
