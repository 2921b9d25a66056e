// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
struct TLengua;

// The About window: version, licence, link, the translations with their authors and
// the way to the version history.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFAbout(QWidget *parent = nullptr);

    // The web address shown and opened by the link.
    static QString HomePage();
    // What a double click on a translation shows.
    static QString LanguageDetails(const TLengua &lengua);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Version = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label7 = nullptr; // the licence
    QLabel *Label6 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QLabel *Label4 = nullptr;
    QTreeWidget *ListAutores = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *BitBtn1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void ListAutoresDblClick();
    void Label6Click();
    void BitBtn2Click();
};
