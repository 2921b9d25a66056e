/*
 * Checks what a command needs before it runs, and settles the filters and extension of list files.
 */
#include "windows/common/ListGuards.h"

#include "database/ListDocument.h"
#include "link/QIRAComm.h"
#include "support/Lang.h"
#include "support/Utils.h"
#include "windows/common/Dialogs.h"

bool CheckReceiver(const TQIRAComm *link, QWidget *parent)
{
    // A null link counts as not connected.
    if (link && link->Connected())
        return true;
    ShowError(LangText(1102), parent);
    return false;
}

bool CheckListLoaded(const TListDocument &document, QWidget *parent)
{
    if (document.IsOpen())
        return true;
    ShowError(LangText(1103), parent);
    return false;
}

QStringList BinaryListFilters()
{
    return {LangText(129) + QStringLiteral(" (Dat)"), QStringLiteral("*.dat"), LangText(129) + QStringLiteral(" (Bin)"),
            QStringLiteral("*.Bin")};
}

QString ListSaveName(const QString &chosen, bool text)
{
    const QString ext = text ? QStringLiteral(".Txt") : QStringLiteral(".Dat");
    // With text false, a.DAT is kept as typed, while a.bin becomes a.Dat.
    if (HasExt(chosen, ext))
        return chosen;
    return ChangeFileExt(chosen, ext);
}
