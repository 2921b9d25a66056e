// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's ways to a list file besides the file dialogs (the recent
// files, a file dropped on the window, the recovery file left by a crash),
// and the title that names the list's file.
#include "windows/main/Main.h"

#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/OldDataFolder.h"
#include "database/QIRAData.h"
#include "database/RecoveryFile.h"
#include "database/RecoveryKeeper.h"
#include "logic/RecentFiles.h"
#include "support/Lang.h"
#include "support/Utils.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FileErrors.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

namespace {

// The main window's own kinds; the others come in through the import.
bool isListFile(const QString &fileName)
{
    const TListFileType *type = ListFileTypeOf(fileName);
    return type && type->OpenFilter != 0;
}

// When the file was written, as the user's clock shows it; digits only, so
// no locale enters.
QString writtenText(const QDateTime &when)
{
    return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QString TFMain::TitleTemplate() const
{
    // The document first, then the program; the mark goes where the
    // document's name is.
    static const QString program = QStringLiteral("QIRA 7000 Utils");
    QString document;
    const QString file = FDocument->FileName();
    if (!file.isEmpty())
        document = QFileInfo(file).fileName();
    else if (FListPort > 0)
        document = QStringLiteral("COM") + QString::number(FListPort);
    if (document.isEmpty())
        return program + QStringLiteral("[*]");
    return document + QStringLiteral("[*] \u2014 ") + program;
}

QString TFMain::TitleText() const
{
    QString title = TitleTemplate();
    title.replace(QStringLiteral("[*]"), FDocument->Modified() ? QStringLiteral("*") : QString());
    return title;
}

void TFMain::updateTitle()
{
    setWindowTitle(TitleTemplate());
    setWindowModified(FDocument->Modified());
}

// ---- recent files -------------------------------------------------------------

void TFMain::fillRecent()
{
    if (!Recientes1 || !FRecent)
        return;
    Recientes1->clear();
    const QStringList &files = FRecent->Files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QAction *a = Recientes1->addAction(QString::number(i + 1) + QStringLiteral("  ")
                                           + QDir::toNativeSeparators(file));
        a->setObjectName(QStringLiteral("Reciente%1").arg(i + 1));
        a->setData(file);
        connect(a, &QAction::triggered, this, [this, file] { OpenRecent(file); });
    }
    Recientes1->setEnabled(!files.isEmpty());
}

void TFMain::noteRecent(const QString &fileName)
{
    FRecent->Add(fileName);
    fillRecent();
}

void TFMain::OpenRecent(const QString &fileName)
{
    if (!QFileInfo(fileName).isFile()) {
        FRecent->Remove(fileName);
        fillRecent();
        ShowError(LangFormat(5201, {QDir::toNativeSeparators(fileName)}), this);
        return;
    }
    openListFile(fileName);
}

void TFMain::openListFile(const QString &fileName)
{
    if (FExchanges > 0 || CancelarAccion())
        return;
    if (SecuredLoadFile(DocumentKindOf(fileName), fileName))
        showLoaded();
}

// ---- dropped files ------------------------------------------------------------

namespace {

// Always a copy, whatever the file manager proposes: one that honours a
// move would delete the user's file once the drop is accepted.
void acceptAsCopy(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace

void TFMain::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void TFMain::dragMoveEvent(QDragMoveEvent *event)
{
    // Any files are taken; the drop says why it refuses the wrong ones.
    if (event->mimeData()->hasUrls())
        acceptAsCopy(event);
    else
        event->ignore();
}

void TFMain::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    acceptAsCopy(event);
    const QList<QUrl> urls = event->mimeData()->urls();
    // The file manager waits for the drop to end: the boxes and the load run after it.
    QMetaObject::invokeMethod(this, [this, urls] { OpenDropped(urls); }, Qt::QueuedConnection);
}

void TFMain::OpenDropped(const QList<QUrl> &urls)
{
    if (urls.size() != 1) {
        ShowError(LangText(5203), this);
        return;
    }
    const QUrl &url = urls.first();
    const QString name = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    if (!url.isLocalFile() || !isListFile(name) || !QFileInfo(name).isFile()) {
        ShowError(LangFormat(5202, {QDir::toNativeSeparators(name)}), this);
        return;
    }
    openListFile(name);
}

// ---- recovery -----------------------------------------------------------------

void TFMain::keepRecovery()
{
    MoveOldDataFolder();
    FRecoveryStore = std::make_unique<TRecoveryStore>();
    // What crashes leave besides a list would pile up for ever.
    FRecoveryStore->RemoveStaleLocks();
    FRecoveryKeeper = std::make_unique<TRecoveryKeeper>(*FDocument, *FRecoveryStore);
    FRecoveryKeeper->SetOnFailure([this](const QString &fileName, const TFileReason &reason) {
        ShowError(LangFormat(5209, {QDir::toNativeSeparators(fileName)}) + u'\n' + FileReasonText(reason) + u'\n'
                      + LangText(5210),
                  this);
    });
    // The port the list came from goes into the file with it.
    connect(FDocument.get(), &TListDocument::Replaced, FRecoveryKeeper.get(),
            [this] { FRecoveryKeeper->SetPort(FListPort); });
}

void TFMain::OfferRecovery()
{
    std::vector<TRecoveryOrphan> orphans = FRecoveryStore->Orphans();
    for (TRecoveryOrphan &orphan : orphans) {
        TQIRAData list;
        TRecoveryInfo info;
        TFileReason reason;
        const QString shownName = QDir::toNativeSeparators(orphan.Path());
        const TFileError read = orphan.Read(list, info, &reason);
        if (read == TFileError::Malformed) {
            orphan.SetAside();
            ShowError(LangFormat(5207, {shownName}) + u'\n'
                          + LangFormat(5208, {reason.Text, shownName + QStringLiteral(".bad")}),
                      this);
            continue;
        }
        if (read != TFileError::None) {
            ShowError(LangFormat(5207, {shownName}) + u'\n' + FileReasonText(reason), this);
            continue;
        }
        QString question = LangFormat(5204, {writtenText(info.Written), QString::number(list.Channels.Count()),
                                              QString::number(list.Satelites.Count()),
                                              QString::number(list.Antenas.Count()),
                                              QString::number(list.Transponders.Count())});
        if (!info.FileName.isEmpty())
            question += u'\n' + LangFormat(5205, {QDir::toNativeSeparators(info.FileName)});
        else if (info.Port > 0)
            question += u'\n' + LangFormat(5205, {QStringLiteral("COM") + QString::number(info.Port)});
        question += QStringLiteral("\n\n") + LangText(5206);
        // Restoring loses nothing, so it is the default; only an explicit No
        // removes the file, and Cancel or Escape leave it for the next start.
        const QMessageBox::StandardButton answer = AskYesNoCancel(question, this);
        if (answer == QMessageBox::No) {
            orphan.Discard();
            continue;
        }
        if (answer != QMessageBox::Yes)
            continue;
        // The list open now (from the command line) is not dropped unasked;
        // kept, the file is offered again at the next start.
        if (CancelarAccion())
            return;
        SetOpen();
        FPendingPort = info.Port;
        FDocument->Recover(list, info.FileName, info.Kind);
        FPendingPort = 0;
        // This program's own copy is written before the old one goes.
        FRecoveryKeeper->Flush();
        orphan.Discard();
        SelectOption(1);
        return;
    }
}
