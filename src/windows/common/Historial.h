// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// A read-only report list of `columns` columns with whole-row selection.
QTreeWidget *NewReportList(QWidget *parent, const QString &name, int columns);

// The version history, newest first; a double click shows one entry in full.
class TFHistorial : public QDialog {
    Q_OBJECT
public:
    explicit TFHistorial(QWidget *parent = nullptr);

    // The text shown for the entry of row `row`.
    static QString DetailsText(int row);

    QLabel *Label1 = nullptr;
    QTreeWidget *L = nullptr;
    QPushButton *Button1 = nullptr;

private:
    void FormCreate();
    void LDblClick();
    void Button1Click();
};
