// ZIVO's interactive run: the screen set up once (configuration, mouse, help
// file, status line, title window), the main menu until the user leaves it,
// and the two commands of the menu that choose files.
#pragma once

#include <cstdint>
#include <string>

#include "screenkit/sed.h"

// The main menu's result, which is also the item its cursor opens on: 1
// Input, 2 Define, 3 Output, 4 Help, 5 Quit; 0 ends the run.
extern std::int16_t w4;
// The title window, up from the start until the first choice.
extern sed_type sedv;

// The interactive run, entered with infile, outfile, tex and the settings as
// the command line left them.  `named_input`: the command line named an
// input (its name shows in the status line when it opened).
// `program_path`: the program's own path as DOS gives it; the help file
// lies beside it.  Returns with the display still open; when the help file
// cannot be had, the display has been closed and the message printed.
void interactive_run(bool named_input, const std::string& program_path);

// The Input command: the settings reset, then a file picked and opened as
// the input.  Always 0.
int ask_in_massage();
// The input chosen: the input open before is closed and `name` opened in
// its place, its name shown in the status line.  When it does not open,
// there is no input and no name shows.  1 when it opened.
int open_chosen_input(const char* name);
// The Output command: 1 when an output file was chosen into outfile; 0 when
// there is no input, no usable type, or the user cancelled.
int ask_out_massage();
// The conversion of the current type into outfile: 1 when it ran to the
// end of the input.
int convert_by_type();
