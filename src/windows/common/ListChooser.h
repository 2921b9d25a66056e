// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ListFiles.h"

#include <QString>
#include <QStringList>

class QWidget;
class TQIRAData;

// Another list to read beside the working one (to compare with, to order
// like): any readable kind, receiver backups being images.

// The open dialog's filters: every readable kind, then each kind alone.
QStringList ReadableListFilters();
// The kind a chosen file is read as: its extension's, an image otherwise
// (a file of another extension under the image filter).
TListFileKind ChosenListKind(const QString &fileName);
// Reads the file into `db`, with the wait window for the text kinds; false
// with the error shown.
bool LoadOtherList(QWidget *parent, const QString &fileName, TQIRAData &db);
