// The display: 80 columns by 25 rows of cells, each a code page 437
// character and a PC text attribute (bits 0-3 foreground, 4-6 background,
// 7 bright background).  A terminal shows it through ncursesw; without a
// terminal on standard input and output (and in tests) it lives in memory.
#pragma once

#include <cstdint>

inline constexpr int DISP_WIDTH = 80;
inline constexpr int DISP_HEIGHT = 25;

// A display mode driver: the kit has one, the mode current at start-up.
using dmode_fptr = int (*)();
int pc_ModeCurrent();

// Opens the display in the given mode; true on success.  Opening an open
// display again does nothing.  The terminal is restored by disp_Close and on
// every way out of the program (exit, and the usual terminating signals).
bool disp_Init(dmode_fptr mode, void* font = nullptr);
void disp_Close();
bool disp_Ok();

int disp_GetWidth();
int disp_GetHeight();
// 16 on a colour text mode, 2 on a monochrome one.
long disp_GetColors();

// The tone of the PC speaker; a terminal has only its bell, so pitch and
// duration only say that a tone was asked for.
void hard_Sound(unsigned pitch, unsigned duration);
void hard_Bell();

// Puts the screen together from the open windows and shows it.  The kit calls
// this itself after every change; callers need it only after painting cells
// with disp_PutCell.
void disp_Repaint();
