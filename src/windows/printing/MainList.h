// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/QrManLst.h"

#include <QDialog>

class QAbstractItemModel;
class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The column chooser: which columns of a list to print and in which order,
// the title, the font size, the blocks per line and the two fitting options.
// "Imprimir" builds the report and shows its preview; the window stays open
// for another print until "Cancelar".
class TFMainList : public QDialog {
    Q_OBJECT
public:
    explicit TFMainList(QWidget *parent = nullptr);

    // Fills the window for `list` and shows it modally.
    int ListPrint(QAbstractItemView *list, const QString &title, const QString &fixedTitle);
    // The filling alone (steps of ListPrint before the window is shown).
    void Fill(QAbstractItemModel *model, const QString &title, const QString &fixedTitle);

    // What "Imprimir" hands to the report.
    TReportRequest Request() const;
    QAbstractItemModel *SourceModel() const { return FModel; }
    const QString &FixedTitle() const { return FFixedTitle; }
    bool RestEnabled() const { return FRestEnabled; }

    // Handlers, named after the form's controls.
    void Check();
    void EnableRest(bool on);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn7Click();
    void SpinButton1UpClick();
    void SpinButton1DownClick();
    // Drops at entry `target` (-1: below the entries) from `source`.
    void ListBox1DragDrop(QListWidget *source, int target);
    void ListBox2DragDrop(QListWidget *source, int target);

    static void Traspaso(QListWidget *to, QListWidget *from);
    static void Cambio(QListWidget *list, int from, int to);

    QListWidget *ListBox1 = nullptr;
    QListWidget *ListBox2 = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *BitBtn1 = nullptr; // Borrar
    QPushButton *BitBtn2 = nullptr; // Añadir
    QPushButton *BitBtn3 = nullptr; // Cancelar
    QPushButton *BitBtn5 = nullptr; // Imprimir
    QToolButton *BitBtn4 = nullptr; // closes the panel
    QToolButton *BitBtn7 = nullptr; // moves a column back
    QWidget *SpinButton1 = nullptr;
    QToolButton *SpinButton1Up = nullptr;
    QToolButton *SpinButton1Down = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    static void addEntry(QListWidget *list, int at, const QString &caption, int code);
    static void selectFirst(QListWidget *list);
    // Moves the selected entry of `from` to position `at` of `to`.
    static void moveAcross(QListWidget *to, QListWidget *from, int at);

    QAbstractItemModel *FModel = nullptr;
    QString FFixedTitle;
    bool FRestEnabled = true;
};
