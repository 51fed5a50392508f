/*
 * Drives the Discovery state machine, which searches a list of candidate serial ports for the
 * cable, against a recording host that logs every open, release, request and status text. Each
 * call to step advances one tick. A probe sent on the configured cablePath marks the cable as
 * answered at once, so the machine sees the answer on its next tick. Tests compare the logged
 * sequence and the state after each tick to fix the order of opening, probing, releasing or
 * keeping a port, reporting, asking for the serial number, starting the communication cycle and
 * stopping detection. Further cases cover ports that fail to open, late answers, restarts in
 * mid-search and a cable lost before its report.
 */
#include "commandcodes.h"
#include "discovery.h"

#include <QtTest>

using namespace valvora;

// Stands in for the link and the window around the machine, showing what it
// finds as the window does. The cable is simulated by
// candidate path: a probe sent on the cable's open port is "answered" before
// the next tick, as the reply dispatcher would mark it.
class RecordingHost : public DiscoveryHost
{
  public:
    // Only a probe sent while this path is the open port counts as an answer.
    QString cablePath;
    // Opening these paths reports failure, yet openPath still names them, so the machine must
    // still release them.
    QStringList unopenable;
    // When false, even the cable's port stays silent.
    bool answerProbe = true;
    // Decremented on each serial request, and the answer counts once the value before the
    // decrement is zero or below. For example, 1 leaves the first request unanswered and answers
    // the second.
    int serialAnswerAfter = 0; // serial requests that go unanswered first
    // The serial number shown once a request has been answered. It is value-initialised, so rows
    // that never set it expect zeros in the shown text.
    std::array<quint8, 8> serial{};
    bool serialSeen = false;

    QStringList log;
    QString openPath; // the port object held, empty when none
    // After a failed open this is false while openPath still names the port, which lets
    // sendRequest catch a probe on a port that did not open.
    bool portOpen = false;
    bool connected = false;
    QString status;
    QString style;

    // The machine sees the cable's answer only through connected, which is set only by sendRequest
    // (or by a test directly) and reset by clearConnected.
    bool cableAnswered() const override { return connected; }
    void clearConnected() override
    {
        // Clearing the answer also forgets the serial number, so a later cable cannot show an
        // earlier one's.
        connected = false;
        serialSeen = false;
    }
    bool serialAnswered() const override { return serialSeen; }

    bool openPort(const QString &path) override
    {
        // Opening while another port is still held is logged, so a missing release shows up as an
        // unexpected log entry.
        if (!openPath.isEmpty())
            log << QStringLiteral("still holding %1").arg(openPath);
        openPath = path;
        portOpen = !unopenable.contains(path);
        log << QStringLiteral("open %1%2")
                   .arg(path, portOpen ? QString() : QStringLiteral(" failed"));
        return portOpen;
    }
    void releasePort() override
    {
        if (!openPath.isEmpty())
            log << QStringLiteral("release %1").arg(openPath);
        openPath.clear();
        portOpen = false;
    }
    void sendRequest(quint8 cmd) override
    {
        // A request on a port whose open failed fails the test at once.
        QVERIFY2(portOpen, "request sent without an open port");
        // Command codes are logged as two lower-case hex digits padded with a zero, matching the
        // "send 00" and "send f0" entries in the expected lists.
        log << QStringLiteral("send %1 to %2").arg(cmd, 2, 16, QLatin1Char('0')).arg(openPath);
        // The answer is recorded immediately, standing in for the reply the dispatcher would mark
        // before the next tick.
        if (cmd == Cmd::identificationProbe && openPath == cablePath && answerProbe)
            connected = true;
        if (cmd == Cmd::cableSerialRequest && serialAnswerAfter-- <= 0)
            serialSeen = true;
    }
    // Not an override. This helper is shared by the status callbacks, keeps the latest text and
    // logs it.
    void showStatus(const QString &text)
    {
        status = text;
        log << QStringLiteral("status %1").arg(text);
    }
    // The search's start is shown as the bare port count, which the tests read as "status N".
    void searchStarted(quint8 portCount) override { showStatus(QString::number(portCount)); }
    void cableFound() override
    {
        style = QStringLiteral("connected");
        // The serial number is passed only once answered, so a missing answer reaches
        // connectedText as nullopt and is shown as unknown.
        showStatus(Discovery::connectedText(serialSeen ? std::optional(serial) : std::nullopt));
    }
    // A serial number arriving after the report redraws the connected text, now with the number.
    void serialNumberFound() override { cableFound(); }
    void noCableFound() override
    {
        style = QStringLiteral("not connected");
        showStatus(Discovery::notConnectedText);
        log << QStringLiteral("disable tabs") << QStringLiteral("reset icons");
    }
    // Logged as "comm" followed by the interval in milliseconds.
    void startCommCycle(std::chrono::milliseconds interval) override
    {
        log << QStringLiteral("comm %1").arg(interval.count());
    }
    void stopDetection() override { log << QStringLiteral("stop"); }
};

class TestDiscovery : public QObject
{
    Q_OBJECT

  private:
    // Runs `ticks` steps and returns the state after each.
    static QList<int> run(Discovery &d, RecordingHost &host, const QStringList &ports, int ticks)
    {
        // The state is recorded after each step, so a test can compare the whole sequence of
        // detectState values.
        QList<int> states;
        for (int i = 0; i < ticks; ++i) {
            d.step(host, ports);
            states << d.detectState();
        }
        return states;
    }

  private slots:
    void cableThirdOfThreeIsProbedLast()
    {
        const QStringList ports{"/dev/ttyS0", "/dev/ttyS2", "/dev/ttyUSB0"};
        RecordingHost host;
        host.cablePath = "/dev/ttyUSB0";
        host.serial = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        Discovery d;

        // 2k + 2 ticks until the connection is shown, k = 3.
        QCOMPARE(run(d, host, ports, 7), (QList<int>{1, 2, 1, 2, 1, 2, 3}));
        // Throughout the probing the status stays the count shown at the search's start.
        QCOMPARE(host.status, QString("3"));
        QCOMPARE(d.portCount(), quint8(3));
        // The index stays on the cable's port, the last of the three.
        QCOMPARE(d.portIndex(), quint8(2));

        // One more tick after state 3 shows the connection. The serial request was sent on the
        // probe's check tick and answered at once, so the number is already known.
        d.step(host, ports);
        QCOMPARE(host.style, QString("connected"));
        QCOMPARE(host.status, QString("Device connected ! Serial no.: 0123456789abcdef"));
        // After the report the machine moves to 5 and then stays at 6.
        QCOMPARE(run(d, host, ports, 3), (QList<int>{5, 6, 6}));

        const QStringList expected{
            "status 3",
            "open /dev/ttyS0",
            "send 00 to /dev/ttyS0",
            "release /dev/ttyS0",
            "open /dev/ttyS2",
            "send 00 to /dev/ttyS2",
            "release /dev/ttyS2",
            "open /dev/ttyUSB0",
            "send 00 to /dev/ttyUSB0",
            "send f0 to /dev/ttyUSB0",
            "status Device connected ! Serial no.: 0123456789abcdef",
            "comm 50",
            "stop",
        };
        QCOMPARE(host.log, expected);
        QCOMPARE(host.openPath, QString("/dev/ttyUSB0")); // the cable's port is kept
    }

    void noCableFound_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("unopenable");
        QTest::addColumn<bool>("answerProbe");
        QTest::addColumn<QStringList>("expected");

        // Every failed search ends the same way: the not-connected text, tabs disabled, icons
        // reset and detection stopped.
        const QStringList failure{"status Device not connected !", "disable tabs", "reset icons",
                                  "stop"};
        // With no ports, only the count 0 is shown before the failure, and nothing is opened.
        QTest::newRow("no ports") << QStringList() << QStringList() << true
                                  << (QStringList{"status 0"} + failure);
        QTest::newRow("silent ports")
            << QStringList{"/dev/a", "/dev/b"} << QStringList() << true
            << (QStringList{"status 2", "open /dev/a", "send 00 to /dev/a", "release /dev/a",
                            "open /dev/b", "send 00 to /dev/b", "release /dev/b"} +
                failure);
        // A failed open is still released because the host holds a port object, but no probe is
        // sent on it.
        QTest::newRow("port that cannot be opened gets no probe")
            << QStringList{"/dev/a", "/dev/b"} << QStringList{"/dev/a"} << true
            << (QStringList{"status 2", "open /dev/a failed", "release /dev/a", "open /dev/b",
                            "send 00 to /dev/b", "release /dev/b"} +
                failure);
        // The answer must arrive before the next tick. A silent cable is treated like any other
        // port.
        QTest::newRow("cable that does not answer within a tick")
            << QStringList{"/dev/cable"} << QStringList() << false
            << (QStringList{"status 1", "open /dev/cable", "send 00 to /dev/cable",
                            "release /dev/cable"} +
                failure);
    }

    void noCableFound()
    {
        QFETCH(QStringList, ports);
        QFETCH(QStringList, unopenable);
        QFETCH(bool, answerProbe);
        QFETCH(QStringList, expected);

        RecordingHost host;
        host.cablePath = "/dev/cable";
        host.unopenable = unopenable;
        host.answerProbe = answerProbe;
        Discovery d;
        // Two ticks per candidate (probe, then check) plus two for the failure report. For
        // example, two ports give six ticks.
        const int ticks = 2 * ports.size() + 2;
        const QList<int> states = run(d, host, ports, ticks);

        QCOMPARE(states.last(), int(Discovery::NoCable));
        // The failure is reported one tick after the last candidate failed.
        QCOMPARE(states.at(ticks - 2), int(Discovery::NoCable));
        QCOMPARE(host.log, expected);
        QCOMPARE(host.style, QString("not connected"));
        // No port object is left held after a failed search.
        QVERIFY(host.openPath.isEmpty());
    }

    // A serial number missing at the report (a noisy line) is shown as
    // unknown, never as zeros or an earlier cable's, and asked for again a
    // few times, a tick apart; when it comes, it is shown.
    void serialNumberAskedAgainUntilItComes_data()
    {
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<QStringList>("expected");
        const QString unknown = "status Device connected ! Serial no.: unknown";
        const QString known = "status Device connected ! Serial no.: 0123456789abcdef";
        const QString ask = "send f0 to /dev/cable";
        // The report comes before the serial answer, so the first text says unknown and the comm
        // cycle still starts.
        const QStringList found{"send 00 to /dev/cable", ask, unknown, "comm 50"};
        QTest::newRow("comes at the first ask again")
            << 1 << (found + QStringList{ask, known, "stop"});
        QTest::newRow("comes at the last ask again")
            << 3 << (found + QStringList{ask, ask, ask, known, "stop"});
        // With 100 unanswered requests, asking stops after three repeats and detection stops
        // without a known number.
        QTest::newRow("never comes") << 100 << (found + QStringList{ask, ask, ask, "stop"});
    }

    void serialNumberAskedAgainUntilItComes()
    {
        QFETCH(int, unanswered);
        QFETCH(QStringList, expected);
        RecordingHost host;
        host.cablePath = "/dev/cable";
        host.serial = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
        host.serialAnswerAfter = unanswered;
        Discovery d;
        // At most 20 ticks, ending early once detection has stopped.
        for (int tick = 0; tick < 20 && !host.log.contains("stop"); ++tick)
            d.step(host, {"/dev/cable"});
        // The count and open entries are dropped, so the expected lists start at the probe.
        host.log.removeAll("status 1");
        host.log.removeAll("open /dev/cable");
        QCOMPARE(host.log, expected);
    }

    void restartMidProbeBeginsAgainWithTheNewList()
    {
        RecordingHost host;
        host.cablePath = "/dev/c";
        Discovery d;
        // With the cable absent from this list, four ticks leave the machine probing the second
        // candidate with /dev/b held.
        run(d, host, {"/dev/a", "/dev/b"}, 4); // probing /dev/b
        QCOMPARE(host.openPath, QString("/dev/b"));
        host.log.clear();

        // restart returns to Start at once. The held port is only released at the next step, as
        // the log below shows.
        d.restart();
        QCOMPARE(d.detectState(), int(Discovery::Start));
        const QStringList fresh{"/dev/b", "/dev/c"};
        const QList<int> states = run(d, host, fresh, 6);
        // The new list is searched from its first entry. The cable, /dev/c, is second, so it is
        // reported at the fifth tick.
        QCOMPARE(states, (QList<int>{1, 2, 1, 2, 3, 4}));
        // The interrupted port object is dropped before the new run's first
        // probe, and the same port can be opened again.
        const QStringList expected{
            "status 2",
            "release /dev/b",
            "open /dev/b",
            "send 00 to /dev/b",
            "release /dev/b",
            "open /dev/c",
            "send 00 to /dev/c",
            "send f0 to /dev/c",
            "status Device connected ! Serial no.: 0000000000000000",
            "comm 50",
        };
        QCOMPARE(host.log, expected);
    }

    // An answer that the port held before delivers late, between the start of
    // a run and the probe, is no answer from the candidate probed next.
    void lateAnswerBeforeTheProbeDoesNotCount_data()
    {
        QTest::addColumn<QStringList>("unopenable");
        QTest::newRow("candidate opens") << QStringList();
        QTest::newRow("candidate fails to open") << QStringList{"/dev/a"};
    }

    void lateAnswerBeforeTheProbeDoesNotCount()
    {
        QFETCH(QStringList, unopenable);
        RecordingHost host;
        host.cablePath = "/dev/cable";
        host.unopenable = unopenable;
        Discovery d;
        const QStringList ports{"/dev/a"};
        // After this first tick the search has started but nothing is probed yet. Setting
        // connected now mimics a late answer from a port held earlier.
        d.step(host, ports);
        host.connected = true;
        // The probe is not answered, so the flag set by hand must have been cleared, and the
        // search fails without asking for a serial number.
        QCOMPARE(run(d, host, ports, 3),
                 (QList<int>{Discovery::CheckAnswer, Discovery::NoCable, Discovery::NoCable}));
        QVERIFY(!host.log.contains("send f0 to /dev/a"));
        QCOMPARE(host.status, Discovery::notConnectedText);
    }

    // The cable's port failed between the answer and the report, and the link
    // forgot the answer: no connection is shown to a cable that is gone, and
    // the candidates after it are still tried.
    void cableGoneBeforeTheReportIsNotReported_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QStringList>("expected");

        const QStringList failure{"status Device not connected !", "disable tabs", "reset icons",
                                  "stop"};
        QTest::newRow("last candidate")
            << QStringList{"/dev/cable"} << (QStringList{"release /dev/cable"} + failure);
        QTest::newRow("a candidate after it")
            << QStringList{"/dev/cable", "/dev/b"}
            << (QStringList{"release /dev/cable", "open /dev/b", "send 00 to /dev/b",
                            "release /dev/b"} +
                failure);
    }

    void cableGoneBeforeTheReportIsNotReported()
    {
        QFETCH(QStringList, ports);
        QFETCH(QStringList, expected);

        RecordingHost host;
        host.cablePath = "/dev/cable";
        Discovery d;
        // With the cable answering on the first candidate, three ticks reach ReportCable.
        run(d, host, ports, 3);
        QCOMPARE(d.detectState(), int(Discovery::ReportCable));
        host.log.clear();
        // The answer is withdrawn just before the report tick, as if the link had forgotten it.
        host.connected = false;

        // Two ticks per candidate are enough to end in NoCable.
        const QList<int> states = run(d, host, ports, 2 * int(ports.size()));
        QCOMPARE(states.last(), int(Discovery::NoCable));
        QCOMPARE(host.log, expected);
        QCOMPARE(host.style, QString("not connected"));
    }

    void restartClearsAnEarlierConnection()
    {
        RecordingHost host;
        host.cablePath = "/dev/c";
        Discovery d;
        // Seven ticks run past the report with the cable answered.
        run(d, host, {"/dev/c"}, 7);
        QVERIFY(host.connected);
        d.restart();
        // A step with an empty list after restart clears the earlier answer, resets the index and
        // shows a count of 0.
        d.step(host, {});
        QVERIFY(!host.connected);
        QCOMPARE(d.portIndex(), quint8(0));
        QCOMPARE(host.status, QString("0"));
    }
};

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
