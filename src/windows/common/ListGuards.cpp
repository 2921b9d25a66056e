// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/ListGuards.h"

#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "link/PortAccess.h"
#include "link/QIRAComm.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "support/Utils.h"
#include "windows/common/Dialogs.h"

// Holds the checks that commands make before they start, and the file name rules for opening and
// saving lists. The two checks stay silent on success and show an error box before returning
// false. The filter functions return caption and mask strings in turn, and ListSaveName settles
// the extension after the dialog has closed.
bool CheckReceiver(const TQIRAComm *link, QWidget *parent)
{
    if (link && link->Connected())
        return true;
    // A port the system refuses, or that another program holds, is no missing
    // receiver: say what stands in the way.
    const TPortProblem problem = link ? NoReceiverProblem(*link, GConfig().ComPort) : TPortProblem();
    ShowError(problem.IsProblem() ? PortProblemText(problem) : LangText(1102), parent);
    return false;
}

bool CheckListLoaded(const TListDocument &document, QWidget *parent)
{
    if (document.IsOpen())
        return true;
    ShowError(LangText(1103), parent);
    return false;
}

QStringList DocumentFilters(TListFileKind kind)
{
    const TListFileType &type = ListFileTypeFor(kind);
    const QString caption = LangText(type.OpenFilter);
    if (kind != TListFileKind::Image)
        return {caption, ListFileMask(type)};
    // Adding 1 skips the leading dot, so ".Dat" is shown as "(Dat)".
    return {caption + QStringLiteral(" (") + QLatin1String(type.Extension + 1) + u')', ListFileMask(type),
            caption + QStringLiteral(" (Bin)"), QStringLiteral("*.Bin")};
}

QStringList BinaryListFilters()
{
    return DocumentFilters(TListFileKind::Image);
}

QString ListSaveName(const QString &chosen, bool text)
{
    const QString ext = QLatin1String(ListFileTypeFor(text ? TListFileKind::Text : TListFileKind::Image).Extension);
    // A name that already has the right extension is returned untouched. Otherwise the extension
    // is changed, so an image chosen as "a.Bin" becomes "a.Dat".
    if (HasExt(chosen, ext))
        return chosen;
    return ChangeFileExt(chosen, ext);
}
