// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/backups/VerifiedWrite.h"

#include "database/WriteCheck.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/link/Traspaso.h"

namespace {

// The box is the preference itself: what the user leaves in it is the next
// write's default, in the settings file as the preferences window keeps it.
void keepVerify(bool verify, QWidget *parent)
{
    if (GConfig().VerifyWrites == verify)
        return;
    GConfig().VerifyWrites = verify;
    StoreSettings(parent);
}

} // namespace

bool AskSendToReceiver(QWidget *parent, bool &verify)
{
    // Off unless chosen: a read-back takes as long as a read of the receiver.
    verify = GConfig().VerifyWrites;
    const bool yes = AskQuestion(LangText(162), LangText(5120), verify, parent);
    keepVerify(verify, parent);
    return yes;
}

bool AskSendToReceiver(QWidget *parent, bool &verify, const TWritePreview &preview)
{
    verify = GConfig().VerifyWrites;
    const bool yes = AskQuestionMore(preview.Text + QStringLiteral("\n\n") + LangText(162), preview.YesDefault,
                                     preview.MoreText, preview.More, parent, LangText(5120), &verify);
    keepVerify(verify, parent);
    return yes;
}

QString DifferenceText(const TListDifference &difference)
{
    switch (difference.What) {
    case TListDifference::LNumber:
        return LangText(5134);
    case TListDifference::Record: {
        const int message = difference.Table == TTableKind::Satelites      ? 5130
                            : difference.Table == TTableKind::Transponders ? 5131
                            : difference.Table == TTableKind::Antenas      ? 5132
                                                                           : 5133;
        // Index counts from zero and the text from one: index 4 is shown as 5.
        return LangFormat(message, {QString::number(difference.Index + 1)});
    }
    case TListDifference::None:
    case TListDifference::Other:
        break;
    }
    return LangText(5135);
}

bool SendImageToReceiver(QWidget *parent, TQIRAComm *link, const QByteArray &image, bool verify)
{
    {
        TFTraspaso window(parent);
        // With a check, the advice to switch off and on waits for its result.
        window.SetPowerAdvice(!verify);
        if (!window.Run(link, TFTraspaso::tmWriteImage, [&image](TReceiverSession &session, TProgress &progress) {
                return session.Write(image, &progress);
            }))
            return false;
    }
    if (!verify)
        return true;
    TWriteCheck check;
    {
        TFTraspaso window(parent);
        if (!window.Run(link, TFTraspaso::tmReadImage, [&image](TReceiverSession &session, TProgress &progress) {
                return session.VerifyWrite(image, &progress);
            })) {
            ShowError(LangText(5122), parent);
            return false;
        }
        check = *window.Result().Check;
    }
    // The records decide; bytes spoilt in the unused space are told beside.
    const QString raw = check.RawDifferences.isEmpty()
                            ? QString()
                            : u'\n' + LangFormat(5136, {QString::number(check.RawDifferentBytes()),
                                                       RawDifferenceList(check)});
    switch (check.Result) {
    case TWriteCheck::Same:
        ShowInfo(LangText(5124) + raw, parent);
        ShowInfo(LangText(2216), parent);
        return true;
    case TWriteCheck::SentUnreadable:
    case TWriteCheck::ReceivedUnreadable:
        ShowError(LangText(5123), parent);
        return false;
    case TWriteCheck::Differs:
        break;
    }
    ShowError(LangText(5121) + u'\n' + LangFormat(5125, {DifferenceText(check.Difference)}) + raw, parent);
    return false;
}
