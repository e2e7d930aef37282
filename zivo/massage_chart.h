// The progress window of the conversions: a percentage scale, a bar of 50
// cells that fills as the input is read, and the action under way.  It is
// also the user's way to stop a conversion with Esc.
#pragma once

// Texts of the actions.
inline constexpr const char* kActionScanning = " Scanning for column widths.  (Esc=Quit)";
inline constexpr const char* kActionBuilding = " Building output file.  (Esc=Quit)";

void open_temp_chart(const char* action);
// Takes waiting keys and advances the bar to the input's position.  0 when
// the user pressed Esc (the conversion stops at once), else 1.
int update_temp_chart();
void close_temp_chart();
