/* QLXFILE, the report file library: the exports that a host calls.
 *
 * A host opens a report with QLXFILEOPEN and gets a handle, sets the paging
 * rules with the setters, moves to a page with QLXFILEGOTOPAGE, asks
 * QLXFILEGETNOLINESINPAGE for its line count and reads that many lines with
 * QLXFILEGETLINE (line numbers 0, 1, 2 ...), may search with
 * QLXFILEFINDPAGEWITHSTRING, and closes with QLXFILECLOSE.  Lines come in
 * code page 1252.  A handle that is not open makes every call return 0.
 *
 * Until the host sets them, the paging rules are those of a plain report:
 * maximum page size 66, trap line 0, hole-page lines 65535, no leading
 * characters dropped, no page header.
 *
 * Each export keeps its ordinal: the library carries the export table of
 * the Windows layer (win16/module.h), so that a host can ask
 * win16::GetProcAddress(module, MAKEINTRESOURCE(ordinal)) as on Windows.
 */
#ifndef QLXFILE_H
#define QLXFILE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QLXFILE_EXPORT __attribute__((visibility("default")))

typedef uint16_t (*QLXFILEPAGEHEADERTEST)(const char* line);

/* Ordinal 19: TRUE with the new handle in *handle. */
QLXFILE_EXPORT int16_t QLXFILEOPEN(uint16_t* handle, const char* path, uint16_t pathBufferSize);
/* Ordinal 12. */
QLXFILE_EXPORT int16_t QLXFILECLOSE(uint16_t handle);
/* Ordinal 23: the Open Report dialog; TRUE with the chosen path (260 bytes). */
QLXFILE_EXPORT int16_t QLXFILEOPENDIALOG(uint16_t parentWindow, uint32_t unused1, uint32_t unused2,
                                         uint32_t unused3, char* path, uint16_t unused4);
/* Ordinal 4: the path names a project file (.PRJ, or .PRZ with DUNZIP.DLL). */
QLXFILE_EXPORT int16_t QLXFILEISPROJECT(const char* path, uint16_t pathBufferSize);
/* Ordinal 5: 0 no line, 1 a line, 2 a line that starts a new page.  The
 * buffer holds 257 bytes, or the page header length + 1 when larger. */
QLXFILE_EXPORT uint16_t QLXFILEGETLINE(uint16_t handle, char* line, uint16_t lineBufferSize, uint16_t lineNumber);
/* Ordinal 13. */
QLXFILE_EXPORT int16_t QLXFILEGOTOPAGE(uint16_t handle, uint32_t page);
/* Ordinal 6: exact once the index is complete, an estimate before. */
QLXFILE_EXPORT uint32_t QLXFILEGETTOTALPAGES(uint16_t handle);
/* Ordinal 15. */
QLXFILE_EXPORT uint16_t QLXFILEGETNOLINESINPAGE(uint16_t handle, uint32_t page);
/* Ordinal 18: TRUE with the page in *foundPage. */
QLXFILE_EXPORT int16_t QLXFILEFINDPAGEWITHSTRING(uint16_t handle, const char* text, uint16_t textBufferSize,
                                                 uint32_t startPage, uint16_t unused, uint16_t matchCase,
                                                 uint32_t pageRange, uint16_t forward, uint32_t* foundPage);
/* Ordinal 21. */
QLXFILE_EXPORT uint16_t QLXFILEISINDEXALLBUILT(uint16_t handle);
/* Ordinal 8. */
QLXFILE_EXPORT uint32_t QLXFILEGETINDEXBUILTSOFAR(uint16_t handle);
/* Ordinals 3, 7, 2, 22, 20, 9, 14: each stores its value and returns it. */
QLXFILE_EXPORT uint16_t QLXFILESETMAXPAGESIZE(uint16_t handle, uint16_t lines);
QLXFILE_EXPORT uint16_t QLXFILESETTRAPLINE(uint16_t handle, uint16_t trapLine);
QLXFILE_EXPORT uint16_t QLXFILESETHOLEPAGELINES(uint16_t handle, uint16_t lineNumber);
QLXFILE_EXPORT QLXFILEPAGEHEADERTEST QLXFILESETTESTPAGEHEADERFUNCTION(uint16_t handle, QLXFILEPAGEHEADERTEST test);
QLXFILE_EXPORT uint16_t QLXFILESETPAGEHEADERLENGTH(uint16_t handle, uint16_t length);
QLXFILE_EXPORT uint16_t QLXFILESETLEADCTRLCHARS(uint16_t handle, uint16_t count);
QLXFILE_EXPORT uint16_t QLXFILESETBATCHMODE(uint16_t handle, uint16_t batchMode);
/* Ordinal 16: does nothing; the library keeps no trace. */
QLXFILE_EXPORT void QLXFILESETTRACEFILE(uint16_t unused1, uint32_t unused2);
/* Ordinal 17: the index is built again from page 1 at the next move; 0. */
QLXFILE_EXPORT uint16_t QLXFILEREBUILDINDEX(uint16_t handle);

#ifdef __cplusplus
}
#endif

#endif
