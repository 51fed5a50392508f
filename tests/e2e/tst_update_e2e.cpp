// The cable firmware update as the user meets it: the real window and update
// dialog, offscreen, against the virtual cable on a pseudo-terminal. The
// dialog is reached through the window's Update button and the file through
// the file chooser; what went over the wire comes from the cable's log, and
// whether the firmware arrived from the cable's own account.

#include "filechooser.h"
#include "mainwindowprobe.h"
#include "windowbench.h"

#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

using namespace valvora;
#endif

namespace
{
constexpr int waitMs = 30000;
const QString connectedText = QStringLiteral("Device connected ! Serial no.: ");
const QString successText = QStringLiteral("Update Successful !");

QByteArray payload(int size, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(size, '\0');
    for (char &b : bytes)
        b = char(rng.bounded(256));
    return bytes;
}

// A window connected to a fresh virtual cable, its update dialog, and the
// cable's account of the update.
class Bench : public WindowBench
{
  public:
    explicit Bench(const QStringList &cableArguments = {}) : WindowBench(cableArguments)
    {
        dialog = window->findChild<UpdateDialog *>();
        QObject::connect(window->statusBar(), &QStatusBar::messageChanged, window.get(),
                         [this](const QString &text) {
                             if (text.startsWith(connectedText))
                                 ++connections;
                         });
    }

    QString status() const { return window->statusBar()->currentMessage(); }
    QString message() const { return dialog->findChild<QLabel *>("message_label")->text(); }
    QPushButton *dialogButton(const char *name) const
    {
        return dialog->findChild<QPushButton *>(QLatin1String(name));
    }
    QProgressBar *progress() const
    {
        return dialog->findChild<QProgressBar *>("update_progressBar");
    }

    // Started, and the cable found by discovery.
    bool waitConnected()
    {
        if (!cable.isReady()) {
            qWarning("cable: %s", qPrintable(cable.errorString()));
            return false;
        }
        return QTest::qWaitFor([&] { return connections > 0; }, waitMs);
    }
    // Lets the update flow take `ticks` more steps.
    bool waitUpdateTicks(int ticks)
    {
        QSignalSpy spy(MainWindowProbe{*window}.updateTimer(), &QTimer::timeout);
        return QTest::qWaitFor([&] { return spy.count() >= ticks; }, waitMs);
    }
    // Lets the communication cycle send `requests` more status requests.
    bool waitCycle(int requests)
    {
        const int before = count(0x10);
        return QTest::qWaitFor([&] { return count(0x10) >= before + requests; }, waitMs);
    }
    // A named value of the cable's "update" account, e.g. "firmware".
    QString updateValue(const QString &key)
    {
        const QStringList words = cable.command("update").split(' ');
        for (const QString &w : words)
            if (w.startsWith(key + '='))
                return w.mid(key.size() + 1);
        return {};
    }

    // An update file as the cable's own tool makes it.
    QString makeUpdateFile(const QByteArray &body, const QString &version, const QString &name)
    {
        const QString payloadPath = cable.directory() + "/" + name + ".payload";
        const QString path = cable.directory() + "/" + name;
        QFile f(payloadPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size())
            return {};
        f.close();
        QProcess tool;
        tool.start(VirtualCable::executablePath(),
                   {"--make-update", payloadPath, "--fw-version", version, "--output", path});
        if (!tool.waitForFinished(waitMs) || tool.exitCode() != 0) {
            qWarning("update tool: %s", tool.readAllStandardError().constData());
            return {};
        }
        return path;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = cable.directory() + "/" + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // Presses the window's Update button and runs `inside` while the modal
    // dialog is shown; the dialog is left with Exit afterwards if `inside`
    // did not leave it (also when it failed).
    void withDialog(const std::function<void()> &inside)
    {
        QTimer::singleShot(0, dialog, [this, inside] {
            inside();
            if (dialog->isVisible())
                dialogButton("exit_pushButton")->click();
        });
        window->findChild<QPushButton *>("update_Button")->click();
    }

    // In the open dialog: chooses `path`, starts the update and lets it send
    // a few blocks.
    bool startTransfer(const QString &path)
    {
        chooseFile(*dialog, path);
        QPushButton *update = dialogButton("update_pushButton");
        if (!QTest::qWaitFor([&] { return update->isEnabled(); }, waitMs)) {
            qWarning("the update button stayed disabled");
            return false;
        }
        QTest::mouseClick(update, Qt::LeftButton);
        return QTest::qWaitFor([&] { return count(0x0F) >= 8; }, waitMs);
    }

    UpdateDialog *dialog = nullptr;
    // How often discovery has reported the cable found.
    int connections = 0;
};

} // namespace

class TestUpdateE2e : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void transferInstallsTheFirmware_data();
    void transferInstallsTheFirmware();
    void refusedFiles_data();
    void refusedFiles();
    void exitDuringTransferAsksFirst_data();
    void exitDuringTransferAsksFirst();
    void openFileLockedWhileTheBodyIsSent();
    void nextBlockLeavesOnTheReply();
};

void TestUpdateE2e::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestUpdateE2e::transferInstallsTheFirmware_data()
{
    QTest::addColumn<int>("bodySize");
    QTest::addColumn<QStringList>("cableArguments");
    QTest::newRow("body ends inside a page") << 1000 << QStringList();
    QTest::newRow("whole pages") << 1024 << QStringList();
    QTest::newRow("header only") << 0 << QStringList();
    QTest::newRow("blocks asked again") << 1000 << QStringList{"--reask-every", "3"};
}

// A valid update file goes to the cable block by block with the cycle
// stopped; the cable checks and keeps it; Exit tells the cable and the
// program finds it again by itself.
void TestUpdateE2e::transferInstallsTheFirmware()
{
    QFETCH(int, bodySize);
    QFETCH(QStringList, cableArguments);
    Bench b(cableArguments);
    QVERIFY(b.waitConnected());
    const int connectionsBefore = b.connections;
    const QByteArray body = payload(bodySize, 11);
    const QString path = b.makeUpdateFile(body, "2.5", "fw.etm");
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    b.withDialog([&] {
        QVERIFY(b.cable.clearLog());
        chooseFile(*b.dialog, path);
        QTRY_VERIFY_WITH_TIMEOUT(b.dialogButton("update_pushButton")->isEnabled(), waitMs);
        QCOMPARE(b.status(), QStringLiteral("UPDATE MODE !"));
        QCOMPARE(b.progress()->maximum(), bodySize / 256);
        QCOMPARE(b.message(), QString());
        QTest::mouseClick(b.dialogButton("update_pushButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(b.message(), successText, waitMs);
        QVERIFY(!b.dialogButton("update_pushButton")->isEnabled());
        // The bar's maximum counts whole pages only, so it ends there.
        QCOMPARE(b.progress()->value(), bodySize / 256);
        QCOMPARE(b.updateValue("update"), QStringLiteral("done"));
        QCOMPARE(b.updateValue("firmware"), QStringLiteral("2.5"));
        QCOMPARE(b.updateValue("mismatches"), QStringLiteral("0"));
        QCOMPARE(b.updateValue("unexpected"), QStringLiteral("0"));

        // On the wire: the size question, the header, then the blocks, and
        // nothing of the communication cycle in between.
        const QStringList codes = b.codes();
        const int sizeAt = codes.indexOf("0c");
        QVERIFY(sizeAt >= 0);
        QCOMPARE(codes.mid(sizeAt).count("10"), 0);
        QCOMPARE(b.cable.requests(0x0E).size(), 1);
        QCOMPARE(b.cable.requests(0x0E).first().data, bytes.left(8));

        // Each block once in order, a block asked again repeated unchanged,
        // the open page filled with the last block's body.
        const QList<VirtualCable::Request> blocks = b.cable.requests(0x0F);
        int repeats = 0;
        int n = 0;
        QByteArray lastBody;
        for (int i = 0; i < blocks.size(); ++i) {
            const QByteArray &data = blocks[i].data;
            QCOMPARE(data.size(), 67);
            if (i > 0 && data == blocks[i - 1].data) {
                ++repeats;
                continue;
            }
            QCOMPARE(quint8(data[0]) | quint8(data[1]) << 8, n / 4);
            QCOMPARE(int(quint8(data[2])), n % 4);
            const int offset = 8 + n * 64;
            if (offset < bytes.size()) {
                lastBody = bytes.mid(offset, 64);
                lastBody.append(QByteArray(64 - lastBody.size(), '\0'));
            }
            QCOMPARE(data.mid(3), lastBody);
            ++n;
        }
        QCOMPARE(n, (bodySize + 255) / 256 * 4);
        QCOMPARE(QString::number(repeats), b.updateValue("reasked"));
        if (cableArguments.isEmpty())
            QCOMPARE(repeats, 0);
        else
            QVERIFY(repeats > 0);

        QVERIFY(b.cable.clearLog());
        QTest::mouseClick(b.dialogButton("exit_pushButton"), Qt::LeftButton);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!b.dialog->isVisible());
    QVERIFY(!b.dialog->file().isOpen());

    // Exit: the notice first, then discovery finds the cable again and the
    // cycle resumes.
    QTRY_VERIFY_WITH_TIMEOUT(b.connections > connectionsBefore, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) > 0, waitMs);
    const QStringList codes = b.codes();
    QCOMPARE(codes.value(0), "0a");
    QVERIFY(codes.indexOf("00") > 0);
    QCOMPARE(codes.count("0f"), 0);
    QCOMPARE(b.updateValue("firmware"), QStringLiteral("2.5"));
}

void TestUpdateE2e::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cableCommand");
    QTest::addColumn<QString>("expectedMessage");
    QTest::addColumn<QList<int>>("expectedCodes"); // update requests before Exit

    const QString rejected = QStringLiteral("Update error ! (0x03)");
    QTest::newRow("empty") << "empty" << QString() << rejected << QList<int>{0x0B, 0x0C, 0x0E};
    QTest::newRow("shorter than the header")
        << "short" << QString() << rejected << QList<int>{0x0B, 0x0C, 0x0E};
    QTest::newRow("damaged header")
        << "damaged" << QString() << rejected << QList<int>{0x0B, 0x0C, 0x0E};
    QTest::newRow("cable rejects the header")
        << "valid"
        << "fault reject-header on" << rejected << QList<int>{0x0B, 0x0C, 0x0E};
    QTest::newRow("larger than the factors allow")
        << "valid"
        << "factors 2 64"
        << "Update error ! (0x02)" << QList<int>{0x0B, 0x0C};
    QTest::newRow("131073 bytes") << "toolarge" << QString() << "Update error ! (0x01)"
                                  << QList<int>{};
    QTest::newRow("a FIFO") << "fifo" << QString() << "Unable to open file !!!" << QList<int>{};
}

// Each refused file gets its message and nothing beyond what its refusal
// needs goes out; the program then leaves update mode and finds the cable.
void TestUpdateE2e::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, cableCommand);
    QFETCH(QString, expectedMessage);
    QFETCH(QList<int>, expectedCodes);
    Bench b;
    QVERIFY(b.waitConnected());
    const int connectionsBefore = b.connections;
    if (!cableCommand.isEmpty())
        QCOMPARE(b.cable.command(cableCommand), QStringLiteral("ok"));

    QString path;
    if (kind == "empty") {
        path = b.writeFile("empty.etm", {});
    } else if (kind == "short") {
        path = b.writeFile("short.etm", "SEVEN.."); // padded, it is no header
    } else if (kind == "damaged") {
        path = b.makeUpdateFile(payload(500, 5), "2.0", "damaged.etm");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write("X"); // the header's first byte
    } else if (kind == "valid") {
        path = b.makeUpdateFile(payload(500, 5), "2.0", "valid.update");
    } else if (kind == "toolarge") {
        path = b.writeFile("large.etm", QByteArray(131073, 'x'));
    } else {
#ifdef Q_OS_UNIX
        path = b.cable.directory() + "/pipe.etm";
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("FIFOs are a Unix matter");
#endif
    }
    QVERIFY(!path.isEmpty());

    b.withDialog([&] {
        QVERIFY(b.cable.clearLog());
        chooseFile(*b.dialog, path);
        QTRY_COMPARE_WITH_TIMEOUT(b.message(), expectedMessage, waitMs);
        // Give a wrongly continuing transfer, or a wrongly sent update-mode
        // request, the time to show itself on the wire.
        if (expectedCodes.isEmpty())
            QVERIFY(b.waitCycle(2));
        else
            QVERIFY(b.waitUpdateTicks(5));
        QList<int> codes;
        for (const VirtualCable::Request &r : b.cable.requests())
            if (r.code >= 0x0A && r.code <= 0x0F) // the update's requests, not the cycle's
                codes << r.code;
        QCOMPARE(codes, expectedCodes);
        QVERIFY(!b.dialogButton("update_pushButton")->isEnabled());
        QVERIFY(b.cable.clearLog());
    });
    if (QTest::currentTestFailed())
        return;

    QTRY_VERIFY_WITH_TIMEOUT(b.connections > connectionsBefore, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) > 0, waitMs);
    QCOMPARE(b.codes().value(0), "0a");
    QCOMPARE(b.count(0x0F), 0);
}

void TestUpdateE2e::exitDuringTransferAsksFirst_data()
{
    QTest::addColumn<bool>("leave");
    QTest::newRow("Yes: the transfer stops") << true;
    QTest::newRow("No: the transfer goes on") << false;
}

// Exit while blocks are being sent asks first; only Yes stops the transfer,
// which then leaves update mode and gives the cable back to the cycle.
void TestUpdateE2e::exitDuringTransferAsksFirst()
{
    QFETCH(bool, leave);
    Bench b;
    QVERIFY(b.waitConnected());
    const int connectionsBefore = b.connections;
    const QString path = b.makeUpdateFile(payload(16 * 1024, 3), "3.1", "big.etm");
    QVERIFY(!path.isEmpty());

    QString question;
    b.withDialog([&] {
        QVERIFY(b.startTransfer(path));
        QVERIFY(b.cable.clearLog());
        QTimer::singleShot(0, b.dialog, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String(UpdateDialog::leaveBoxName))
                return;
            question = box->text();
            box->button(leave ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QTest::mouseClick(b.dialogButton("exit_pushButton"), Qt::LeftButton);
        QVERIFY(question.contains("firmware incomplete"));
        if (leave)
            return;
        QVERIFY(b.dialog->isVisible());
        const int sent = b.count(0x0F);
        QTRY_VERIFY_WITH_TIMEOUT(b.count(0x0F) > sent + 8, waitMs);
        QCOMPARE(b.count(0x0A), 0);
        QTRY_COMPARE_WITH_TIMEOUT(b.message(), successText, waitMs);
    });
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(b.connections > connectionsBefore, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) > 0, waitMs);
    const QStringList codes = b.codes();
    const int exitAt = codes.indexOf("0a");
    QVERIFY(exitAt >= 0);
    QCOMPARE(codes.mid(exitAt).count("0f"), 0);
    QCOMPARE(b.updateValue("firmware"), leave ? QStringLiteral("1.0") : QStringLiteral("3.1"));
}

// The file the transfer reads cannot be swapped under it: Open File is off
// while the body is sent and on again once the update has ended.
void TestUpdateE2e::openFileLockedWhileTheBodyIsSent()
{
    Bench b;
    QVERIFY(b.waitConnected());
    const QString path = b.makeUpdateFile(payload(4 * 1024, 4), "3.2", "small.etm");
    QVERIFY(!path.isEmpty());

    b.withDialog([&] {
        QPushButton *open = b.dialogButton("openFile_pushButton");
        QVERIFY(b.startTransfer(path));
        QVERIFY(!open->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(b.message(), successText, waitMs);
        QVERIFY(open->isEnabled());
    });
}

// The next block leaves when the reply that allows it is decoded, not on a
// tick: with the transfer's timer stopped once the body is under way, and
// every reply held back a few milliseconds, the whole body still goes out.
void TestUpdateE2e::nextBlockLeavesOnTheReply()
{
    Bench b;
    QVERIFY(b.waitConnected());
    const QString path = b.makeUpdateFile(payload(4 * 1024, 5), "3.3", "small.etm");
    QVERIFY(!path.isEmpty());
    QCOMPARE(b.cable.command("fault delay 3"), QStringLiteral("ok"));

    b.withDialog([&] {
        chooseFile(*b.dialog, path);
        QPushButton *update = b.dialogButton("update_pushButton");
        QTRY_VERIFY_WITH_TIMEOUT(update->isEnabled(), waitMs);
        QTest::mouseClick(update, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(b.count(0x0F) >= 1, waitMs);
        MainWindowProbe{*b.window}.updateTimer()->stop();
        QTRY_COMPARE_WITH_TIMEOUT(b.message(), successText, waitMs);
        QVERIFY(!MainWindowProbe{*b.window}.updateTimer()->isActive());
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(b.updateValue("firmware"), QStringLiteral("3.3"));
}

QTEST_MAIN(TestUpdateE2e)
#include "tst_update_e2e.moc"
