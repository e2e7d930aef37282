// What the sed's pieces share among themselves.
#pragma once

#include "screenkit/sed.h"

namespace screenkit::detail {

bool IsTedWindow(sed_type sed);
field_struct* CurrentField(sed_type sed);
void ReloadField(sed_type sed, int fieldno);
void EnterField(sed_type sed);
bool LeaveField(sed_type sed);
void DefaultFieldKey(sed_type sed);

}  // namespace screenkit::detail
