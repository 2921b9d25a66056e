// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/ReceiverBackups.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTreeView;
class QUrl;
class TBackupsModel;

// "Copias del receptor": the images kept from every transfer, newest first,
// with their counts and list number. One can be chosen to become the working
// list (the caller opens it, after its modified check) or its folder shown in
// the file manager. Created for one use.
class TFBackups : public QDialog {
    Q_OBJECT
public:
    explicit TFBackups(QWidget *parent = nullptr, const QString &folder = TReceiverBackups::DefaultFolder());
    ~TFBackups() override;

    // Shows the list modally; the backup chosen to be opened, or empty.
    QString Execute();
    QString Chosen() const { return FChosen; }
    int RowCount() const;

    // What shows a folder in the file manager (QDesktopServices by default);
    // tests put their own here. Null: back to the default.
    using TFolderOpener = std::function<bool(const QUrl &)>;
    static void SetFolderOpener(TFolderOpener opener);

    void BtnOpenClick();
    void BtnFolderClick();

protected:
    void done(int result) override;

private:
    void restoreState();
    void saveState();
    void updateButtons();

    QTreeView *ListBackups;
    QLabel *LabelFolder;
    QLabel *LabelEmpty;
    QPushButton *BtnOpen;
    QPushButton *BtnFolder;
    QPushButton *BtnClose;
    TBackupsModel *FModel;
    QString FFolder;
    QString FChosen;
};
