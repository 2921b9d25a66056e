// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the comparison window (a file against an edited copy of it)
// and of the question before a write (run by hand under Xvfb):
//   shot_compare window | question
#include "DbFixture.h"

#include "database/ListFiles.h"
#include "windows/common/Dialogs.h"
#include "windows/compare/Compare.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("window");
    QTemporaryDir dir;
    TQIRAData full;
    fixture::FillFullList(full);
    const QString original = dir.filePath(QStringLiteral("lista.Dat")), edited = dir.filePath(QStringLiteral("editada.Txt"));
    TListFileError error;
    if (!SaveListFile(original, TListFileKind::Image, full, false, error))
        return 1;
    // The edited copy: a satellite gone, channels renamed, moved and added, a transponder retuned.
    full.BorraSatelite(5);
    full.Channels.Get(3)->Name = "Canal nuevo";
    full.Channels.Get(10)->Lock = !full.Channels.Get(10)->Lock;
    full.Channels.Move(0, 40);
    full.Channels.Move(100, 2);
    full.Transponders.Get(7)->Symbol = 27500;
    fixture::AddChannel(full, full.Transponders.Get(1), "Otro canal", 999, full.Antenas.Get(1));
    if (!SaveListFile(edited, TListFileKind::Text, full, true, error))
        return 1;
    TQIRAData a, b;
    if (!LoadListFile(original, TListFileKind::Image, a, error) || !LoadListFile(edited, TListFileKind::Text, b, error))
        return 1;
    if (mode == u"question") {
        QTimer::singleShot(0, [&] {
            bool verify = false;
            TReceiverCopy held;
            held.List = std::make_unique<TQIRAData>();
            held.List->Assign(a);
            held.When = QDateTime(QDate(2027, 1, 4), QTime(10, 22, 7));
            AskWriteToReceiver(nullptr, held, full, verify); // the edited working list
            app.quit();
        });
        return app.exec();
    }
    TFCompare window;
    window.SetLists(a, b, {TListSource::Image, TListSource::Text, {}}, QStringLiteral("lista.Dat"),
                    QStringLiteral("editada.Txt"));
    window.show();
    if (mode == u"filtered") {
        window.ListTables->setCurrentRow(3);
        window.EditBuscar->setText(QStringLiteral("-long-name"));
        window.ComboFilter->setCurrentIndex(3); // only the changed ones
    }
    return app.exec();
}
