/*
 * Closes and moves open files, keeping WorkFileSlot on the slot that holds the work file, or null.
 */
#include "files.h"

namespace zota {

HandleSlot InputSlot;
HandleSlot OutputSlot;
HandleSlot TargetSlot;
HandleSlot* WorkFileSlot = nullptr;

void CloseSlot(HandleSlot& slot) {
  if (!slot.open) return;
  dos::CloseFile(slot.handle);
  slot.open = false;
  if (WorkFileSlot == &slot) WorkFileSlot = nullptr;
}

void CloseAllSlots() {
  CloseSlot(InputSlot);
  CloseSlot(OutputSlot);
  CloseSlot(TargetSlot);
}

void MoveSlot(HandleSlot& from, HandleSlot& to) {
  // Overwrites `to` without closing it, so that slot must be closed already.
  to = from;
  from.open = false;
  if (WorkFileSlot == &from) WorkFileSlot = &to;
}

}  // namespace zota
