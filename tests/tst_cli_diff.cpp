// SPDX-License-Identifier: GPL-3.0-or-later
// qira-cli diff: exit codes, the summary and difference lines, --json.
#include "CliRunner.h"
#include "DbFixture.h"

#include "database/ListFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using clitest::runCli;
using namespace Qt::Literals::StringLiterals;

// Runs the diff command of qira-cli on list files and checks its exit code, its text and its JSON.
// Before every test, init() writes a small list in three forms and an edited copy into a fresh
// folder, and the tests only read them. The expected lines and positions all follow from the edits
// made there, so a change in init() has to be carried into every expectation.
class TstCliDiff : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    QString path(const QString &name) const { return FDir->filePath(name); }

    // Gives all antennas and transponders one set of plain values, because the image and the
    // extended text of the same list are expected to read back as equal.
    static void fileSafe(TQIRAData &db)
    {
        for (TAntenaRec *a : db.Antenas) {
            a->Diseqc = 'n';
            a->Volt012 = a->Tone22K = a->Volt1418 = "n";
            a->AntennaType = 'f';
        }
        for (TTransponderRec *t : db.Transponders) {
            t->Volt1418 = "14";
            t->Tone22K = t->Volt012 = "0";
            t->Fec = "auto";
        }
    }

    void save(const QString &name, TQIRAData &db, bool extended = true)
    {
        TListFileError error;
        // The ending of the name selects the format: Dat is written as an image, anything else as
        // text.
        const TListFileKind kind = name.endsWith(u"Dat") ? TListFileKind::Image : TListFileKind::Text;
        // On failure this returns from save() only. The test is marked as failed, but init() goes
        // on to the next file.
        QVERIFY2(SaveListFile(path(name), kind, db, extended, error), qPrintable(error.Detail));
    }

private slots:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        TQIRAData a;
        // Two satellites with four channels each, eight channels in all, named from Chn 0.0 to Chn
        // 1.3.
        fixture::FillSmallList(a, 2, 4);
        fileSafe(a);
        // Marks Chn 0.2 in favourites list 2. The plain text does not keep this, which makes it
        // the loss that plainTextLosses looks for.
        a.Channels.Get(2)->Favorites.Set(2, true);
        save(u"a.Dat"_s, a);
        save(u"same.Txt"_s, a);
        save(u"plain.Txt"_s, a, false);
        TQIRAData b;
        b.Assign(a);
        b.Channels.Get(1)->Name = "Renamed";
        // After the rename and this move the first satellite's channels read Renamed, Chn 0.2, Chn
        // 0.3, Chn 0.0.
        b.Channels.Move(0, 3);
        // Index 1 is Sat 1, shown as #2 in the output. Its antenna, two transponders and four
        // channels go with it, which leaves four channels in b.
        QVERIFY(b.BorraSatelite(1));
        save(u"b.Dat"_s, b);
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("last"); // last line of stdout, or the start of stderr
        QTest::newRow("same file") << QStringList{u"a.Dat"_s, u"a.Dat"_s} << 0 << u"equal"_s;
        QTest::newRow("image and extended text") << QStringList{u"a.Dat"_s, u"same.Txt"_s} << 0 << u"equal"_s;
        // A loss caused by the format still gives exit code 1; only the last line tells it from a
        // real edit.
        QTest::newRow("image and plain text") << QStringList{u"a.Dat"_s, u"plain.Txt"_s} << 1
                                              << u"different only by what the file format does not keep"_s;
        QTest::newRow("edited") << QStringList{u"a.Dat"_s, u"b.Dat"_s} << 1 << u"different"_s;
        QTest::newRow("missing file") << QStringList{u"a.Dat"_s, u"none.Dat"_s} << 2 << u"qira-cli: "_s;
        QTest::newRow("unknown kind") << QStringList{u"a.Dat"_s, u"a.Bin"_s} << 2 << u"qira-cli: a.Bin: cannot read"_s;
        QTest::newRow("one file") << QStringList{u"a.Dat"_s} << 2 << u"qira-cli: usage: qira-cli diff"_s;
        QTest::newRow("unknown option") << QStringList{u"a.Dat"_s, u"b.Dat"_s, u"--x"_s} << 2
                                        << u"qira-cli: diff: unknown option"_s;
    }

    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, last);
        QStringList full{u"diff"_s};
        // Options must reach the command unchanged. a.Bin stays bare because the expected message
        // starts with the name as it was typed; the others get the full path of the scratch
        // folder.
        for (const QString &a : args)
            full << (a.startsWith(u'-') || a == u"a.Bin" ? a : path(a));
        // Makes the bare name resolve inside the scratch folder, where no such file was written.
        if (args.contains(u"a.Bin"_s))
            QDir::setCurrent(FDir->path());
        const clitest::TCliRun r = runCli(full);
        QCOMPARE(r.code, code);
        // Code 2 means the comparison did not take place: the reason goes to stderr and stdout
        // stays empty. Otherwise the verdict is the last line of stdout.
        if (code == 2) {
            QVERIFY2(QString::fromUtf8(r.err).startsWith(last), r.err.constData());
            QVERIFY(r.out.isEmpty());
        } else {
            const QList<QByteArray> lines = r.out.trimmed().split('\n');
            QCOMPARE(QString::fromUtf8(lines.last()), last);
        }
    }

    void lines()
    {
        const clitest::TCliRun r = runCli({u"diff"_s, path(u"a.Dat"_s), path(u"b.Dat"_s)});
        QCOMPARE(r.code, 1);
        const QStringList lines = QString::fromUtf8(r.out).trimmed().split(u'\n');
        // Changed rows carry their position in b and deleted ones that in a. Moving Chn 0.0 from
        // #1 to #4 also shifts the three channels behind it up by one, yet only Chn 0.0 is
        // reported as moved.
        const QStringList expected{
            u"channels: 0 added, 4 deleted, 1 changed, 1 moved"_s,
            u"satellites: 0 added, 1 deleted, 0 changed, 0 moved"_s,
            u"antennas: 0 added, 1 deleted, 0 changed, 0 moved"_s,
            u"transponders: 0 added, 2 deleted, 0 changed, 0 moved"_s,
            u"channels: changed #1 'Renamed': name 'Chn 0.1' -> 'Renamed'"_s,
            // Deleted rows stand after the row that came before them in A.
            u"channels: deleted #5 'Chn 1.0' with satellite 'Sat 1'"_s,
            u"channels: deleted #6 'Chn 1.1' with satellite 'Sat 1'"_s,
            u"channels: deleted #7 'Chn 1.2' with satellite 'Sat 1'"_s,
            u"channels: deleted #8 'Chn 1.3' with satellite 'Sat 1'"_s,
            u"channels: moved #4 'Chn 0.0' moved from #1 to #4"_s,
            u"satellites: deleted #2 'Sat 1'"_s,
            u"antennas: deleted #2 'Sat 1' with satellite 'Sat 1'"_s,
            u"transponders: deleted #3 'Sat 1 11001H' with satellite 'Sat 1'"_s,
            u"transponders: deleted #4 'Sat 1 12001V' with satellite 'Sat 1'"_s,
            u"different"_s,
        };
        QCOMPARE(lines, expected);
    }

    void plainTextLosses()
    {
        const clitest::TCliRun r = runCli({u"diff"_s, path(u"a.Dat"_s), path(u"plain.Txt"_s)});
        QCOMPARE(r.code, 1);
        const QStringList lines = QString::fromUtf8(r.out).trimmed().split(u'\n');
        QVERIFY2(lines.contains(u"favourites 2: 0 added, 1 deleted, 0 changed, 0 moved (1 by the file format)"_s),
                 r.out.constData());
        // The number is the place within favourites list 2, where Chn 0.2 was the only entry, and
        // not its place among the channels.
        QVERIFY(lines.contains(u"favourites 2: deleted #1 'Chn 0.2' (file format)"_s));
    }

    void json()
    {
        const clitest::TCliRun r = runCli({u"diff"_s, path(u"a.Dat"_s), path(u"b.Dat"_s), u"--json"_s});
        QCOMPARE(r.code, 1);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
        // A failed parse yields an empty object, so this has to hold before the values below mean
        // anything.
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The default is the wrong answer on purpose: a missing key reads as true and fails the
        // test.
        QCOMPARE(o.value(u"equal"_s).toBool(true), false);
        const QJsonArray tables = o.value(u"tables"_s).toArray();
        QCOMPARE(tables.size(), 12);
        const QJsonObject channels = tables.at(0).toObject();
        QCOMPARE(channels.value(u"table"_s).toString(), u"channels"_s);
        QCOMPARE(channels.value(u"countA"_s).toInt(), 8);
        QCOMPARE(channels.value(u"countB"_s).toInt(), 4);
        QCOMPARE(channels.value(u"deleted"_s).toInt(), 4);
        const QJsonArray rows = channels.value(u"rows"_s).toArray();
        // One changed, four deleted and one moved row; channels without a difference are not
        // listed.
        QCOMPARE(rows.size(), 6);
        const QJsonObject renamed = rows.at(0).toObject();
        QCOMPARE(renamed.value(u"kind"_s).toString(), u"changed"_s);
        // The renamed channel was second in a and is first in b, because Chn 0.0 moved away from
        // in front of it.
        QCOMPARE(renamed.value(u"posA"_s).toInt(), 2);
        QCOMPARE(renamed.value(u"posB"_s).toInt(), 1);
        const QJsonObject field = renamed.value(u"fields"_s).toArray().at(0).toObject();
        QCOMPARE(field.value(u"field"_s).toString(), u"name"_s);
        QCOMPARE(field.value(u"a"_s).toString(), u"Chn 0.1"_s);
        QCOMPARE(field.value(u"b"_s).toString(), u"Renamed"_s);
        QCOMPARE(rows.at(2).toObject().value(u"withSatellite"_s).toString(), u"Sat 1"_s);
        // A deleted row has no place in b, so the key is left out rather than filled with a
        // number.
        QVERIFY(!rows.at(2).toObject().contains(u"posB"_s));

        const clitest::TCliRun same = runCli({u"diff"_s, path(u"a.Dat"_s), path(u"a.Dat"_s), u"--json"_s});
        QCOMPARE(same.code, 0);
        QCOMPARE(QJsonDocument::fromJson(same.out).object().value(u"equal"_s).toBool(), true);
    }
};

// The command needs no windows, so the test runs on a QCoreApplication without a display.
QTEST_GUILESS_MAIN(TstCliDiff)
#include "tst_cli_diff.moc"
