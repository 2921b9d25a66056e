// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/ListChooser.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/common/FileErrors.h"
#include "windows/common/Wait.h"

// Lets the user pick and read a second list. ReadableListFilters builds caption and mask pairs for
// the dialog, and LoadOtherList then turns the chosen name into a kind through ChosenListKind and
// reads the file under the wait window.
QStringList ReadableListFilters()
{
    QStringList all, each;
    for (const TListFileType &type : ListFileTypes()) {
        if (!type.CanRead())
            continue;
        all << ListFileMask(type);
        each << LangText(type.Filter) << ListFileMask(type);
    }
    // The combined pair comes first, with its masks separated by spaces, followed by one pair per
    // kind.
    return QStringList{LangFormat(5324, {ListFileExtensions()}), all.join(u' ')} + each;
}

TListFileKind ChosenListKind(const QString &fileName)
{
    const TListFileType *type = ListFileTypeOf(fileName);
    return type ? type->Kind : TListFileKind::Image;
}

bool LoadOtherList(QWidget *parent, const QString &fileName, TQIRAData &db)
{
    const TListFileKind kind = ChosenListKind(fileName);
    TListFileError error;
    const bool loaded = RunWithWait(parent, ListFileTypeFor(kind).Wait, [&](TProgress *progress) {
        return LoadListFile(fileName, kind, db, error, progress);
    });
    if (!loaded)
        ShowListFileError(error, parent);
    return loaded;
}
