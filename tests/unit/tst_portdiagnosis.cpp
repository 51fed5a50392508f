// Why a port will not open, told apart on real device files: a pseudo-
// terminal whose mode the user cannot open, one another program holds by a
// lock file or for exclusive use, one that is gone. Root opens any mode, so
// the permission cases run the check as "nobody" through setpriv.

#include "heldport.h"
#include "portdiagnosis.h"
#include "serialport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace valvora;

using Cause = PortDiagnosis::Cause;
Q_DECLARE_METATYPE(PortDiagnosis::Cause)

namespace
{

// The diagnosis as another user sees it: cause and text.
struct Seen {
    Cause cause = Cause::Unknown;
    QString text;
};

// Runs the portdiagprobe helper from VALVORA_BINARY_DIR as the given user, with group nogroup and
// no supplementary groups, so membership of the device's group cannot let it in. The probe must
// print the cause as an integer on its first line and the text on its second. A missing setpriv, a
// run past 60 s or a nonzero exit fills why and returns false.
bool runAs(const QString &user, const QString &path, Seen *seen, QString *why)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) {
        *why = QStringLiteral("setpriv is not installed");
        return false;
    }
    QProcess p;
    p.start(setpriv,
            {QStringLiteral("--reuid=") + user, QStringLiteral("--regid=nogroup"),
             QStringLiteral("--clear-groups"),
             qEnvironmentVariable("VALVORA_BINARY_DIR") + QStringLiteral("/tests/portdiagprobe"),
             path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *why = QStringLiteral("the probe did not run as %1: %2")
                   .arg(user, QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
    seen->cause = Cause(lines.value(0).toInt());
    seen->text = lines.value(1);
    return true;
}

} // namespace

class tst_PortDiagnosis : public QObject
{
    Q_OBJECT

  private slots:
    void noPermission_data();
    void noPermission();
    void lockedByAnotherProgram();
    void heldForExclusiveUse();
    void gone();
};

void tst_PortDiagnosis::noPermission_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("says");

    // For dialout, the text gives the usermod command and says to log out; for any other group, it
    // only quotes the group and mentions membership.
    QTest::newRow("dialout") << "dialout"
                             << QStringList{"no permission", "dialout",
                                            "sudo usermod -aG dialout \"$USER\"", "log out"};
    QTest::newRow("another group") << "disk" << QStringList{"no permission", "\"disk\"", "member"};
}

void tst_PortDiagnosis::noPermission()
{
    QFETCH(QString, group);
    QFETCH(QStringList, says);
    if (::geteuid() != 0)
        QSKIP("the device must be given to root and a group, and the check run as another user: "
              "that takes root");
    const struct group *g = ::getgrnam(group.toLocal8Bit().constData());
    if (!g)
        QSKIP(qPrintable(QStringLiteral("no group %1 on this machine").arg(group)));
    Pty pty;
    QVERIFY(!pty.path.isEmpty());
    const QByteArray native = QFile::encodeName(pty.path);
    // Owner root, the named group and mode 0660 leave nobody, who is outside that group, with no
    // access, so the probe meets a permission failure.
    QCOMPARE(::chown(native.constData(), 0, g->gr_gid), 0);
    QCOMPARE(::chmod(native.constData(), 0660), 0);

    Seen seen;
    QString why;
    QVERIFY2(runAs(QStringLiteral("nobody"), pty.path, &seen, &why), qPrintable(why));
    QCOMPARE(seen.cause, Cause::NoPermission);
    QVERIFY2(seen.text.startsWith(pty.path), qPrintable(seen.text));
    for (const QString &part : says)
        QVERIFY2(seen.text.contains(part), qPrintable(seen.text));
}

void tst_PortDiagnosis::lockedByAnotherProgram()
{
    Pty pty;
    QVERIFY(!pty.path.isEmpty());
    // LockHolder keeps a lock file for a running sleep process. SerialPort must refuse the port,
    // and the diagnosis must name the holder by process name and pid.
    LockHolder holder(pty.path);
    if (holder.lockPath.isEmpty())
        QSKIP("no lock directory this user may write to");
    QVERIFY2(holder.held, qPrintable(holder.lockPath));

    SerialPort port(pty.path);
    QVERIFY(!port.open());
    const PortDiagnosis d = diagnosePort(pty.path);
    QCOMPARE(d.cause, Cause::Busy);
    QCOMPARE(d.holder, QStringLiteral("sleep (pid %1)").arg(holder.process.processId()));
    QVERIFY2(d.text().startsWith(pty.path + " is in use by another program: sleep (pid "),
             qPrintable(d.text()));

    // Once the holder has gone its lock file is stale and means nothing.
    QVERIFY(holder.end());
    QCOMPARE(diagnosePort(pty.path).cause, Cause::None);
}

void tst_PortDiagnosis::heldForExclusiveUse()
{
    if (::geteuid() != 0)
        QSKIP("needs a second user to be shut out (root ignores exclusive use): that takes root");
    Pty pty;
    QVERIFY(!pty.path.isEmpty());
    // Mode 0666 rules out permissions, so the only thing that can stop the second user is the
    // TIOCEXCL exclusive flag set on this open descriptor.
    QCOMPARE(::chmod(QFile::encodeName(pty.path).constData(), 0666), 0);
    const int held = ::open(QFile::encodeName(pty.path).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(held >= 0);
    // The guard closes the descriptor on every way out of the test, including a failed check that
    // returns early.
    auto closeIt = qScopeGuard([held] { ::close(held); });
    QCOMPARE(::ioctl(held, TIOCEXCL), 0);

    Seen seen;
    QString why;
    QVERIFY2(runAs(QStringLiteral("nobody"), pty.path, &seen, &why), qPrintable(why));
    QCOMPARE(seen.cause, Cause::Busy);
    QVERIFY2(seen.text.startsWith(pty.path + " is in use by another program"),
             qPrintable(seen.text));
}

void tst_PortDiagnosis::gone()
{
    // The pty is created and destroyed in an inner scope so that its device file is gone before
    // the diagnosis. If the same number is handed out again at once, the case cannot be tested and
    // is skipped.
    QString path;
    {
        Pty pty;
        path = pty.path;
    }
    QVERIFY(!path.isEmpty());
    if (QFile::exists(path))
        QSKIP("the pseudo-terminal's number was taken again at once");
    const PortDiagnosis d = diagnosePort(path);
    QCOMPARE(d.cause, Cause::Gone);
    QVERIFY2(d.text().contains("went away"), qPrintable(d.text()));
}

QTEST_GUILESS_MAIN(tst_PortDiagnosis)
#include "tst_portdiagnosis.moc"
