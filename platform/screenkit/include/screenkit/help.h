// The help reader: a help file of an index and numbered topics, shown in a
// full-screen window with links between topics.
//
// File format: lines (at most 99 bytes a read; longer ones are read as
// several).  Lines before the first "%%" line are passed over; between the
// first and the second "%%" line stands the index, one "chapter,paragraph:
// topic" per line ('!' lines are comments); then the topics, each a header
// ".n", a title line and text lines up to the next line that begins with '.'
// (".!" lines are comments everywhere).  Topic text is layout text (@p[r,c]
// places what follows, "%%" shows '%', "@@" shows '@') with links:
// "@12[Output command]" links to topic 12.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "screenkit/window.h"

// The help display parameters: colours of the text, of a link, of the link
// under the cursor and of the border, and the border class.
struct hxd_struct {
  std::uint8_t reg = 0x07;
  std::uint8_t link = 0x0F;
  std::uint8_t sel = 0x70;
  std::uint8_t border = 0x07;
  bd_fptr bd = nullptr;
};

// One topic, as the display routine gets it.
struct help_page {
  int topic = 0;
  std::string title;
  std::string text;   // line feeds between lines
  const hxd_struct* hxd = nullptr;
};

// The display routine shows a page and says what comes next: a topic number
// (a link was chosen), 0 to leave help, -1 for the topic shown before.
using help_fptr = int (*)(const help_page* page);
int help_Xref(const help_page* page);

// Reads the index and finds the first topic.  0 when usable; 1 no memory,
// 2 no file or already set up, 3 the file ends before the second "%%".
int help_Init(std::FILE* file, help_fptr display, unsigned size, const hxd_struct* hxd);
// Shows the topic that the index gives for the chapter and paragraph
// (paragraph 0's topic when the paragraph has none); returns when the user
// leaves help.  Nothing is shown for a chapter without a topic.
void help_Show(int chapter, int paragraph);
// The topic number that help_Show would show first, 0 for none.
int help_Lookup(int chapter, int paragraph);
// Reads topic n; false when the file lacks it.
bool help_ReadTopic(int topic, help_page* page);
// Forgets the help file (the file itself is the caller's).
void help_Close();

// The help window's prompt line.
inline constexpr const char* HELP_PROMPT = "Press Esc to leave help, Backspace for previous help screen.";
