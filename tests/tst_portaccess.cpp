// SPDX-License-Identifier: GPL-3.0-or-later
// A serial port the system refuses, or that another program holds, is told
// as such (device, group, the command that gives access), never as a missing
// receiver: in the core, in qira-cli and in the windows.

#include "CliRunner.h"
#include "PortHolder.h"
#include "RawPty.h"
#include "link/CommUnit.h"
#include "link/PortAccess.h"
#include "link/QIRAComm.h"
#include "support/Config.h"
#include "support/Lang.h"
#include "windows/common/Dialogs.h"
#include "windows/common/ListGuards.h"
#include "windows/link/ConfPuerto.h"
#include "windows/link/Traspaso.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString U(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// qira-cli's environment for English messages.
QProcessEnvironment englishEnvironment()
{
    // Starts from a copy of the test's own environment, so that PATH and the like still reach the
    // child process; the changes below touch the copy alone.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    // LANGUAGE is a priority list that message lookups may read ahead of LC_ALL, so a value
    // inherited from the shell could still select another language.
    env.remove(QStringLiteral("LANGUAGE"));
    return env;
}

} // namespace

// The first two tests feed made-up values to the functions that choose the group and word the
// message; the others open real pseudo-terminals. Root passes permission bits and exclusive mode,
// so refusedDevice and exclusiveModeIsInUse skip for root, while refusedToAnotherUserInQiraCli
// needs root: no single run covers them all. The port table, the dialog hook, the language and the
// configuration are shared by the whole process, hence the resets in init and cleanup.
class TstPortAccess : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void groupToJoin_data();
    void groupToJoin();
    void problemText_data();
    void problemText();
    void refusedDevice();
    void refusedToAnotherUserInQiraCli();
    void exclusiveModeIsInUse();
    void heldByAnotherProgram();
};

void TstPortAccess::init()
{
    // Forgets dialogs recorded earlier, because tests below compare the number shown with exactly
    // 1.
    TDialogHook::clear();
    TDialogHook::setSilent(true);
}

void TstPortAccess::cleanup()
{
    TDialogHook::setSilent(false);
    // Device names are set through static calls and outlive the test that set them. Blanking them
    // from 1 to MaxPort inclusive keeps the next test from inheriting a path to this one's
    // pseudo-terminal.
    for (int n = 1; n <= TCommUnit::MaxPort; ++n)
        TCommUnit::SetPortDevice(n, QString());
    // problemText may have switched to English and heldByAnotherProgram sets ComPort; without
    // this, a later test that expects Spanish texts would depend on the order of the tests.
    DestroyGLang();
    DestroyGConfig();
}

void TstPortAccess::groupToJoin_data()
{
    // A row gives the device's owner, group and mode, then the groups the user is in. An empty
    // "join" means that joining the group would not help or must not be proposed. The user's own
    // id is 1000, passed in by groupToJoin.
    QTest::addColumn<uint>("uid");
    QTest::addColumn<uint>("gid");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("groupName");
    QTest::addColumn<QList<uint>>("groups");
    QTest::addColumn<QString>("join");
    const QString dialout = QStringLiteral("dialout");
    // Neither 1000 nor 24 is the device's group 20, so joining that group would really change
    // something for this user.
    const QList<uint> user{1000u, 24u};
    QTest::newRow("serial port") << 0u << 20u << 0660u << dialout << user << dialout;
    // A mode as stat returns it carries the file type above the permission bits; the answer must
    // be the same as for a bare 0660.
    QTest::newRow("with the file type bits") << 0u << 20u << uint(S_IFCHR | 0660) << dialout << user << dialout;
    // A port is opened for reading and writing, so group rights of 0640 or 0620 give half of what
    // is needed and no group is proposed.
    QTest::newRow("group may only read") << 0u << 20u << 0640u << dialout << user << QString();
    QTest::newRow("group may only write") << 0u << 20u << 0620u << dialout << user << QString();
    QTest::newRow("already a member") << 0u << 20u << 0660u << dialout << QList<uint>{1000u, 20u} << QString();
    // The system applies the owner's bits to the owner and does not go on to the group's. With
    // mode 0060 user 1000 has no rights at all, and being in group 20 would not change that.
    QTest::newRow("the user owns it") << 1000u << 20u << 0060u << dialout << user << QString();
    // Rights 0660 would be enough here, yet group 0 is not one to tell a user to join.
    QTest::newRow("root's group") << 0u << 0u << 0660u << QStringLiteral("root") << user << QString();
    // When the group id has no name, the number itself is given as text: 987 becomes "987".
    QTest::newRow("group without a name") << 0u << 987u << 0660u << QString() << user << QStringLiteral("987");
}

void TstPortAccess::groupToJoin()
{
    QFETCH(uint, uid);
    QFETCH(uint, gid);
    QFETCH(uint, mode);
    QFETCH(QString, groupName);
    QFETCH(QList<uint>, groups);
    const TDeviceOwner owner{uid, gid, mode, groupName};
    // QTEST compares with the "join" column of the current row. The 1000 is the user's id, which
    // equals the device's owner in the row "the user owns it".
    QTEST(GroupToJoin(owner, 1000, groups), "join");
}

void TstPortAccess::problemText_data()
{
    // The access state travels as an int and is cast back in problemText. Port 0 stands for a
    // device given without a port number, and then the text names the device alone instead of
    // "COM5 (/dev/ttyUSB0)".
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text");
    const QString usb = QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("refused, group to join")
        << int(paRefused) << 5 << usb << QStringLiteral("dialout") << false
        << U(u"El sistema no deja abrir COM5 (/dev/ttyUSB0): no tiene permiso para usar el dispositivo.\n"
             u"El dispositivo pertenece al grupo dialout. Para a\u00f1adir su usuario a ese grupo, ejecute:\n"
             u"    sudo usermod -aG dialout $USER\n"
             u"y despu\u00e9s cierre la sesi\u00f3n y vuelva a entrar para que el cambio tenga efecto.");
    // Uses uucp where the row above uses dialout: the group's name has to appear both in the
    // sentence and in the command, so neither can be fixed text.
    QTest::newRow("refused, in English")
        << int(paRefused) << 5 << usb << QStringLiteral("uucp") << true
        << QStringLiteral("The system does not let you open COM5 (/dev/ttyUSB0): you have no permission to use "
                          "the device.\nThe device belongs to the group uucp. To add your user to that group, run:\n"
                          "    sudo usermod -aG uucp $USER\n"
                          "then log out and back in for the change to take effect.");
    // With no group to join there is no command to offer, and the advice turns to the
    // administrator.
    QTest::newRow("refused, no group helps, device only")
        << int(paRefused) << 0 << QStringLiteral("/dev/pts/7") << QString() << true
        << QStringLiteral("The system does not let you open /dev/pts/7: you have no permission to use the device.\n"
                          "Ask the system's administrator for read and write permission on that device.");
    QTest::newRow("in use") << int(paInUse) << 3 << QStringLiteral("/dev/ttyS2") << QString() << false
                            << U(u"COM3 (/dev/ttyS2) est\u00e1 en uso por otro programa. Ci\u00e9rrelo y vuelva a "
                                 u"intentarlo.");
    QTest::newRow("in use, in English") << int(paInUse) << 0 << usb << QString() << true
                                        << QStringLiteral("/dev/ttyUSB0 is in use by another program. Close it "
                                                          "and try again.");
    // In this row and the next two, port and device are filled in and the text is still empty:
    // these states are not a matter of permission or of another program.
    QTest::newRow("absent") << int(paAbsent) << 5 << usb << QString() << false << QString();
    QTest::newRow("other failure") << int(paFailed) << 5 << usb << QString() << false << QString();
    QTest::newRow("opens") << int(paOpen) << 5 << usb << QString() << false << QString();
}

void TstPortAccess::problemText()
{
    QFETCH(int, access);
    QFETCH(int, port);
    QFETCH(QString, device);
    QFETCH(QString, group);
    QFETCH(bool, english);
    if (english) {
        CreateGLang({QStringLiteral(QIRA_BINARY_DIR "/bin")});
        // A language's index depends on the catalogues found in the folder, so English is looked
        // up by name.
        for (int i = 0; i < GLang().FLenguas().size(); ++i)
            if (GLang().FLenguas().at(i).Name == u"English")
                QVERIFY(GLang().SetLanguage(i));
        QCOMPARE(LangText(2), QStringLiteral("OK"));
    }
    // The problem is put together by hand, so the wording is tested without a device.
    TPortProblem problem;
    problem.Access = TPortAccess(access);
    problem.Port = port;
    problem.Device = device;
    problem.Group = group;
    QTEST(PortProblemText(problem), "text");
}

void TstPortAccess::refusedDevice()
{
    if (::geteuid() == 0)
        QSKIP("root opens any device; qira-cli as another user covers the refusal");
    TRawPty pty;
    QVERIFY(!pty.path.isEmpty());
    // Permissions are checked when a file is opened: the slave descriptor already held stays
    // usable, while a new open by path is refused.
    QCOMPARE(::fchmod(pty.slave, 0), 0);
    const TPortProblem problem = CheckDevice(pty.path);
    QCOMPARE(problem.Access, paRefused);
    QCOMPARE(problem.Device, pty.path);
    // The test user owns the pseudo-terminal: no group would let them in.
    QCOMPARE(problem.Group, QString());

    // The transport refuses to list it, and says why when asked.
    TCommUnit::SetPortDevice(1, pty.path);
    // Probing has no separate answer for a refused port and calls it busy; FindPortProblem is what
    // tells the refusal from a port in use. It also fills in the port number, which CheckDevice,
    // given just a path, cannot know.
    QCOMPARE(TCommUnit::ProbePort(1), psBusy);
    QCOMPARE(FindPortProblem(1).Access, paRefused);
    QCOMPARE(FindPortProblem(1).Port, 1);
}

void TstPortAccess::refusedToAnotherUserInQiraCli()
{
    // Changing the terminal's owner and starting a program under another user id both need root.
    if (::geteuid() != 0)
        QSKIP("needs root to run qira-cli as another user");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    const group *dialout = ::getgrnam("dialout");
    if (setpriv.isEmpty() || !dialout)
        QSKIP("no setpriv or no dialout group here");
    TRawPty pty;
    QVERIFY(!pty.path.isEmpty());
    // Sets the terminal up like a usual serial port, owned by root and group dialout with 0660.
    // User 65534 is then neither owner nor member, and the group to join is dialout.
    QCOMPARE(::fchown(pty.slave, 0, dialout->gr_gid), 0);
    QCOMPARE(::fchmod(pty.slave, 0660), 0);

    QProcessEnvironment env = englishEnvironment();
    // Nothing of root's is to be touched as the other user.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/nonexistent"));
    // setpriv changes the user and group ids and then runs qira-cli in its place. Clearing the
    // supplementary groups matters: one left over from root could be dialout, and the terminal
    // would open.
    const clitest::TCliRun r = clitest::runProgram(setpriv,
                                                   {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                    QStringLiteral("--clear-groups"), clitest::cliPath(),
                                                    QStringLiteral("identify"), QStringLiteral("--device"), pty.path},
                                                   env);
    QCOMPARE(r.code, 1);
    const QString err = QString::fromUtf8(r.err);
    // The colon comes straight after the path because a port given with --device has no COM number
    // to put around it.
    QVERIFY2(err.contains(QStringLiteral("The system does not let you open ") + pty.path + u':'), r.err.constData());
    QVERIFY2(err.contains(QStringLiteral("belongs to the group dialout")), r.err.constData());
    // The line breaks and the indent are part of the check: the command must stand on a line of
    // its own.
    QVERIFY2(err.contains(QStringLiteral("\n    sudo usermod -aG dialout $USER\n")), r.err.constData());
    QVERIFY2(err.contains(QStringLiteral("log out and back in")), r.err.constData());
}

void TstPortAccess::exclusiveModeIsInUse()
{
    if (::geteuid() == 0)
        QSKIP("root opens a terminal in exclusive mode all the same");
    TRawPty pty;
    QVERIFY(!pty.path.isEmpty());
    // TIOCEXCL makes further opens of the terminal fail with EBUSY for ordinary users. The
    // permission bits stay as they were, so the refusal can only come from the exclusive mode.
    QCOMPARE(::ioctl(pty.slave, TIOCEXCL), 0);
    QCOMPARE(CheckDevice(pty.path).Access, paInUse);
    TCommUnit::SetPortDevice(1, pty.path);
    QCOMPARE(FindPortProblem(1).Access, paInUse);
}

void TstPortAccess::heldByAnotherProgram()
{
    TRawPty pty;
    QVERIFY(!pty.path.isEmpty());
    THolder holder(pty.path);
    // If the helper could not take the port, the rest would prove nothing; its error output is
    // shown as the reason.
    QVERIFY2(holder.held, holder.process.readAllStandardError().constData());
    TCommUnit::SetPortDevice(1, pty.path);
    // Points the other ports at a path that does not exist, so that a real serial port of the
    // machine can neither be opened nor turn up in the searches below. COM1 is the one candidate
    // left.
    for (int n = 2; n <= TCommUnit::MaxPort; ++n)
        TCommUnit::SetPortDevice(n, QStringLiteral("/nonexistent/qira-test-port"));

    // Another user meets its exclusive mode at once; root gets past that and
    // meets its lock file when the port opens. Either way: in use.
    TQIRAComm link(1, false);
    QVERIFY(!link.Connect());
    // When the link kept port 1, the reason comes from its failed open; otherwise no port was
    // taken and COM1 is checked directly. Both ways must give the same state and device.
    const TPortProblem problem = link.PortNum() == 1 ? link.Comm().OpenProblem() : CheckPort(1);
    QCOMPARE(problem.Access, paInUse);
    QCOMPARE(problem.Device, pty.path);

    // The windows say so instead of "no receiver", for the port settled on.
    GConfig().ComPort = 1;
    QVERIFY(!CheckReceiver(&link, nullptr));
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().kind, TDialogHook::Kind::Error);
    QCOMPARE(TDialogHook::shown().first().text,
             U(u"COM1 (") + pty.path
                 + U(u") est\u00e1 en uso por otro programa. Ci\u00e9rrelo y vuelva a intentarlo."));

    // The transfer window, when the port it was given fails to open, instead
    // of "communication error". (Another user never gets the port listed:
    // there the exchange has no port at all.)
    TDialogHook::clear();
    {
        // Set before the window is built, so that its timers advance only through FireTimer. The
        // switch is static and is turned back below for other windows.
        TFTraspaso::SetManualTimers(true);
        TFTraspaso w;
        // Queued now and run from the event loop inside TrespassData, which does not return until
        // the exchange ends.
        QTimer::singleShot(0, &w, [&w] {
            w.FireTimer(TFTraspaso::tiDelayer);
            // Ends when the window closes or its timer no longer fires; the limit of 200 rounds
            // and the forced close below keep a stuck exchange from hanging the test.
            for (int i = 0; i < 200 && w.isVisible() && w.FireTimer(TFTraspaso::tiReloj); ++i) {
            }
            if (w.isVisible())
                w.done(QDialog::Rejected);
        });
        QByteArray stream;
        QVERIFY(!w.TrespassData(&link, TFTraspaso::tmReadImage, stream));
        TFTraspaso::SetManualTimers(false);
    }
    QCOMPARE(TDialogHook::shown().size(), 1);
    QCOMPARE(TDialogHook::shown().first().text, link.PortNum() == 1 ? PortProblemText(problem) : LangText(2202));

    // The port dialog's search adds it to its "no receiver on any port".
    TDialogHook::clear();
    {
        TFConfPuerto dialog;
        // ChangePort blocks while the dialog is up, so the press of its search button is queued
        // beforehand.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.BitBtn1Click(); });
        dialog.ChangePort(&link);
    }
    QCOMPARE(TDialogHook::shown().size(), 1);
    // The general message comes first, then a blank line and the line for COM1. The other ports,
    // pointed at a missing path, add nothing.
    QCOMPARE(TDialogHook::shown().first().text,
             LangText(904) + QStringLiteral("\n\nCOM1 (") + pty.path
                 + U(u") est\u00e1 en uso por otro programa. Ci\u00e9rrelo y vuelva a intentarlo."));

    // So does qira-cli, in the system's language.
    const clitest::TCliRun r = clitest::runProgram(
        clitest::cliPath(), {QStringLiteral("identify"), QStringLiteral("--device"), pty.path}, englishEnvironment());
    QCOMPARE(r.code, 1);
    // Compares the whole error output, so an extra "no receiver" line would fail the test as well.
    QCOMPARE(r.err, "qira-cli: " + pty.path.toUtf8() + " is in use by another program. Close it and try again.\n");
}

QTEST_MAIN(TstPortAccess)
#include "tst_portaccess.moc"
