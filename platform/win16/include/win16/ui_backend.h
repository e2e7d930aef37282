// The seam between the Windows layer and whatever shows its user interface.
//
// Message boxes, the wait cursor and the common open-file dialog go through
// one backend: the console form when there is no display, the Qt form (a
// plugin loaded at run time, so that loading the report library stays light)
// when there is one.  The seam is plain C so the plugin can be dlopen()ed.
// Texts crossing it are UTF-8; the Windows layer converts from code page 1252.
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

typedef struct Win16UiBackend {
  const char* name;
  // Returns the button id (IDOK and the like) that ended the box.
  int (*messageBox)(const Win16MessageBoxRequest* request);
  // Returns 1 when a file was chosen (written to fileBuffer), 0 on cancel.
  int (*getOpenFileName)(Win16OpenFileRequest* request);
  void (*beginWaitCursor)(void);
  void (*endWaitCursor)(void);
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
