// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QWidget;
class TQIRAComm;
struct TListDifference;

// The question before the receiver's list is replaced, with the check box
// "Comprobar después de escribir", ticked as the settings say. `verify` comes
// back as the user left the box, which the settings keep for the next write.
bool AskSendToReceiver(QWidget *parent, bool &verify);

// What the write changes in the receiver, shown before the question: its
// text, whether Yes is the default (nothing is lost), and a button that
// shows it all.
struct TWritePreview {
    QString Text;
    bool YesDefault = false;
    QString MoreText;
    std::function<void()> More;
};
bool AskSendToReceiver(QWidget *parent, bool &verify, const TWritePreview &preview);

// Writes the image through the transfer window; with `verify` the receiver's
// list is read back through another one and compared with the one sent. True
// only when the write succeeded and, when asked, the lists are equal; every
// failure has been told in a box.
bool SendImageToReceiver(QWidget *parent, TQIRAComm *link, const QByteArray &image, bool verify);

// "Canal 17", "el número de lista (LNumber)": the first difference in words.
QString DifferenceText(const TListDifference &difference);
