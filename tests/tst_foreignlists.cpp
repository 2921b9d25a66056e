// SPDX-License-Identifier: GPL-3.0-or-later
// Lists from other products: the code pages their texts come in, SATCODX
// record versions, names cut to the receiver's length, and updates that keep
// what the import's kind does not carry.

#include "ImportFixture.h"
#include "MergeFixture.h"
#include "database/ListFiles.h"
#include "database/formats/MaxFormat.h"
#include "database/formats/SdxFormat.h"
#include "database/formats/TextFormat.h"
#include "import/FindQIRAData.h"
#include "import/MergeLogic.h"
#include "support/CodePages.h"

#include <QTest>

using fixture::TSdx;

namespace {

// A record whose name and satellite are put in as characters at their
// columns. `utf8`: written as UTF-8; otherwise each character below U+0100
// is written as the byte of the same value (the bytes of any 8-bit page).
QByteArray record(const QByteArray &tag, const QString &name, const QString &sat, bool utf8)
{
    TSdx r;
    r.Tag = tag;
    r.Sat = QByteArray();
    r.Name1 = QByteArray();
    r.Name2 = QByteArray();
    QString line = QString::fromLatin1(r.line());
    line.replace(10, 18, sat.leftJustified(18, u' ', true));
    line.replace(43, 8, name.left(8).leftJustified(8, u' ', true));
    line.replace(115, 12, name.mid(8).leftJustified(12, u' ', true));
    return utf8 ? line.toUtf8() : line.toLatin1();
}

QByteArray stored(const TBoundedText<16> &name)
{
    return name.toByteArray();
}

} // namespace

class TstForeignLists : public QObject {
    Q_OBJECT

private slots:
    void codePages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("1252 euro") << "windows-1252" << 0x80 << 0x20AC;
        QTest::newRow("1252 o umlaut") << "Windows-1252" << 0xF6 << 0x00F6;
        QTest::newRow("1250 l stroke") << "windows-1250" << 0xB3 << 0x0142;
        QTest::newRow("1250 o double acute") << "windows-1250" << 0xF5 << 0x0151;
        QTest::newRow("1250 S caron") << "windows-1250" << 0x8A << 0x0160;
        QTest::newRow("1251 A") << "windows-1251" << 0xC0 << 0x0410;
        QTest::newRow("1251 ya") << "windows-1251" << 0xFF << 0x044F;
        QTest::newRow("1251 Io") << "windows-1251" << 0xA8 << 0x0401;
        QTest::newRow("1253 Alpha") << "windows-1253" << 0xC1 << 0x0391;
        QTest::newRow("1253 omega") << "windows-1253" << 0xF9 << 0x03C9;
        QTest::newRow("1254 s cedilla") << "windows-1254" << 0xFE << 0x015F;
        QTest::newRow("1254 g breve") << "windows-1254" << 0xF0 << 0x011F;
        QTest::newRow("1254 I dot") << "windows-1254" << 0xDD << 0x0130;
        QTest::newRow("1254 dotless i") << "windows-1254" << 0xFD << 0x0131;
        QTest::newRow("8859-15 euro") << "ISO-8859-15" << 0xA4 << 0x20AC;
        QTest::newRow("8859-15 oe") << "iso-8859-15" << 0xBD << 0x0153;
        QTest::newRow("undefined byte") << "windows-1253" << 0xAA << 0x00AA;
    }

    void codePages()
    {
        QFETCH(QString, page);
        QFETCH(int, byte);
        QFETCH(int, unicode);
        TCodePage cp;
        QVERIFY(CodePageFromName(page, cp));
        QCOMPARE(CodePageName(cp), page.toLower());
        const char b[] = {char(byte), 'a'};
        QCOMPARE(DecodeText(QByteArrayView(b, 2), cp), QString(QChar(char16_t(unicode))) + u'a');
        QVERIFY(!CodePageFromName(QStringLiteral("latin-1"), cp));
        QCOMPARE(DecodeText("K\xc3\xb6ln", TCodePage::Utf8), QStringLiteral("K\u00f6ln"));
        QVERIFY(!IsValidUtf8("K\xf6ln"));
    }

    // Characters without a Windows-1252 byte become their plain letter or '?'.
    void storeAnsi_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replaced");
        QTest::newRow("1252 letters stay") << QStringLiteral("K\u00f6ln \u0160") << QByteArray("K\xf6ln \x8a") << 0;
        QTest::newRow("l stroke") << QStringLiteral("\u0141\u00f3d\u017a \u0142") << QByteArray("L\xf3" "dz l") << 3;
        QTest::newRow("Turkish") << QStringLiteral("\u015e\u0131\u011f \u0130") << QByteArray("Sig I") << 4;
        QTest::newRow("double acute") << QStringLiteral("\u0151\u0170") << QByteArray("oU") << 2;
        QTest::newRow("Cyrillic") << QStringLiteral("\u041c\u0418\u0420") << QByteArray("???") << 3;
        QTest::newRow("outside the plane") << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << 1;
    }

    void storeAnsi()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(int, replaced);
        int count = 0;
        QCOMPARE(StoreAnsi(text, &count), bytes);
        QCOMPARE(count, replaced);
    }

    // Each record is decoded by its version; the code page asked for applies
    // to the records that leave it open.
    void sdxVersions_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("satellite");
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("replaced");
        const QString koeln = QStringLiteral("WDR HD K\u00f6ln");
        const QString sat = QStringLiteral("T\u00fcrksat 42E");
        const QByteArray koelnAnsi("WDR HD K\xf6ln     ");
        const QByteArray satAnsi("T\xfcrksat 42E      ");
        QTest::newRow("103 1252") << record("SATCODX103", koeln, sat, false) << "windows-1252" << koelnAnsi
                                  << satAnsi << 0 << 0;
        QTest::newRow("104 1252") << record("SATCODX104", koeln, sat, false) << "windows-1252" << koelnAnsi
                                  << satAnsi << 0 << 0;
        QTest::newRow("105 UTF-8") << record("SATCODX105", koeln, sat, true) << "windows-1252" << koelnAnsi << satAnsi
                                   << 0 << 0;
        QTest::newRow("106 UTF-8") << record("SATCODX106", koeln, sat, true) << "windows-1254" << koelnAnsi
                                   << satAnsi << 0 << 0;
        // Under the byte columns "ü" took two bytes and cut the name short.
        QTest::newRow("105 umlaut in the first part")
            << record("SATCODX105", QStringLiteral("WDR D\u00fcsseldorf"), QStringLiteral("Astra"), true)
            << "windows-1252" << QByteArray("WDR D\xfcsseldorf  ") << QByteArray("Astra            ") << 0 << 0;
        QTest::newRow("105 not UTF-8") << record("SATCODX105", koeln, sat, false) << "windows-1252" << koelnAnsi
                                       << satAnsi << 0 << 0;
        // The same bytes in a Turkish set's file: 0xDD is "İ" there, "Ý" in 1252.
        const QString izmir = QStringLiteral("TRT \u00ddzmir");
        QTest::newRow("103 read as 1252") << record("SATCODX103", izmir, QStringLiteral("T\u00fcrksat"), false)
                                          << "windows-1252" << QByteArray("TRT \xddzmir       ")
                                          << QByteArray("T\xfcrksat          ") << 0 << 0;
        QTest::newRow("103 read as 1254") << record("SATCODX103", izmir, QStringLiteral("T\u00fcrksat"), false)
                                          << "windows-1254" << QByteArray("TRT Izmir       ")
                                          << QByteArray("T\xfcrksat          ") << 0 << 1;
        QTest::newRow("103 read as UTF-8") << record("SATCODX103", koeln, sat, true) << "utf-8" << koelnAnsi
                                           << satAnsi << 0 << 0;
        QTest::newRow("outside 1252") << record("SATCODX105", QStringLiteral("\u0141\u00f3d\u017a TV \u041c"),
                                                QStringLiteral("Ast\u0159a"), true)
                                      << "windows-1252" << QByteArray("L\xf3" "dz TV ?       ")
                                      << QByteArray("Astra            ") << 0 << 4;
        QTest::newRow("17 characters") << record("SATCODX105", QStringLiteral("Sky Sport Bundes\u00e4"),
                                                 QStringLiteral("Astra"), true)
                                       << "windows-1252" << QByteArray("Sky Sport Bundes") << QByteArray("Astra            ")
                                       << 1 << 0;
        QTest::newRow("no version") << record("SATCODX", izmir, QStringLiteral("Astra"), false) << "windows-1254"
                                    << QByteArray("TRT Izmir       ") << QByteArray("Astra            ") << 0 << 1;
    }

    void sdxVersions()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, page);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, satellite);
        QFETCH(int, cut);
        QFETCH(int, replaced);
        SdxFormat::TOptions options;
        QVERIFY(CodePageFromName(page, options.CodePage));
        TQIRAData db;
        QVERIFY(!SdxFormat::Read({line}, db, nullptr, options).Failed());
        QCOMPARE(db.Channels.Count(), 1);
        const TChannelRec *ch = db.Channels.Get(0);
        QCOMPARE(stored(ch->Name), name);
        QCOMPARE(ch->Satelite->Name.toByteArray(), satellite);
        // The columns after the names are where the characters put them.
        QCOMPARE(ch->ServiceID, quint16(28106));
        QCOMPARE(ch->Transponder->Symbol, quint16(27500));
        QCOMPARE(db.NameNotes.Cut, cut);
        QCOMPARE(db.NameNotes.Replaced, replaced);
        QVERIFY(db.NameNotes.Duplicates.isEmpty());
        // The preview shows the names as the page reads them.
        const QStringList preview = SdxFormat::PreviewNames({"; list", line, line}, options.CodePage, 1);
        QCOMPARE(preview.size(), 1);
        QCOMPARE(StoreAnsi(preview.at(0).left(16)), name.trimmed());
    }

    // Names the cut made equal on one satellite are told; equal names that
    // were equal before, or on another satellite, are not.
    void cutDuplicates()
    {
        const auto at = [](const QString &name, const QByteArray &pos) {
            QByteArray line = record("SATCODX105", name, QStringLiteral("Astra"), true);
            line.replace(51, 4, pos);
            return line;
        };
        const QList<QByteArray> lines{at(QStringLiteral("Sky Sport Bundes 1"), "0192"),
                                      at(QStringLiteral("Sky Sport Bundes 2"), "0192"),
                                      at(QStringLiteral("Sky Sport Bundes 3"), "0130"),
                                      at(QStringLiteral("Arte"), "0192"), at(QStringLiteral("Arte"), "0192")};
        TQIRAData db;
        QVERIFY(!SdxFormat::Read(lines, db).Failed());
        QCOMPARE(db.NameNotes.Cut, 3);
        QCOMPARE(db.NameNotes.Duplicates,
                 QStringList({QStringLiteral("Sky Sport Bundes 1"), QStringLiteral("Sky Sport Bundes 2")}));
        // Groups that interleave are told in the list's order, not group by group.
        TQIRAData mixed;
        QVERIFY(!SdxFormat::Read({at(QStringLiteral("Sky Sport Bundes 1"), "0192"),
                                  at(QStringLiteral("Eurosport Deutsch 1"), "0192"),
                                  at(QStringLiteral("Sky Sport Bundes 2"), "0192"),
                                  at(QStringLiteral("Eurosport Deutsch 2"), "0192")},
                                 mixed)
                     .Failed());
        QCOMPARE(mixed.NameNotes.Duplicates,
                 QStringList({QStringLiteral("Sky Sport Bundes 1"), QStringLiteral("Eurosport Deutsch 1"),
                              QStringLiteral("Sky Sport Bundes 2"), QStringLiteral("Eurosport Deutsch 2")}));
        // A copy of the list keeps what its read noted; a new read starts afresh.
        TQIRAData copy;
        copy.Assign(db);
        QCOMPARE(copy.NameNotes.Cut, 3);
        QVERIFY(!SdxFormat::Read({lines.at(3)}, db).Failed());
        QVERIFY(!db.NameNotes.Any());
        QVERIFY(db.NameNotes.Duplicates.isEmpty());
    }

    // MAX and text names over 16 bytes are cut and counted the same way.
    void cutMaxAndText()
    {
        TQIRAData max;
        QVERIFY(!MaxFormat::Read({"{", "{2,,,,,,,xx11000xx,xx27500x,,0x0},", "}", "{",
                                  "{1,0,\"Eurosport Deutschland\",0x0,0x10,0,0},",
                                  "{1,0,\"Eurosport Deutschl\",0x0,0x11,0,0},", "{1,0,\"Eurosport\",0x0,0x12,0,0},",
                                  "}"},
                                 max)
                     .Failed());
        QCOMPARE(max.Channels.Count(), 3);
        QCOMPARE(stored(max.Channels.Get(0)->Name), QByteArray("Eurosport Deutsc"));
        QCOMPARE(max.NameNotes.Cut, 2);
        QCOMPARE(max.NameNotes.Duplicates,
                 QStringList({QStringLiteral("Eurosport Deutschland"), QStringLiteral("Eurosport Deutschl")}));

        TQIRAData db;
        mergetest::build(db, {QStringLiteral("CNN 192E 12663V sid=3")});
        db.SignatureFound = true;
        QList<QByteArray> lines;
        TextFormat::Write(db, false, lines);
        for (QByteArray &l : lines)
            l.replace("\"CNN\"", "\"CNN International Europe\"");
        TQIRAData text;
        QVERIFY(!TextFormat::Read(lines, text).Failed());
        QCOMPARE(stored(text.Channels.Get(0)->Name), QByteArray("CNN Internationa"));
        QCOMPARE(text.NameNotes.Cut, 1);
        QVERIFY(text.NameNotes.Duplicates.isEmpty());
    }

    // An Update takes only what the import's kind carries: from a MAX list
    // the service id and never the PIDs it lacks, from an SDX list all but
    // the teletext PID. A channel whose carried identifiers agree is no row
    // at all, whatever the rules say of the others.
    void updateKeepsWhatTheKindLacks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<int>("sid");
        QTest::addColumn<int>("rows");
        const QString t104 = CompareDataToStr(Template104()), t105 = CompareDataToStr(Template105());
        const QString all = QStringLiteral("SSSSSSSSSSSS");
        for (const auto &[kindName, kind] : {std::pair{"max", TListFileKind::Max}, std::pair{"sdx", TListFileKind::Sdx}})
            for (const auto &[label, rules] :
                 {std::pair{"1.04", t104}, std::pair{"1.05", t105}, std::pair{"all", all}}) {
                QTest::addRow("%s %s same service id", kindName, label) << int(kind) << rules << 3 << 0;
                QTest::addRow("%s %s other service id", kindName, label) << int(kind) << rules << 9 << 1;
            }
    }

    void updateKeepsWhatTheKindLacks()
    {
        QFETCH(int, kind);
        QFETCH(QString, rules);
        QFETCH(int, sid);
        QFETCH(int, rows);
        const bool max = TListFileKind(kind) == TListFileKind::Max;
        TQIRAData current, source, import;
        mergetest::build(current, {QStringLiteral("CNN 192E 12663V sid=3 v=200 a=201 pcr=202 txt=1044 scr")});
        mergetest::build(source, {QStringLiteral("CNN 192E 12663V sid=%1 v=200 a=201 pcr=202 scr").arg(sid)});
        if (max)
            QVERIFY(!MaxFormat::Read(fixture::MaxLines(source), import).Failed());
        else
            QVERIFY(!SdxFormat::Read(fixture::SdxLines(source), import).Failed());
        QCOMPARE(import.Channels.Get(0)->VideoPid, quint16(max ? 0 : 200));

        TMergeLista lista(current, import, ListFileTypeFor(TListFileKind(kind)).Carries);
        QVERIFY(lista.BuildLista(StrToCompareData(rules), true, true));
        QCOMPARE(int(lista.Rows.size()), rows);
        QVERIFY(UpdateData(current, lista.Rows).Ok());
        QCOMPARE(current.Channels.Count(), 1);
        const TChannelRec *ch = current.Channels.Get(0);
        QCOMPARE(ch->ServiceID, quint16(sid));
        QCOMPARE(ch->VideoPid, quint16(200));
        QCOMPARE(ch->AudioPid, quint16(201));
        QCOMPARE(ch->PcrPid, quint16(202));
        QCOMPARE(ch->TxtPid, quint16(1044));
        QVERIFY(ch->Scramble);

        // The same list as one that carried every identifier: its zeros are
        // values, and the update writes them (the SDX list's only zero is
        // the teletext PID, which not every set of rules compares).
        TQIRAData plain;
        mergetest::build(plain, {QStringLiteral("CNN 192E 12663V sid=3 v=200 a=201 pcr=202 txt=1044 scr")});
        TMergeLista all(plain, import);
        QVERIFY(all.BuildLista(StrToCompareData(max ? rules : QStringLiteral("SSSSSSSSSSSS")), true, false));
        QCOMPARE(int(all.Rows.size()), 1);
        QVERIFY(UpdateData(plain, all.Rows).Ok());
        QCOMPARE(plain.Channels.Get(0)->VideoPid, quint16(max ? 0 : 200));
        QCOMPARE(plain.Channels.Get(0)->TxtPid, quint16(0));
    }

    // The table says what each kind carries; an Update keeps the scramble
    // flag of a kind that has none.
    void carries()
    {
        QCOMPARE(ListFileTypeFor(TListFileKind::Max).Carries, unsigned(IdServiceID | IdScramble));
        for (const TListFileKind kind : {TListFileKind::Image, TListFileKind::Text})
            QCOMPARE(ListFileTypeFor(kind).Carries, unsigned(IdAll));
        // What an SDX record fills when every field it has is non-zero.
        TSdx r;
        r.Crypt = "C01";
        TQIRAData sdx;
        QVERIFY(!SdxFormat::Read({r.line()}, sdx).Failed());
        const TChannelRec *ch = sdx.Channels.Get(0);
        const unsigned filled = (ch->ServiceID ? IdServiceID : 0u) | (ch->VideoPid ? IdVideoPid : 0u)
                                | (ch->AudioPid ? IdAudioPid : 0u) | (ch->PcrPid ? IdPcrPid : 0u)
                                | (ch->TxtPid ? IdTxtPid : 0u) | (ch->Scramble ? IdScramble : 0u);
        QCOMPARE(ListFileTypeFor(TListFileKind::Sdx).Carries, filled);

        TQIRAData current, import;
        mergetest::build(current, {QStringLiteral("CNN 192E 12663V sid=3 scr")});
        mergetest::build(import, {QStringLiteral("CNN 192E 12663V sid=4 v=300")});
        TMergeLista lista(current, import, IdAll & ~unsigned(IdScramble));
        QVERIFY(lista.BuildLista(TCompareData(), true, false));
        QCOMPARE(int(lista.Rows.size()), 1);
        QVERIFY(UpdateData(current, lista.Rows).Ok());
        QCOMPARE(current.Channels.Get(0)->ServiceID, quint16(4));
        QCOMPARE(current.Channels.Get(0)->VideoPid, quint16(300));
        QVERIFY(current.Channels.Get(0)->Scramble);
    }
};

QTEST_GUILESS_MAIN(TstForeignLists)
#include "tst_foreignlists.moc"
