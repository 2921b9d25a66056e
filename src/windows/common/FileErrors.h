#pragma once

#include <QString>

class QWidget;
struct TListFileError;

// A list-file error as the windows tell it: the catalogue's message for the
// case (130 the file cannot be opened or written, 131 the image, 132
// cancelled, 133 the text file), the file name, and the detail on a line of
// its own.
QString ListFileErrorText(const TListFileError &error);
// The same in an error box.
void ShowListFileError(const TListFileError &error, QWidget *parent = nullptr);
// Error 130 with the file name and the detail, whatever went wrong: for a
// file that could not be taken in at all (missing, unreadable, too large).
void ShowFileOpenError(const TListFileError &error, QWidget *parent = nullptr);
