// The program's resources: the intro dialog and the icon.
#include "uninstal.h"

namespace zaptrial {
namespace {

// INTRO tells the buttons apart by the ids given here, while the two texts share -1 because no
// code addresses them. Exit is the default button and comes before Continue in the list, so it is
// first in the tab order although it stands to the right (x 110 against 23). Enter pressed at once
// therefore leaves OK_FLAG at 0 and removes nothing.
constexpr DialogItemTemplate kIntroItems[] = {
    {-1, "STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP | WS_CHILD | WS_VISIBLE, 4, 5, 163, 34,
     "The Tabulon demo occupies approximately 7MB space on your hard disk.  This program removes the demo "
     "files from your disk and also removes the demo icon from your Tabulon program group."},
    {-1, "STATIC", SS_LEFT | WS_GROUP | WS_CHILD | WS_VISIBLE, 5, 42, 161, 18,
     "To remove the Tabulon demo select Continue, otherwise select Exit."},
    {kExitButton, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 110, 67, 39, 14, "E&xit"},
    {kContinueButton, "BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_CHILD | WS_VISIBLE, 23, 67, 39, 14, "&Continue"},
};

// WINMAIN opens the dialog by this number, not by the name. The position 16, 22 is only a starting
// point, since INTRO centres the dialog on WM_INITDIALOG and keeps its size.
constexpr DialogResource kDialogs[] = {
    {kIntroTemplate,
     "INTRO",
     {WS_POPUP | WS_CAPTION | DS_ABSALIGN, 16, 22, 171, 88, "Tabulon for Windows Demo Un-install", kIntroItems}},
};

// A report sheet dropping into an open waste bin, in the blue and green of
// the main window.
constexpr IconColor kPalette[] = {
    {'b', RGB(0, 0, 160)},   {'w', RGB(255, 255, 255)}, {'g', RGB(0, 160, 0)},
    {'k', RGB(0, 0, 0)},     {'s', RGB(192, 192, 192)}, {'d', RGB(128, 128, 128)},
};
// One character per pixel, each letter a key of kPalette; the blank has no entry there. The 32
// rows of 32 characters must agree with the size given in kIcons.
constexpr const char* kIconRows[] = {
    "                                ",
    "         bbbbbbbbbb             ",
    "         bwwwwwwwwbb            ",
    "         bwwwwwwwwbwb           ",
    "         bwgggggwwbwwb          ",
    "         bwwwwwwwwbbbbb         ",
    "         bwwwwwwwwwwwwb         ",
    "         bwgggggggggwwb         ",
    "         bwwwwwwwwwwwwb         ",
    "         bwwwwwwwwwwwwb         ",
    "         bwgggggggggwwb         ",
    "         bwwwwwwwwwwwwb         ",
    "         bwwwwwwwwwwwwb         ",
    "         bwgggggggwwwwb         ",
    "    kkkkkkkkkkkkkkkkkkkkkkkk    ",
    "    kssssssssssssssssssssssk    ",
    "    kkkkkkkkkkkkkkkkkkkkkkkk    ",
    "      ksssdsssdsssdsssdssk      ",
    "      ksssdsssdsssdsssdssk      ",
    "      ksssdsssdsssdsssdssk      ",
    "      ksssdsssdsssdsssdssk      ",
    "      ksssdsssdsssdsssdssk      ",
    "       ksssdsssdsssdsssdk       ",
    "       ksssdsssdsssdsssdk       ",
    "       ksssdsssdsssdsssdk       ",
    "       ksssdsssdsssdsssdk       ",
    "       ksssdsssdsssdsssdk       ",
    "        ksssdsssdsssdssk        ",
    "        ksssdsssdsssdssk        ",
    "        ksssdsssdsssdssk        ",
    "        kkkkkkkkkkkkkkkk        ",
    "                                ",
};
// WINMAIN loads this icon as "uninstal", so finding it relies on resource names matching in any
// letter case.
constexpr IconResource kIcons[] = {{1, "UNINSTAL", 32, 32, kPalette, kIconRows}};

}  // namespace

const ModuleResources kResources = {kDialogs, kIcons};

}  // namespace zaptrial
