// The Qt application that the boxes and dialogs run in.
#pragma once

namespace win16ui {

// Makes sure a QApplication exists: the host's own when it has one, else one
// made here on first use and kept for the life of the process.  False when
// the host runs a Qt application without widgets, or the display named by
// the environment cannot be reached, so the caller takes the console form.
bool EnsureApplication();

// True when nobody can answer a box: Qt draws to no screen (offscreen or
// minimal platform).  Boxes then take their default at once.
bool NobodyCanAnswer();

// True when a box or dialog would be shown to nobody and no script or log
// asks for it: it is then answered at once without starting Qt at all.
bool NothingToShowFor();

// Null when boxes and dialogs can be shown and answered; otherwise why not,
// in a few words for the user.  Starts Qt when it can.
const char* WhyNothingCanBeShown();

}  // namespace win16ui
