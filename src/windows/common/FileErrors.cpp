#include "windows/common/FileErrors.h"

#include "database/ListFiles.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"

#include <QDir>

namespace {

int messageOf(const TListFileError &error)
{
    switch (error.Kind) {
    case TFileError::Cancelled:
        return 132;
    case TFileError::TooLarge:
    case TFileError::Malformed:
    case TFileError::DoesNotFit:
        return error.ListKind == TListFileKind::Image ? 131 : 133;
    case TFileError::None:
    case TFileError::CannotOpen:
    case TFileError::NotRegular:
    case TFileError::WriteFailed:
        break;
    }
    return 130;
}

QString errorText(int message, const TListFileError &error)
{
    const QString name = QDir::toNativeSeparators(error.FileName);
    // "Error al abrir el fichero" has always been followed by the name.
    QString text = LangText(message) + (message == 130 ? u' ' : u'\n') + name;
    if (!error.Detail.isEmpty())
        text += u'\n' + error.Detail;
    return text;
}

} // namespace

QString ListFileErrorText(const TListFileError &error)
{
    return errorText(messageOf(error), error);
}

void ShowListFileError(const TListFileError &error, QWidget *parent)
{
    ShowError(ListFileErrorText(error), parent);
}

void ShowFileOpenError(const TListFileError &error, QWidget *parent)
{
    ShowError(errorText(130, error), parent);
}
