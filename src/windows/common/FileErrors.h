// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

class QWidget;
struct TFileReason;
struct TListFault;
struct TListFileError;
struct TTableCount;

// File errors as the windows tell them, in the catalogue's words. The system's
// own reasons are shown as Qt gives them: in Spanish where Qt's translation
// has them (installed while the catalogue is Spanish), else as the system
// words them.

// A list-file error: the catalogue's message for the case (130 the file cannot
// be opened, 140 it cannot be saved, 131 the image, 133 the text file, 157 and
// 158 the MAX and SDX lists, 132 cancelled) with the file name (a downloaded
// list has none), and the cause on a line of its own.
QString ListFileErrorText(const TListFileError &error);
// The same in an error box.
void ShowListFileError(const TListFileError &error, QWidget *parent = nullptr);
// Error 130 with the file name and the cause, whatever went wrong: for a
// file that could not be taken in at all (missing, unreadable, too large).
void ShowFileOpenError(const TListFileError &error, QWidget *parent = nullptr);

// Why a file could not be read or written.
QString FileReasonText(const TFileReason &reason);
// Why a reader or the image writer refused a list.
QString FaultText(const TListFault &fault);
// "La lista no cabe en el QIRA 7000:" and a line per table over its limit.
QString OverLimitsText(const QList<TTableCount> &tables);
