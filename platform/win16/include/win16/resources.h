// A program's resources: its dialog templates and icons, declared in its
// source as the resource script of a Windows program held them.
//
// A program lists them in one ModuleResources and registers it for its
// instance (RunWinMain in instance.h does so); DialogBox and LoadIcon then
// find a resource by its id (MAKEINTRESOURCE) or by its name, in any letter
// case, as Windows finds a name in the resource name table.
#pragma once

#include <span>

#include "win16/windows.h"

namespace win16 {

// One control of a dialog: class "BUTTON" (BS_PUSHBUTTON, BS_DEFPUSHBUTTON)
// or "STATIC" (SS_LEFT, SS_CENTER, SS_RIGHT, with SS_NOPREFIX), with
// WS_CHILD, WS_VISIBLE, WS_TABSTOP and WS_GROUP as the template gives them.
// Position and size in dialog units, relative to the dialog's client area.
struct DialogItemTemplate {
  int id;  // -1 for a control that sends no command
  LPCSTR className;
  DWORD style;
  int x, y, cx, cy;
  LPCSTR text;  // code page 1252; '&' marks the letter that presses a button
};

// A dialog in the system font: style, position (relative to the owner's
// client area, or the screen with DS_ABSALIGN) and size of the client area
// in dialog units, caption, and the controls in their tab order.
struct DialogTemplate {
  DWORD style;
  int x, y, cx, cy;
  LPCSTR caption;
  std::span<const DialogItemTemplate> items;
};

struct DialogResource {
  WORD id;
  LPCSTR name;  // in the resource name table; may be null
  DialogTemplate dialog;
};

// An icon drawn as text: each row a string of `width` characters, each
// character a colour of the palette; a character not in the palette is
// transparent.
struct IconColor {
  char key;
  COLORREF color;
};

struct IconResource {
  WORD id;
  LPCSTR name;
  int width, height;
  std::span<const IconColor> palette;
  const char* const* rows;  // `height` rows
};

struct ModuleResources {
  std::span<const DialogResource> dialogs;
  std::span<const IconResource> icons;
};

// Gives the program (or a test) an instance that holds these resources; they
// must outlive it.  Each call gives a new instance.
HINSTANCE RegisterInstance(const ModuleResources* resources);

// The template of `instance` under `name` (MAKEINTRESOURCE of the id, a
// name, or "#id"); null when there is none.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCSTR name);

// The icon of `instance` under `name`; 0 when there is none.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// The resource of an icon handle; null for no icon.
const IconResource* IconOfHandle(HICON icon);

}  // namespace win16
