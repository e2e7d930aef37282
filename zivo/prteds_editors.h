// The layout editors of ZIVO: one record of the open input shown in a text
// editor, which the user breaks into lines to tell the record length of No
// returns input, the sub-record lines of Long records, or the cut point of
// Cut off header.
//
// Each entry routine returns 1 when the user accepted (F3) and 0 when the
// user cancelled (Esc).  The editors read the input and write only the
// preparation settings (no_return_width; subrec_width and max_lines;
// cutplace); the conversions read those later.
#pragma once

#include <cstdint>

#include "screenkit/sed.h"

// The record length being set in the record-length editor; 0 while none is.
extern std::int16_t temp_no_return_width;

// The editors' field functions: the kit's text-editor entry, a field that
// may always be left, and each editor's key handler.
extern const field_funcs_struct ask_record_funcs;
extern const field_funcs_struct ask_subrecs_funcs;

// The record-length editor (No returns).  ask_no_returns rewinds the input
// and reads its first 1024 bytes first; get_record_end runs on the record
// at nowptr.  Accepted: no_return_width holds the length, at least 1.
int ask_no_returns();
int get_record_end();
// The record into the window's text, cursor at its start, first instructions.
void start_no_return_TB(sed_type sed);
// Breaks the text into lines of temp_no_return_width characters.
void insert_returns(sed_type sed);
void ask_record_fkey(sed_type sed);

// The sub-record editor (Long records, and No returns records over 256).
// ask_long_recs rewinds the input and reads its first line first;
// get_subrecs runs on the record at nowptr.  Accepted: subrec_width and
// max_lines hold the lengths of the text's non-empty lines.
int ask_long_recs();
int get_subrecs();
// Inserts the line breaks of the first `count` stored sub-record widths.
void long_rec_make_subrecs(sed_type sed, std::int16_t count);
// Key handler of the sub-record and the cut-point editors (cut mode while
// type is Cut off header).
void ask_subrecs_fkey(sed_type sed);

// The cut-point editor (Cut off header).  ask_cut rewinds the input and
// reads its first line first; get_cutplace runs on the record at nowptr.
// Accepted with a cut set: cutplace is the offset of the first byte kept.
int ask_cut();
int get_cutplace();
