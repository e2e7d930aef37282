// The three handle slots: input and output during the passes (the source and
// the work file), and the target, whose file becomes the output of the copy
// while the work file becomes its input.
#pragma once

#include "dos/services.h"

namespace zota {

struct HandleSlot {
  bool open = false;
  dos::Handle handle = 0;
};

extern HandleSlot InputSlot;
extern HandleSlot OutputSlot;
extern HandleSlot TargetSlot;
// The slot that holds the work file while it is open.
extern HandleSlot* WorkFileSlot;

void CloseSlot(HandleSlot& slot);
void CloseAllSlots();
// Moves an open file from one slot to another, leaving the first empty.
void MoveSlot(HandleSlot& from, HandleSlot& to);

}  // namespace zota
