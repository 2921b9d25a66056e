// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/CodePages.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class QComboBox;
class QListWidget;
class QPushButton;

// Asks which code page an SDX file's older records are in, showing the first
// names as each one reads them. Created for one use.
class TFCodePage : public QDialog {
    Q_OBJECT
public:
    TFCodePage(const QList<QByteArray> &lines, QWidget *parent = nullptr);

    // True on OK; the choice is then in CodePage(). While the dialog hook
    // answers boxes (tests), the window is not shown: the answer queued with
    // AnswerNext is taken, else Windows-1252.
    bool Execute();
    static void AnswerNext(TCodePage page);
    TCodePage CodePage() const;

    QComboBox *ComboBox1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

private:
    void ComboBox1Change();

    const QList<QByteArray> &FLines;
};

// Whether `lines` hold an SDX record that leaves its code page open.
bool AsksCodePage(const QList<QByteArray> &lines);
