/*
 * Holds the working list and its snapshot and finds unsaved changes by comparing the two. Load,
 * Adopt and Recover go through replace(), which sets both lists and the file details before it
 * emits Replaced, so a directly connected slot sees the finished state.
 */
#include "database/ListDocument.h"

#include "database/QIRAData.h"

TListDocument::TListDocument(QObject *parent)
    : QObject(parent), FData(std::make_unique<TQIRAData>()), FSnapshot(std::make_unique<TQIRAData>())
{
}

TListDocument::~TListDocument() = default;

bool TListDocument::Modified() const
{
    // Compared afresh on each call, so taking an edit back by hand makes the list unmodified
    // again.
    return !FSnapshot->IsEqual(*FData);
}

void TListDocument::replace(const TQIRAData &list, const QString &fileName, TListFileKind kind, bool saved)
{
    FData->Assign(list);
    if (saved)
        FSnapshot->Assign(list);
    else
        FSnapshot->Clear();
    FFileName = fileName;
    FFileKind = kind;
    FOpen = true;
    emit Replaced();
}

bool TListDocument::Load(const QString &fileName, TListFileKind kind, TListFileError &error, TProgress *progress)
{
    TQIRAData scratch;
    if (!ReadListFileInto(fileName, kind, scratch, error, progress))
        return false;
    replace(scratch, fileName, kind);
    return true;
}

bool TListDocument::Save(const QString &fileName, TListFileKind kind, bool extended, TListFileError &error)
{
    if (!SaveListFile(fileName, kind, *FData, extended, error))
        return false;
    // Copied after the write because saving an image can alter the list; an earlier copy would
    // leave it counted as modified.
    FSnapshot->Assign(*FData);
    FFileName = fileName;
    FFileKind = kind;
    emit Changed();
    return true;
}

void TListDocument::Adopt(const TQIRAData &list)
{
    // The empty name marks a list without a file.
    replace(list, QString(), TListFileKind::Image);
}

void TListDocument::Recover(const TQIRAData &list, const QString &fileName, TListFileKind kind)
{
    replace(list, fileName, kind, false);
}

void TListDocument::New()
{
    FData->Clear();
    FData->SignatureFound = true;
    FData->LNumber = 0;
    FSnapshot->Clear();
    FFileName.clear();
    FFileKind = TListFileKind::Image;
    FOpen = true;
    emit Replaced();
}

void TListDocument::MarkSaved()
{
    FSnapshot->Assign(*FData);
    emit Changed();
}

void TListDocument::NotifyChanged()
{
    emit Changed();
}
