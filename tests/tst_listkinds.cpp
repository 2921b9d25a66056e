// SPDX-License-Identifier: GPL-3.0-or-later
// The table of list-file kinds is the one place a kind is described: each
// row reaches the main window's file dialogs, the import's sources, the
// comparison's filter, qira-cli's help and the error boxes, so a kind added
// there is offered everywhere and a kind's texts are nowhere else.

#include "CliRunner.h"
#include "MainTestKit.h"
#include "database/ListDocument.h"
#include "database/ListFiles.h"
#include "database/QIRAData.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/FileErrors.h"
#include "windows/common/Icons.h"
#include "windows/compare/Compare.h"
#include "windows/import/ChooseSrc.h"
#include "windows/tools/Tools.h"
#include "windows/main/Main.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using modaltest::onModal;

namespace {

// The filters of the last file dialog shown.
QStringList lastDialogFilters(QString *caption = nullptr)
{
    const QList<TDialogHook::Shown> files = mainfixture::shownOf(TDialogHook::Kind::OpenFile);
    if (files.isEmpty())
        return {};
    if (caption)
        *caption = files.last().text;
    return files.last().filters;
}

// Whether one of `filters` is the catalogue's text `message` over the kind's mask.
bool offers(const QStringList &filters, int message, const TListFileType &type)
{
    for (const QString &f : filters)
        if (f.startsWith(LangText(message) + u' ') && f.contains(ListFileMask(type) + u' '))
            return true;
    return false;
}

QString helpOf(const QString &command)
{
    return QString::fromUtf8(clitest::runCli({command, QStringLiteral("--help")}).out);
}

} // namespace

class TstListKinds : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyKind_data();
    void everyKind();

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

void TstListKinds::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    mainfixture::startCase(*FDir);
}

void TstListKinds::cleanup()
{
    mainfixture::endCase();
    FDir.reset();
}

void TstListKinds::everyKind_data()
{
    QTest::addColumn<int>("row");
    const auto types = ListFileTypes();
    for (int i = 0; i < int(types.size()); ++i)
        QTest::addRow("%s", types[size_t(i)].Extension) << i;
}

void TstListKinds::everyKind()
{
    QFETCH(int, row);
    const TListFileType &type = ListFileTypes()[size_t(row)];
    const QString ext = QLatin1String(type.Extension);
    QVERIFY(type.CanRead());

    // Found by its extension in any letter case, and by its kind.
    QCOMPARE(ListFileTypeOf(QStringLiteral("dir/list") + ext.toUpper()), &type);
    QCOMPARE(&ListFileTypeFor(type.Kind), &type);
    // Its texts and its picture are there.
    for (int message : {type.Filter, type.ImportCaption, type.FormatError, type.Wait, type.OpenFilter})
        QVERIFY2(message == 0 || !LangText(message).isEmpty(), qPrintable(QString::number(message)));
    InitIcons();
    QVERIFY(!ProgramIcon(type.ImportIcon).isNull());

    auto w = mainfixture::mainIn(*FDir);
    w->show();
    w->FormActivate();

    // The main window's open dialog offers its own kinds; a file of another
    // kind given to it (on the command line, dropped) is read as an image.
    if (type.OpenFilter != 0) {
        TDialogHook::fileNext(QString());
        w->GetChnFromFile(type.Kind == TListFileKind::Text);
        QVERIFY2(offers(lastDialogFilters(), type.OpenFilter, type), qPrintable(lastDialogFilters().join(u'|')));
        QCOMPARE(DocumentKindOf(QStringLiteral("list") + ext), type.Kind);
    } else {
        QCOMPARE(DocumentKindOf(QStringLiteral("list") + ext), TListFileKind::Image);
    }

    // The import's source window has the kind's row; choosing it opens the
    // file dialog with the kind's caption and filter.
    const auto source = TImportSource(type.ImportSource);
    {
        TFChooseSrc sources;
        QVERIFY(sources.Button(source));
        QCOMPARE(sources.Button(source)->text(), LangText(type.ImportCaption));
        QVERIFY(sources.Picture(source));
    }
    TQIRAData list;
    list.Channels.Add();
    w->Document().Adopt(list);
    w->SetOpen();
    TDialogHook::clear();
    onModal<TFChooseSrc>([source](TFChooseSrc *d) {
        d->Button(source)->setChecked(true);
        d->BitBtn1->click();
    });
    TDialogHook::fileNext(QString());
    w->findChild<TFTools *>(QStringLiteral("FTools"))->RunTool(2);
    QString caption;
    const QStringList importFilters = lastDialogFilters(&caption);
    QCOMPARE(caption, LangText(type.ImportCaption));
    QVERIFY2(offers(importFilters, type.Filter, type), qPrintable(importFilters.join(u'|')));

    // The comparison offers every readable kind at once, then this one alone.
    TDialogHook::clear();
    onModal<TFCompareSource>([](TFCompareSource *d) {
        d->RadioFile->setChecked(true);
        d->BitBtn1->click();
    });
    TDialogHook::fileNext(QString());
    CompareWithList(w.get(), w->Document(), nullptr);
    const QStringList compareFilters = lastDialogFilters();
    QVERIFY(!compareFilters.isEmpty());
    QVERIFY2(compareFilters.first().startsWith(LangFormat(5324, {ListFileExtensions()}) + u' '),
             qPrintable(compareFilters.first()));
    QVERIFY(compareFilters.first().contains(ListFileMask(type) + u' '));
    QVERIFY(ListFileExtensions().contains(ext));
    QVERIFY2(offers(compareFilters, type.Filter, type), qPrintable(compareFilters.join(u'|')));

    // A file of the kind that its reader refuses: the box heads with the
    // kind's own message.
    const QString bad = FDir->filePath(QStringLiteral("bad") + ext);
    QVERIFY(mainfixture::writeBytes(bad, "x"));
    TQIRAData read;
    TListFileError error;
    QVERIFY(!LoadListFile(bad, type.Kind, read, error));
    QCOMPARE(error.Kind, TFileError::Malformed);
    QVERIFY2(ListFileErrorText(error).startsWith(LangText(type.FormatError) + u'\n'),
             qPrintable(ListFileErrorText(error)));

    // qira-cli's help names what it reads and what it writes from the table.
    const QString info = helpOf(QStringLiteral("info"));
    QVERIFY2(info.contains(ListFileExtensions()) && info.contains(ext), qPrintable(info));
    const QStringList convert = helpOf(QStringLiteral("convert")).split(u'\n');
    QVERIFY(convert.size() > 1);
    QCOMPARE(convert.at(1).contains(ext), type.CanWrite());
    const QString extended = convert.filter(QStringLiteral("--extended")).join(u'\n');
    QCOMPARE(extended.contains(ext), type.HasExtended);
    const QString usage = QString::fromUtf8(clitest::runCli({QStringLiteral("--help")}).out);
    QVERIFY2(usage.contains(ListFileExtensions()), qPrintable(usage));
}

QTEST_MAIN(TstListKinds)
#include "tst_listkinds.moc"
