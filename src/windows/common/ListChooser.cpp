#include "windows/common/ListChooser.h"

#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/common/FileErrors.h"
#include "windows/common/Wait.h"

QStringList ReadableListFilters()
{
    return {LangText(5324), QStringLiteral("*.Dat *.Txt *.Max *.Sdx"), LangText(1910), QStringLiteral("*.Dat"),
            LangText(1909), QStringLiteral("*.Txt"), LangText(1911), QStringLiteral("*.Max"),
            LangText(1912), QStringLiteral("*.Sdx")};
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
    bool loaded;
    if (kind == TListFileKind::Image) {
        loaded = LoadListFile(fileName, kind, db, error);
    } else {
        TFWait wait(parent);
        wait.ShowLabel(LangText(1401));
        wait.Start();
        TWaitProgress progress(&wait);
        loaded = LoadListFile(fileName, kind, db, error, &progress);
        wait.FinSinDestruir();
    }
    if (!loaded)
        ShowListFileError(error, parent);
    return loaded;
}
