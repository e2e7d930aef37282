// Keyboard and mouse.  Keys are 16-bit values (see keys.h).  Mouse presses
// reach a window as keys too, through the window's mouse handler (sed.h).
#pragma once

// The next key; waits for one.  Headless, with the queue empty, the answer
// is Esc at once, so nothing ever waits for a key that cannot come.
unsigned kb_Read();
// Whether a key is waiting, waiting at most `wait` hundredths of a second
// for one; 0 only polls.
bool kb_CheckWait(unsigned wait);
// Throws away every waiting key.
void kb_Clear();
// Whether a key can still come: from the person at the terminal, or from the
// in-memory screen's queue.  When none can, kb_Read answers Esc at once, and
// a window that waits for a key is better not shown at all.
bool kb_KeysCanCome();
// The keyboard's Insert state, switched by every Ins that kb_Read delivers.
bool kb_GetInsert();
void kb_SetInsert(bool on);

// Nonzero when a mouse answers (the terminal reports presses).
int hard_InitMouse();
// Lets the kit's windows take mouse presses.
void sedwin_MouseInit();
bool kb_MouseOn();
