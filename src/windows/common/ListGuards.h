// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class TListDocument;
class TQIRAComm;
enum class TListFileKind;

// Guards for commands that need a connected receiver or an open list; each
// shows its error (1102, 1103) and returns false when the condition fails.
bool CheckReceiver(const TQIRAComm *link, QWidget *parent = nullptr);
bool CheckListLoaded(const TListDocument &document, QWidget *parent = nullptr);

// The main window's file dialog filters for one of its own kinds (those with
// an OpenFilter in database/ListFiles). Receiver images come as .Bin too, so
// the image's dialogs offer both, each named with its extension.
QStringList DocumentFilters(TListFileKind kind);
// DocumentFilters of the image.
QStringList BinaryListFilters();

// The name a list is saved under: whatever filter was used, a list is
// stored as .Txt or .Dat, keeping the user's spelling when the extension is
// already right in another case.
QString ListSaveName(const QString &chosen, bool text);
