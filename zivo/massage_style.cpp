#include "massage_style.h"

// Until start-up chooses by the display, the colour column.
std::uint8_t yechar = 0x0E;
std::uint8_t dialog_color = 0x17;
std::uint8_t whchar = 0x4F;
std::uint8_t title_color = 0x1F;

std::int16_t mono = 0;
std::int16_t zoom = 0;
std::int16_t mouse = 0;

char s[S_SIZE];
char plabel[PLABEL_SIZE];
char fname[FNAME_SIZE];

char status_line[76];
char top_right[6];
sed_type sedpop = nullptr;
