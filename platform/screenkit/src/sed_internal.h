// What the sed's pieces share among themselves.
#pragma once

#include <cstddef>

#include "screenkit/sed.h"

namespace screenkit::detail {

bool IsTedWindow(sed_type sed);
field_struct* CurrentField(sed_type sed);
// The bytes the field's variable holds: its size when known, else its
// positions and a terminator.
size_t VarCapacity(const field_struct& field);
// The longest text the field takes: what its variable holds less the
// terminator, or one character a position when it has no variable.
int TextLimit(const field_struct& field);
// The field's text from its variable (when it has one): up to the
// variable's terminator, at most TextLimit characters, shown from its start.
void LoadFromVar(field_struct& field);
// Scrolls the current field sideways as little as keeps the cursor on it.
void KeepCursorShown(sed_type sed);
void ReloadField(sed_type sed, int fieldno);
void EnterField(sed_type sed);
bool LeaveField(sed_type sed);
void DefaultFieldKey(sed_type sed);

}  // namespace screenkit::detail
