// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed with a modified list, and the next start: the main window
// runs in child processes (recovery_child) with a data folder of the test's
// own, is killed with SIGKILL, and the next one offers the list, which comes
// back equal to the one before the kill. Two running programs keep a file each.
#include "DbFixture.h"
#include "database/ListPack.h"
#include "database/QIRAData.h"
#include "database/RecoveryFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Child = QStringLiteral(QIRA_BINARY_DIR "/tests/recovery_child");

QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TRun {
    QStringList Lines;
    int Exit = -1;
    QStringList asked() const { return Lines.filter(QRegularExpression(QStringLiteral("^asked "))); }
    QString value(const QString &key) const
    {
        for (const QString &l : Lines)
            if (l.startsWith(key + u' '))
                return l.mid(key.size() + 1);
        return QString();
    }
};

} // namespace

class TstRecoveryE2e : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void killedListComesBack();
    void declinedListIsRemoved();
    void twoProgramsKeepTheirOwn();
    void fullRecoveryFolderSaysNoSpace();

private:
    QString path(const QString &name) const { return FDir->filePath(name); }
    QString recoveryFolder() const { return path(QStringLiteral("data/qira-utils/recovery")); }
    QStringList recoveryFiles() const
    {
        return QDir(recoveryFolder()).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    }
    // Starts a child that opens the fixture, changes it and keeps running.
    std::unique_ptr<QProcess> startModified(int variant, const QString &expected);
    TRun restore(bool yes, const QString &out);
    static void kill(QProcess &p);
    // Offscreen, with the test's own data folder.
    void prepare(QProcess &p) const;

    std::unique_ptr<QTemporaryDir> FDir;
    QString FList;
};

void TstRecoveryE2e::init()
{
    FDir = std::make_unique<QTemporaryDir>();
    QVERIFY(FDir->isValid());
    FList = path(QStringLiteral("fixture.Dat"));
    QFile f(FList);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(fixture::FullImage());
}

void TstRecoveryE2e::cleanup()
{
    FDir.reset();
}

std::unique_ptr<QProcess> TstRecoveryE2e::startModified(int variant, const QString &expected)
{
    auto p = std::make_unique<QProcess>();
    prepare(*p);
    p->start(Child, {QStringLiteral("modify"), path(QStringLiteral("work%1").arg(variant)), FList, expected,
                     QString::number(variant)});
    if (!p->waitForStarted())
        return nullptr;
    // Waits for the recovery file; the bound only keeps a broken child from hanging the test.
    QByteArray out;
    while (!out.contains("ready\n") && p->state() == QProcess::Running && p->waitForReadyRead(30000))
        out += p->readAllStandardOutput();
    if (!out.contains("ready\n") || out.contains("asked")) {
        qWarning("child said: %s", out.constData());
        kill(*p);
        return nullptr;
    }
    return p;
}

void TstRecoveryE2e::prepare(QProcess &p) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

void TstRecoveryE2e::kill(QProcess &p)
{
    p.kill(); // SIGKILL: nothing of the program runs any more
    p.waitForFinished();
}

TRun TstRecoveryE2e::restore(bool yes, const QString &out)
{
    QProcess p;
    prepare(p);
    p.start(Child, {QStringLiteral("restore"), path(QStringLiteral("work-restore")), yes ? QStringLiteral("yes")
                                                                                        : QStringLiteral("no"),
                    out});
    TRun run;
    if (!p.waitForFinished(60000)) {
        kill(p);
        return run;
    }
    run.Exit = p.exitCode();
    run.Lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return run;
}

void TstRecoveryE2e::killedListComesBack()
{
    const QString expected = path(QStringLiteral("expected.pack"));
    auto child = startModified(1, expected);
    QVERIFY(child);
    QCOMPARE(recoveryFiles().size(), 1);
    kill(*child);
    QCOMPARE(recoveryFiles().size(), 1);

    const QString out = path(QStringLiteral("restored.pack"));
    const TRun run = restore(true, out);
    QCOMPARE(run.Exit, 0);
    // One question, naming the time written and the counts.
    QCOMPARE(run.asked().size(), 1);
    const QString question = run.asked().first();
    TQIRAData want;
    QVERIFY(UnpackList(QByteArrayView(readAll(expected)), want));
    QVERIFY2(question.contains(QStringLiteral("%1 canales, %2 satélites, %3 antenas y %4 transponders")
                                   .arg(want.Channels.Count())
                                   .arg(want.Satelites.Count())
                                   .arg(want.Antenas.Count())
                                   .arg(want.Transponders.Count())),
             qPrintable(question));
    QVERIFY(question.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QVERIFY(question.contains(QDir::toNativeSeparators(FList)));

    TQIRAData got;
    QString why;
    QVERIFY2(UnpackList(QByteArrayView(readAll(out)), got, &why), qPrintable(why));
    QVERIFY(got.IsEqual(want));
    // Byte for byte: every reference at its position, every flag as it was.
    QCOMPARE(readAll(out), readAll(expected));
    QCOMPARE(run.value(QStringLiteral("modified")), QStringLiteral("1"));
    QCOMPARE(run.value(QStringLiteral("title")), QStringLiteral("fixture.Dat* \u2014 QIRA 7000 Utils"));
    QVERIFY(run.Lines.contains(QStringLiteral("ended")));
    // The old file went once restored, the new program's own at its normal end.
    QCOMPARE(recoveryFiles(), QStringList());
}

void TstRecoveryE2e::declinedListIsRemoved()
{
    auto child = startModified(1, path(QStringLiteral("expected.pack")));
    QVERIFY(child);
    kill(*child);
    const TRun run = restore(false, path(QStringLiteral("restored.pack")));
    QCOMPARE(run.Exit, 0);
    QCOMPARE(run.asked().size(), 1);
    QCOMPARE(run.value(QStringLiteral("open")), QStringLiteral("0"));
    QCOMPARE(run.value(QStringLiteral("title")), QStringLiteral("QIRA 7000 Utils"));
    QCOMPARE(recoveryFiles(), QStringList());
    // Nothing is offered again.
    QCOMPARE(restore(true, path(QStringLiteral("again.pack"))).asked().size(), 0);
}

void TstRecoveryE2e::twoProgramsKeepTheirOwn()
{
    const QString expected1 = path(QStringLiteral("expected1.pack"));
    const QString expected2 = path(QStringLiteral("expected2.pack"));
    auto first = startModified(1, expected1);
    QVERIFY(first);
    auto second = startModified(2, expected2);
    QVERIFY(second);
    QVERIFY(readAll(expected1) != readAll(expected2));

    // A file each, each holding its own program's list.
    const QStringList files = recoveryFiles();
    QCOMPARE(files.size(), 2);
    QStringList pids;
    for (const QString &f : files) {
        TQIRAData list;
        TRecoveryInfo info;
        QVERIFY(DecodeRecovery(QByteArrayView(readAll(recoveryFolder() + u'/' + f)), list, info));
        const bool isFirst = info.Pid == first->processId();
        QVERIFY(isFirst || info.Pid == second->processId());
        QVERIFY(f.startsWith(QString::number(info.Pid) + u'-'));
        QCOMPARE(PackList(list), readAll(isFirst ? expected1 : expected2));
        pids << QString::number(info.Pid);
    }
    QVERIFY(pids.at(0) != pids.at(1));

    // While both run, a third start offers neither.
    TRun run = restore(true, path(QStringLiteral("none.pack")));
    QCOMPARE(run.asked().size(), 0);
    QCOMPARE(recoveryFiles().size(), 2);

    // The second one killed: only its list is offered.
    kill(*second);
    run = restore(true, path(QStringLiteral("second.pack")));
    QCOMPARE(run.asked().size(), 1);
    QCOMPARE(readAll(path(QStringLiteral("second.pack"))), readAll(expected2));
    QCOMPARE(recoveryFiles().size(), 1);

    kill(*first);
    run = restore(true, path(QStringLiteral("first.pack")));
    QCOMPARE(run.asked().size(), 1);
    QCOMPARE(readAll(path(QStringLiteral("first.pack"))), readAll(expected1));
    QCOMPARE(recoveryFiles(), QStringList());
}

// A real small file system, filled up, in a mount namespace of its own
// (where the system lets a user make one): the box says why in its own
// language, not in the system's words alone.
void TstRecoveryE2e::fullRecoveryFolderSaysNoSpace()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        QSKIP("no mount namespace here");
    const QString data = path(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(data));
    const QString script = QStringLiteral(
        "mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77\n"
        "mkdir -p \"$1/qira-utils/recovery\" || exit 77\n"
        "head -c 200000 /dev/zero > \"$1/fill\" 2>/dev/null\n"
        "shift\n"
        "exec \"$@\"\n");
    QProcess p;
    prepare(p);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("unshare"),
            {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"), data,
             Child, QStringLiteral("full"), path(QStringLiteral("work")), FList,
             path(QStringLiteral("expected")), QStringLiteral("1")});
    const bool finished = p.waitForFinished(20000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (!finished)
        kill(p);
    QVERIFY2(finished, qPrintable(out));
    if (p.exitCode() == 77)
        QSKIP("cannot mount a small file system here");
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(out.count(QStringLiteral("told ")), 1);
    QVERIFY2(out.contains(QStringLiteral("fichero de recuperación")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("No queda espacio en el disco")), qPrintable(out));
}

QTEST_GUILESS_MAIN(TstRecoveryE2e)
#include "tst_recovery_e2e.moc"
