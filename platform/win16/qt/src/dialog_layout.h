// The open-file dialog's size and the widths of its file list's columns.
#pragma once

class QFileDialog;

namespace win16ui {

// Opens the dialog at a size, from its font, that shows each file's name,
// size, type and date in full, and fits the columns to what each directory
// holds once its entries have been read.
void ShowFileDetailsInFull(QFileDialog& dialog);

}  // namespace win16ui
