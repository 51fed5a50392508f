// Finding and following the cable as the user sees it: the real window,
// offscreen, with the virtual cable and silent ports on pseudo-terminals
// listed through VALVORA_PORTS. The status bar is read by objectName; what
// went over the wire comes from the cable's request log and the bytes the
// silent ports received.

#include "discovery.h"
#include "linkloss.h"
#include "portenumerator.h"
#include "updatedialog.h"

#include "silentport.h"
#include "windowbench.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>
#include <time.h>

using namespace valvora;

namespace
{
constexpr int waitMs = 20000;

const QByteArray probe = QByteArray::fromHex("e0000020");
const QString green = "color: rgb(85, 170, 0)";
const QString orangeRed = "color: rgb(255, 70, 0)";
const QString notConnected = "Device not connected !";
const QString removed = "device removed";
const QString cableSerial = "fedcba9876543210";
const QString connectedText = "Device connected ! Serial no.: " + cableSerial;
const QString unknownSerialText = "Device connected ! Serial no.: unknown";

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// The window over a list of candidate paths, with every status-bar message
// it shows recorded in order.
class Rig : public WindowUnderTest
{
  public:
    explicit Rig(const QStringList &ports)
    {
        open(ports);
        bar = widget<QStatusBar>("statusBar");
        QObject::connect(bar, &QStatusBar::messageChanged, [this](const QString &m) {
            if (!m.isEmpty())
                messages << m;
        });
    }

    QString status() const { return bar->currentMessage(); }
    PortEnumerator *enumerator() const { return window->findChild<PortEnumerator *>(); }

    QStatusBar *bar = nullptr;
    QStringList messages;
};

int probesReceived(SilentPort &port)
{
    return port.received().count(probe);
}
} // namespace

class TestDiscoveryE2e : public QObject
{
    Q_OBJECT

  private slots:
    void init() { qunsetenv("VALVORA_PORTS"); }

    void cableThirdOfThreeIsFoundAndReported()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        SilentPort a(cable.directory() + "/ttyA0");
        SilentPort b(cable.directory() + "/ttyA1");
        QVERIFY(a.isOpen() && b.isOpen());
        Rig rig({a.linkPath(), b.linkPath(), cable.linkPath()});

        // Probes are a detection tick apart and only go out while the event
        // loop runs, so sampling between short event passes sees their order.
        QStringList order;
        QElapsedTimer clock;
        clock.start();
        while (order.size() < 3 && clock.elapsed() < waitMs) {
            QTest::qWait(5);
            if (!order.contains("a") && !a.received().isEmpty())
                order << "a";
            if (!order.contains("b") && !b.received().isEmpty())
                order << "b";
            if (!order.contains("cable") && !cable.requests(0x00).isEmpty())
                order << "cable";
        }
        QCOMPARE(order, (QStringList{"a", "b", "cable"}));

        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        QCOMPARE(rig.messages, (QStringList{"3", connectedText}));
        QCOMPARE(rig.bar->styleSheet(), green);
        // Each silent port got the probe and nothing more.
        QCOMPARE(a.received(), probe);
        QCOMPARE(b.received(), probe);
        QCOMPARE(requestCodes(cable).mid(0, 2), (QStringList{"00", "f0"}));
        // The communication cycle has been started on the cable's port.
        QTRY_VERIFY_WITH_TIMEOUT(!cable.requests(0x10).isEmpty(), waitMs);
    }

    // A noisy line loses the serial number's replies: the status bar says
    // unknown, never zeros, and the program asks again a few times, until
    // the number comes, and then no more.
    void serialNumberThatComesLate_data()
    {
        QTest::addColumn<int>("lost");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("comes at the third request")
            << 2 << QStringList{"1", unknownSerialText, connectedText};
        QTest::newRow("never comes") << 100 << QStringList{"1", unknownSerialText};
    }

    void serialNumberThatComesLate()
    {
        QFETCH(int, lost);
        QFETCH(QStringList, shown);
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QCOMPARE(cable.command(QString("fault drop-next f0 %1").arg(lost)), "ok");
        Rig rig({cable.linkPath()});
        const int most = 1 + Discovery::serialReasks;
        QTRY_VERIFY_WITH_TIMEOUT(cable.requests(0xF0).size() >= qMin(lost + 1, most), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.messages, shown, waitMs);
        // Once it came or was given up, the cycle polls on and nothing asks.
        const int asked = cable.requests(0xF0).size();
        const int polls = cable.requests(0x10).size();
        QTRY_VERIFY_WITH_TIMEOUT(cable.requests(0x10).size() >= polls + 5, waitMs);
        QCOMPARE(cable.requests(0xF0).size(), asked);
        QVERIFY2(asked <= most, qPrintable(QString::number(asked)));
        if (lost > most)
            QCOMPARE(asked, most);
        QCOMPARE(rig.messages, shown);
    }

    void noPortsEndsNotConnected()
    {
        QTemporaryDir dir;
        Rig rig({dir.filePath("ttyUSB0")});
        // Made visible before the first tick, so that the reset shows.
        rig.widget<QTabWidget>("diag_tabWidget")->setEnabled(true);
        rig.widget("cable_widget")->setStyleSheet("image: url(:/images/images/data-cable-ok.bmp)");
        rig.widget("battery_widget")->setStyleSheet("image: url(:/images/images/battery-red.bmp)");
        rig.widget("etm_widget")->setStyleSheet("image: url(:/images/images/throttle-ok.bmp)");
        for (const char *edit : {"cable_lineEdit", "battery_lineEdit", "etm_lineEdit"})
            rig.widget<QLineEdit>(edit)->setText("stale");

        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), notConnected, waitMs);
        QCOMPARE(rig.messages, (QStringList{"0", notConnected}));
        QCOMPARE(rig.bar->styleSheet(), orangeRed);
        QVERIFY(!rig.widget<QTabWidget>("diag_tabWidget")->isEnabled());
        QCOMPARE(rig.widget("cable_widget")->styleSheet(),
                 "image: url(:/images/images/data-cable-empty.bmp)");
        QCOMPARE(rig.widget("battery_widget")->styleSheet(),
                 "image: url(:/images/images/battery-grey.bmp)");
        QCOMPARE(rig.widget("etm_widget")->styleSheet(),
                 "image: url(:/images/images/throttle.bmp)");
        for (const char *edit : {"cable_lineEdit", "battery_lineEdit", "etm_lineEdit"})
            QCOMPARE(rig.widget<QLineEdit>(edit)->text(), QString());
    }

    void unplugAndReplugReconnects()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        Rig rig({cable.linkPath()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);

        rig.messages.clear();
        QCOMPARE(cable.command("unplug"), "ok");
        // The hang-up reports the cable gone; the port list's notice then
        // starts a discovery, which finds nothing.
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), notConnected, waitMs);
        QCOMPARE(rig.messages, (QStringList{removed, "0", notConnected}));

        rig.messages.clear();
        QCOMPARE(cable.command("replug"), "ok");
        QVERIFY(cable.clearLog());
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        QCOMPARE(rig.messages, (QStringList{"1", connectedText}));
        QCOMPARE(rig.bar->styleSheet(), green);
        // Probed first, then asked for its serial number; the cycle, left
        // running since the first connection, may poll in between.
        const QStringList sent = requestCodes(cable);
        QCOMPARE(sent.value(0), "00");
        QVERIFY2(sent.contains("f0"), qPrintable(sent.join(' ')));
        QCOMPARE(cable.requests(0x00).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(cable.requests(0x10).size() >= 2, waitMs);
    }

    // Pulled and plugged in again faster than the port list is compared: the
    // program finds the cable again by itself.
    void quickReplugReconnects()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        Rig rig({cable.linkPath()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);

        QCOMPARE(cable.command("unplug"), "ok");
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), removed, waitMs);
        QCOMPARE(cable.command("replug"), "ok");
        QVERIFY(cable.clearLog());
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(cable.requests(0x10).size() >= 2, waitMs);
    }

    // Nothing answered the first search; once the cable answers, F5 or a
    // click on the status bar searches again, without a replug.
    void userAsksForANewSearch_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F5") << true;
        QTest::newRow("status bar clicked") << false;
    }
    void userAsksForANewSearch()
    {
        QFETCH(bool, byKey);
        VirtualCable cable({"--serial", cableSerial, "--drop", "100"});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        Rig rig({cable.linkPath()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), notConnected, waitMs);
        QCOMPARE(cable.command("fault off"), "ok");
        QCOMPARE(cable.requests(0x00).size(), 1);

        rig.window->activateWindow();
        if (byKey)
            QTest::keyClick(rig.window.get(), Qt::Key_F5);
        else
            QTest::mouseClick(rig.bar, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        QCOMPARE(cable.requests(0x00).size(), 2);
    }

    void unrelatedPortWhileConnectedChangesNothing()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        const QString extraPath = cable.directory() + "/ttyX9";
        Rig rig({cable.linkPath(), extraPath});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);

        QSignalSpy discovered(rig.enumerator(), &PortEnumerator::deviceDiscovered);
        rig.messages.clear();
        QVERIFY(cable.clearLog());
        SilentPort extra(extraPath);
        QVERIFY(discovered.wait(waitMs));
        QCOMPARE(discovered.at(0).at(0).toString(), extraPath);

        // Long enough for a wrongly started discovery to show its count and
        // probe: the cycle keeps polling the cable meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(cable.requests().size() >= 8, waitMs);
        QCOMPARE(rig.messages, QStringList());
        QCOMPARE(rig.status(), connectedText);
        QCOMPARE(cable.requests(0x00).size(), 0);
        QCOMPARE(extra.received(), QByteArray());
    }

    void noticeMidProbeRestartsDiscovery()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        // Enough silent candidates ahead of the cable that the notice, at most
        // a rescan interval away, arrives while they are being probed.
        std::vector<std::unique_ptr<SilentPort>> silent;
        QStringList ports;
        for (int i = 0; i < 10; ++i) {
            silent.push_back(
                std::make_unique<SilentPort>(cable.directory() + QString("/ttyS%1").arg(i)));
            QVERIFY(silent.back()->isOpen());
            ports << silent.back()->linkPath();
        }
        const QString latePath = cable.directory() + "/ttyZ0";
        Rig rig(ports + QStringList{cable.linkPath(), latePath});

        QTRY_COMPARE_WITH_TIMEOUT(probesReceived(*silent[0]), 1, waitMs);
        SilentPort late(latePath);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        QCOMPARE(rig.messages, (QStringList{"11", "12", connectedText}));

        // The candidates probed before the restart, the interrupted one among
        // them, were opened and probed again by the new run; the rest once.
        QList<int> counts;
        for (auto &port : silent)
            counts << probesReceived(*port);
        const int again = counts.count(2);
        QVERIFY2(again >= 1 && again < 10, qPrintable(QString::number(again)));
        for (int i = 0; i < counts.size(); ++i)
            QCOMPARE(counts.at(i), i < again ? 2 : 1);
        QCOMPARE(cable.requests(0x00).size(), 1);
        QCOMPARE(late.received(), QByteArray());
    }

    void hungUpPortDoesNotSpin_data()
    {
        QTest::addColumn<bool>("cable");
        QTest::newRow("the cable, its path kept") << true;
        QTest::newRow("a candidate, mid-probe") << false;
    }

    void hungUpPortDoesNotSpin()
    {
        QFETCH(bool, cable);
        VirtualCable virtualCable({"--serial", cableSerial});
        QVERIFY2(virtualCable.isReady(), qPrintable(virtualCable.errorString()));
        SilentPort first(virtualCable.directory() + "/ttyS0");
        SilentPort second(virtualCable.directory() + "/ttyS1");
        // The program knows the cable by a path of its own, which can be made
        // to outlive the cable's port.
        const QString alias = virtualCable.directory() + "/ttyACM0";
        QVERIFY(QFile::link(virtualCable.linkPath(), alias));
        Rig rig(cable ? QStringList{alias}
                      : QStringList{first.linkPath(), second.linkPath(), alias});

        if (cable) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
            rig.messages.clear();
            QCOMPARE(virtualCable.command("unplug"), "ok");
            // The path is there again before the event loop runs, so no port
            // notice will come: only the hang-up tells that the cable went.
            QVERIFY(QFile::remove(alias));
            QVERIFY(QFile::link(second.linkPath(), alias));
            QTRY_COMPARE_WITH_TIMEOUT(rig.status(), removed, waitMs);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(probesReceived(first), 1, waitMs);
            first.close();
        }

        QElapsedTimer wall;
        const double cpuBefore = processCpuSeconds();
        wall.start();
        QTest::qWait(3000);
        const double share = (processCpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9);
        qInfo("CPU share over 3 s after the hang-up: %.1f %%", share * 100);
        QVERIFY2(share < 0.5, qPrintable(QString::number(share)));

        if (cable) {
            // The path is still there, so it is searched again for a while,
            // never in a loop (see tst_linkloss); the device on it now does
            // not answer.
            QCOMPARE(rig.messages.value(0), removed);
            QTRY_VERIFY_WITH_TIMEOUT(probesReceived(second) >= 1, waitMs);
            QTRY_COMPARE_WITH_TIMEOUT(rig.status(), notConnected, waitMs);
            const auto most = LinkLossPolicy::watchPeriod / LinkLossPolicy::retryInterval + 1;
            QVERIFY(probesReceived(second) <= most);
        } else {
            // The candidate that went away is passed over, and its removal
            // notice restarts a discovery that finds the cable.
            QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        }
    }

    void discoveryClosesTheUpdateDialog()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        Rig rig({cable.linkPath()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
        auto *dialog = rig.window->findChild<UpdateDialog *>();
        QVERIFY(dialog);

        bool shown = false;
        bool closedByDiscovery = false;
        QTimer::singleShot(0, [&] {
            shown = QApplication::activeModalWidget() == dialog;
            // Pulling the cable ends in a port notice, which restarts discovery.
            if (shown && cable.command("unplug") == "ok")
                closedByDiscovery = QTest::qWaitFor([&] { return !dialog->isVisible(); }, waitMs);
            dialog->close();
        });
        rig.widget<QPushButton>("update_Button")->click(); // modal until closed
        QVERIFY(shown);
        QVERIFY(closedByDiscovery);
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), notConnected, waitMs);
    }

    void cableGoesWhileADialogIsOpen()
    {
        VirtualCable cable({"--serial", cableSerial});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        Rig rig({cable.linkPath()});
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);

        bool sawRemoval = false;
        QTimer::singleShot(0, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (cable.command("unplug") == "ok")
                sawRemoval = QTest::qWaitFor([&] { return rig.status() == notConnected; }, waitMs);
            dialog->close();
        });
        rig.widget<QPushButton>("pushButton")->click(); // About, modal until closed
        QVERIFY(sawRemoval);
        QVERIFY(rig.messages.contains(removed));

        QCOMPARE(cable.command("replug"), "ok");
        QTRY_COMPARE_WITH_TIMEOUT(rig.status(), connectedText, waitMs);
    }
};

QTEST_MAIN(TestDiscoveryE2e)
#include "tst_discovery_e2e.moc"
