#include "windows/backups/BackupKeeper.h"

#include "support/Lang.h"
#include "windows/common/Dialogs.h"

#include <QDir>

namespace {

bool gWarned = false;

} // namespace

void KeepReceiverImage(const QByteArray &image, TBackupDirection direction, QWidget *parent)
{
    TReceiverBackups backups;
    QString why;
    if (backups.Store(image, direction, &why) || gWarned)
        return;
    // Once per run: a full disk would otherwise add a box to every transfer.
    gWarned = true;
    ShowError(LangFormat(5112, {QDir::toNativeSeparators(backups.Folder()), why}) + u'\n' + LangText(5113), parent);
}

void ResetBackupWarning()
{
    gWarned = false;
}
