// The seam between the Windows layer and whatever shows its user interface.
//
// Message boxes, the wait cursor, the common open-file dialog, the windows
// with their backing images, text on those images and dialogs from templates
// go through one backend: the console form when there is no display, the Qt
// form (a plugin loaded at run time, so that a program that shows nothing
// never loads Qt) when there is one.  The seam is plain C so the plugin can
// be dlopen()ed.  Texts crossing it are UTF-8; the Windows layer converts
// from code page 1252.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Win16MessageBoxRequest {
  const char* caption;  // UTF-8
  const char* text;     // UTF-8
  uint16_t style;       // MB_* flags as the caller gave them
  uint16_t owner;       // the window the box is modal to; 0 for none
} Win16MessageBoxRequest;

typedef struct Win16OpenFileRequest {
  const char* title;           // UTF-8, may be NULL
  const char* initialDir;      // may be NULL or empty
  const char* initialFile;     // may be NULL or empty
  const char* defaultExt;      // without the dot, may be NULL
  const char* filter;          // "Text|*.txt|All|*.*" pairs, '|'-separated
  uint32_t filterIndex;        // preselected filter, 1-based
  uint32_t flags;              // OFN_* flags
  char* fileBuffer;            // out: the chosen full path, zero-terminated
  size_t fileBufferSize;
} Win16OpenFileRequest;

// Right and bottom edges excluded, as in Windows.
typedef struct Win16Rect {
  int32_t left, top, right, bottom;
} Win16Rect;

// An image of 32-bit pixels 0xFFRRGGBB, rows from the top, no padding.
typedef struct Win16Image {
  uint32_t* pixels;
  int32_t width, height;
} Win16Image;

// A window as the form shows it: a top-level window that displays the
// backing image of its client area.
typedef struct Win16WindowView {
  uint16_t window;
  uint16_t owner;       // 0 for none
  const char* title;    // UTF-8
  uint32_t style;       // WS_* flags: WS_CAPTION gives a frame with the title
  Win16Rect frame;      // on the screen, frame included
  Win16Rect client;     // on the screen
  int32_t visible;
  int32_t maximized;    // covers the screen
  uint16_t cursor;      // IDC_* id of the pointer over the window; 0: the arrow
  const Win16Image* icon;   // NULL for none; pixels 0xAARRGGBB
  const Win16Image* image;  // the backing image; NULL when unchanged since the last view
} Win16WindowView;

typedef struct Win16FontRequest {
  int32_t height;       // LOGFONT's: > 0 cell height, < 0 character height, 0 default
  int32_t width;        // average character width, 0 as the face has it
  int32_t weight;       // 100 to 900, 0 normal
  uint8_t italic, underline, strikeOut;
  uint8_t pitchAndFamily;
  const char* faceName; // UTF-8; "System" for the system font
} Win16FontRequest;

typedef struct Win16TextRequest {
  Win16Image target;
  Win16Rect clip;       // nothing is drawn outside it
  Win16Rect layout;     // where the text is placed, by `format`
  uint32_t format;      // DT_* flags
  Win16FontRequest font;
  uint32_t color;       // 0xRRGGBB
  int32_t opaque;       // fill the text's background with `background`
  uint32_t background;  // 0xRRGGBB
  const char* text;     // UTF-8
} Win16TextRequest;

typedef struct Win16DialogControl {
  uint16_t id;
  uint8_t isButton;     // else a static text
  uint32_t style;       // WS_*, BS_* or SS_* flags
  Win16Rect rect;       // in the dialog's client area, in pixels
  const char* text;     // UTF-8, with its '&' marks
} Win16DialogControl;

typedef struct Win16DialogRequest {
  uint16_t dialog;
  uint16_t owner;
  const char* caption;  // UTF-8
  uint32_t style;
  Win16Rect frame;      // on the screen, frame included
  Win16Rect client;     // on the screen
  const Win16DialogControl* controls;
  size_t controlCount;  // in tab order
  int32_t focusFirstTabStop;
} Win16DialogRequest;

// What the Windows layer does for the form: serve the event sources while
// the form waits, and take what the user does to windows and dialogs.
typedef struct Win16UiHost {
  // Runs the handlers of the sources that are ready, waiting up to
  // timeoutMs; returns how many ran.
  int (*pumpEventSources)(int timeoutMs);
  // Copies up to `capacity` watched descriptors; returns how many there are.
  size_t (*eventSourceDescriptors)(int* fds, size_t capacity);
  // The window manager asks to close a window: WM_CLOSE is posted to it.
  void (*closeRequested)(uint16_t window);
  // A control or key of a running dialog sends this command to its procedure
  // (IDCANCEL for Esc and the close button).
  void (*dialogCommand)(uint16_t dialog, uint16_t id);
} Win16UiHost;

typedef struct Win16UiBackend {
  const char* name;
  // Returns the button id (IDOK and the like) that ended the box.
  int (*messageBox)(const Win16MessageBoxRequest* request);
  // Returns 1 when a file was chosen (written to fileBuffer), 0 on cancel.
  int (*getOpenFileName)(Win16OpenFileRequest* request);
  void (*beginWaitCursor)(void);
  void (*endWaitCursor)(void);

  // Given once, before anything else is asked.
  void (*attachHost)(const Win16UiHost* host);
  // Gives 1 with the screen's size, 0 when there is no screen.
  int (*screenSize)(int32_t* width, int32_t* height);
  // Shows, moves, hides or repaints the window (or the running dialog) as
  // the view says; 0 when it cannot be shown.
  int (*updateWindow)(const Win16WindowView* view);
  void (*destroyWindow)(uint16_t window);
  // Draws the text on the image; returns the height of the text drawn, or
  // -1 when there is no rasteriser.
  int (*drawText)(const Win16TextRequest* request);
  // Gives 1 with the dialog base units of the system font, 0 when unknown.
  int (*dialogBaseUnits)(int32_t* x, int32_t* y);
  // Runs the dialog modally until endDialog is called for it (or nobody can
  // answer and the commands of Esc and the default button did not end it);
  // 0 when it cannot be shown.
  int (*runDialog)(const Win16DialogRequest* request);
  void (*endDialog)(uint16_t dialog);
  // Waits for what the user does to the windows on the screen and for the
  // event sources, up to timeoutMs (negative: until something happened);
  // 0 at once when nobody can use a window (no screen, or none shown).
  int (*waitForEvents)(int timeoutMs);
} Win16UiBackend;

// The entry point that a user-interface plugin exports.
typedef const Win16UiBackend* (*Win16UiBackendEntry)(void);
#define WIN16_UI_BACKEND_ENTRY "Win16UiBackend"

// A second entry of the plugin: NULL when its boxes and dialogs can be shown
// and answered, else why not, in a few words for the user.
typedef const char* (*Win16UiWhyNothingShownEntry)(void);
#define WIN16_UI_WHY_NOTHING_SHOWN_ENTRY "Win16UiWhyNothingCanBeShown"

#ifdef __cplusplus
}
#endif
