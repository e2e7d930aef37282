// Key values as the PC keyboard delivers them: the scan code in the high byte,
// the character in the low byte.  Every key handler of the kit and of its
// callers compares against these, so a key read from the terminal, from a
// test's queue or from the mouse layer is always one of them.
#pragma once

namespace key {

inline constexpr unsigned Esc = 0x011B;
inline constexpr unsigned Enter = 0x1C0D;
inline constexpr unsigned Backspace = 0x0E08;
inline constexpr unsigned Tab = 0x0F09;
inline constexpr unsigned ShiftTab = 0x0F00;
inline constexpr unsigned Space = 0x3920;

inline constexpr unsigned Up = 0x4800;
inline constexpr unsigned Down = 0x5000;
inline constexpr unsigned Left = 0x4B00;
inline constexpr unsigned Right = 0x4D00;
inline constexpr unsigned Home = 0x4700;
inline constexpr unsigned End = 0x4F00;
inline constexpr unsigned PgUp = 0x4900;
inline constexpr unsigned PgDn = 0x5100;
inline constexpr unsigned Ins = 0x5200;
inline constexpr unsigned Del = 0x5300;

inline constexpr unsigned F1 = 0x3B00;
inline constexpr unsigned F2 = 0x3C00;
inline constexpr unsigned F3 = 0x3D00;
inline constexpr unsigned F4 = 0x3E00;
inline constexpr unsigned F5 = 0x3F00;
inline constexpr unsigned F6 = 0x4000;
inline constexpr unsigned F7 = 0x4100;
inline constexpr unsigned F8 = 0x4200;
inline constexpr unsigned F9 = 0x4300;
inline constexpr unsigned F10 = 0x4400;
inline constexpr unsigned F11 = 0x8500;
inline constexpr unsigned F12 = 0x8600;

// The mouse arrives as two keys of the kit's own: a press on a field (after
// the cursor has moved to it) and a press outside every field.
inline constexpr unsigned MouseHere = 0x4605;
inline constexpr unsigned MouseThere = 0x460A;

// The key value of a printable character or a control character typed on
// the PC keyboard: the scan code of the key that carries it, the character.
unsigned OfChar(unsigned char c);

// The character part of a key value (0 for keys that carry none).
inline constexpr unsigned char Ascii(unsigned k) { return static_cast<unsigned char>(k & 0xFF); }

}  // namespace key

// The kit's name for the character of a key value.
inline constexpr unsigned char ascii(unsigned k) { return key::Ascii(k); }
