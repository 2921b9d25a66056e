// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/common/FileErrors.h"

#include "database/ListFiles.h"
#include "database/QIRACheck.h"
#include "database/QIRAText.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"

#include <QDir>

namespace {

// The message that heads the box, and whether the name follows it on the
// same line (as "Error al abrir el fichero" always had it) or the next.
struct THeading {
    int Message;
    bool NameOnSameLine;
};

// The order of the tests decides the heading. A cancelled save is reported as cancelled because
// that test comes before Writing, and a failed save is headed 140 whatever its other kind, because
// Writing comes before the switch.
THeading headingOf(const TListFileError &error)
{
    if (error.Kind == TFileError::Cancelled)
        return {132, false};
    if (error.Writing)
        return {140, true};
    // Cancelled has already returned above, so its case is not reached here. The kinds that break
    // out of the switch share heading 130.
    switch (error.Kind) {
    case TFileError::TooLarge:
    case TFileError::Malformed:
    case TFileError::DoesNotFit:
        // The format message depends on the kind of list, so ListKind must be set for these three
        // kinds of error.
        return {ListFileTypeFor(error.ListKind).FormatError, false};
    case TFileError::None:
    case TFileError::CannotOpen:
    case TFileError::NotRegular:
    case TFileError::WriteFailed:
    case TFileError::Cancelled:
        break;
    }
    return {130, true};
}

// The first source that has something to say wins, from the most specific to the free text in
// Detail. An empty result is allowed, and errorText then leaves out the cause line.
QString causeText(const TListFileError &error)
{
    // This test has to come before File.Cause, because FileReasonText has no catalogue message for
    // TFileCause::TooLarge and would give the reason's own text instead of the limits.
    if (error.Kind == TFileError::TooLarge)
        return LangFormat(144, {QString::number(MaxListFileSize), QString::number(MaxListFileLines)});
    if (error.File.Cause != TFileCause::None)
        return FileReasonText(error.File);
    if (error.Fault.Failed())
        return FaultText(error.Fault);
    // The list's own bytes and lines come first and the two limits after them, so the user can
    // compare them.
    if (error.TextBytes > 0)
        return LangFormat(156, {QString::number(error.TextBytes), QString::number(error.TextLines),
                                QString::number(MaxListFileSize), QString::number(MaxListFileLines)});
    return error.Detail;
}

} // namespace

// Five causes have a catalogue message. The others fall out of the switch and are told in the text
// that came with the reason, which may be empty.
QString FileReasonText(const TFileReason &reason)
{
    switch (reason.Cause) {
    case TFileCause::BadName:
        return LangText(143);
    case TFileCause::Folder:
        return LangText(141);
    case TFileCause::Special:
        return LangText(142);
    case TFileCause::NoSpace:
        return LangText(190);
    case TFileCause::ReadOnly:
        return LangText(191);
    case TFileCause::None:
    case TFileCause::System:
    case TFileCause::TooLarge:
        break;
    }
    return reason.Text;
}

QString FaultText(const TListFault &fault)
{
    switch (fault.Cause) {
    case TListFault::None:
        break;
    case TListFault::NotAnImage:
        return LangText(145);
    case TListFault::ImageHeader:
        return LangText(146);
    case TListFault::ImageCounts: {
        QStringList counts;
        // The counts are passed to message 147 in the order of fault.Tables.
        for (const TTableCount &t : fault.Tables)
            counts << QString::number(t.Count);
        return FormatText(LangText(147), counts);
    }
    case TListFault::ImageRecords:
        return LangFormat(148, {TableName(fault.Table)});
    case TListFault::StreamRead:
    case TListFault::StreamWrite:
        return fault.Text;
    case TListFault::TextLine: {
        // Message 166 stands when no field count was expected. With Expected 12, ExpectedOr 14 and
        // Fields 9, message 165 joins 12 and 14, and message 164 takes the tag, that pair and 9.
        // With ExpectedOr 0, the 12 is used alone.
        QString why = LangText(166);
        if (fault.Expected > 0)
            why = LangFormat(164, {fault.Tag,
                                   fault.ExpectedOr > 0 ? LangFormat(165, {QString::number(fault.Expected),
                                                                           QString::number(fault.ExpectedOr)})
                                                        : QString::number(fault.Expected),
                                   QString::number(fault.Fields)});
        return LangFormat(149, {QString::number(fault.Line), why, fault.Text});
    }
    case TListFault::NoTextSignature:
        return LangText(150);
    case TListFault::NoMaxRecords:
        return LangText(151);
    case TListFault::NoSdxRecords:
        return LangText(152);
    case TListFault::TablesFull:
        return LangText(153);
    case TListFault::TooLarge:
        return LangFormat(144, {QString::number(MaxListFileSize), QString::number(MaxListFileLines)});
    case TListFault::NoMemory:
        return LangText(154);
    case TListFault::OverLimits:
        return OverLimitsText(fault.Tables);
    case TListFault::Cancelled:
        return LangText(132);
    }
    return QString();
}

QString OverLimitsText(const QList<TTableCount> &tables)
{
    QStringList lines{LangText(155)};
    lines += LimitLines(tables);
    return lines.join(u'\n');
}

namespace {
// The heading, the name and the cause are joined in that order, and a missing name or cause adds
// no separator or blank line.
QString errorText(const THeading &heading, const TListFileError &error)
{
    // A downloaded list has no file name to show.
    QString text = LangText(heading.Message);
    if (!error.FileName.isEmpty())
        text += (heading.NameOnSameLine ? u' ' : u'\n') + QDir::toNativeSeparators(error.FileName);
    const QString cause = causeText(error);
    if (!cause.isEmpty())
        text += u'\n' + cause;
    return text;
}

} // namespace

QString ListFileErrorText(const TListFileError &error)
{
    return errorText(headingOf(error), error);
}

void ShowListFileError(const TListFileError &error, QWidget *parent)
{
    ShowError(ListFileErrorText(error), parent);
}

void ShowFileOpenError(const TListFileError &error, QWidget *parent)
{
    // The fixed heading bypasses headingOf, but the cause still comes from causeText, so a file
    // that is too large still shows the limits.
    ShowError(errorText({130, true}, error), parent);
}
