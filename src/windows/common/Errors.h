// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTextEdit;
class TQIRAData;

// The error list window: one problem (or one removal) per line, and the
// "Arreglar Errores" button, which closes it with OK. The caller sets the caption.
class TFErrors : public QDialog {
    Q_OBJECT
public:
    explicit TFErrors(QWidget *owner = nullptr);

    // Replaces the memo's text, one paragraph per line.
    void SetLines(const QStringList &lines);
    QStringList Lines() const;
    // After the repair: no button, the memo takes the whole window.
    void ShowOnlyList();

    QTextEdit *R = nullptr;
    QPushButton *BitBtn1 = nullptr;

private:
    void FormCreate();
    // Widens the window to the longest line.
    void fitLines(const QStringList &lines);
};

// The dialogues of the tools window around the check. The caller has already
// made sure a list is open (CheckListLoaded).

// Check command: "no errors" box, or the window with the problems and, when
// the user asks for it, the repair and the window again with what went.
// True when the list was changed.
bool CheckDataDialog(TQIRAData &data, QWidget *owner = nullptr);
// Import check of a freshly read list: true when it has problems (the user may
// look at them, repair disabled); the import must then be discarded.
bool ImportCheckDialog(const TQIRAData &import, QWidget *owner = nullptr);
// Purge command: asks, purges, reports the counts left. True when purged.
bool PurgeDialog(TQIRAData &data, QWidget *owner = nullptr);
