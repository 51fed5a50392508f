// The serial-port layer on real pseudo-terminals: the virtual cable on the
// far end for talking, a silent port for hanging up.

#include "frame.h"
#include "serialport.h"

#include "silentport.h"
#include "virtualcable.h"

#include <QElapsedTimer>
#include <QtTest>

#include <fcntl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

using namespace valvora;

namespace
{
constexpr int waitMs = 10000;

const QByteArray probe = QByteArray::fromHex("e0000020");
const QByteArray probeReply = QByteArray::fromHex("060000fa");

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// Share of one core that the process used while the event loop ran for about
// `ms`. An error loop on a hung-up port keeps it near 1.
double cpuShareWhileIdle(int ms)
{
    QElapsedTimer wall;
    const double cpuBefore = processCpuSeconds();
    wall.start();
    QTest::qWait(ms);
    return (processCpuSeconds() - cpuBefore) / (wall.nsecsElapsed() / 1e9);
}
} // namespace

class TestLinkSerialPort : public QObject
{
    Q_OBJECT

  private slots:
    void talksToTheCableUnderItsPath()
    {
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        SerialPort port(cable.linkPath());
        QSignalSpy failed(&port, &SerialPort::failed);
        QVERIFY(port.open());
        QVERIFY(port.isOpen());
        QCOMPARE(port.portName(), cable.linkPath());

        QCOMPARE(port.write(probe), qint64(probe.size()));
        QByteArray received;
        QObject::connect(&port, &SerialPort::readyRead, [&] { received += port.readAll(); });
        QTRY_COMPARE_WITH_TIMEOUT(received, probeReply, waitMs);
        QCOMPARE(cable.requests(0x00).size(), 1);

        port.close();
        QVERIFY(!port.isOpen());
        QCOMPARE(port.write(probe), qint64(-1));
        QCOMPARE(failed.count(), 0);
    }

    void opensAtTheCableLineSettings()
    {
        SilentPort silent(
            QDir::temp().filePath(QStringLiteral("valvora-link-settings-%1").arg(getpid())));
        QVERIFY2(silent.isOpen(), qPrintable(silent.errorString()));
        SerialPort port(silent.linkPath());
        QVERIFY(port.open());

        // The settings belong to the terminal, so a second descriptor sees them.
        const int fd = ::open(QFile::encodeName(silent.linkPath()).constData(),
                              O_RDONLY | O_NOCTTY | O_NONBLOCK);
        QVERIFY(fd >= 0);
        termios t{};
        const int got = tcgetattr(fd, &t);
        ::close(fd);
        QCOMPARE(got, 0);
        QCOMPARE(cfgetospeed(&t), speed_t(B57600));
        QCOMPARE(cfgetispeed(&t), speed_t(B57600));
        QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
        QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        QCOMPARE(t.c_iflag & (IXON | IXOFF), tcflag_t(0));
    }

    // A pty refuses the low-latency request: the port opens and talks all the
    // same. Behind the cable's adapter timer, four live-data replies asked at
    // once come as whole frames, the tail only when the timer has run out.
    void lowLatencyRefusedByAPtyIsHarmless()
    {
        constexpr int timerMs = 16;
        // The replies' 63rd byte, the first one held after a full packet,
        // comes off the line 11.6 ms after the write; the timer runs from it.
        constexpr qint64 heldAtLeastMs = 11 + timerMs;
        VirtualCable cable({QStringLiteral("--latency-timer"), QString::number(timerMs)});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        SerialPort port(cable.linkPath());
        QSignalSpy failed(&port, &SerialPort::failed);
        QVERIFY(port.open());
        const PortLatency &latency = port.latency();
        QVERIFY(latency.asked);
        QVERIFY(!latency.lowLatency);
        QVERIFY2(!latency.refusal.isEmpty(), qPrintable(latency.supportText()));
        QVERIFY(!latency.timerMs);
        QVERIFY(latency.warningText().isEmpty());

        const QByteArray liveData = valvora::encodeFrame(valvora::requestLead, 0x20, nullptr, 0);
        valvora::FrameReader reader;
        valvora::Packet packet;
        int replies = 0;
        qint64 tookMs = 0;
        QElapsedTimer sent;
        QObject::connect(&port, &SerialPort::readyRead, [&] {
            reader.feed(port.readAll(), packet, [&] {
                if (packet.cmd == 0x20 && packet.len == 16 && ++replies == 4)
                    tookMs = sent.elapsed();
            });
        });
        sent.start();
        QCOMPARE(port.write(liveData.repeated(4)), qint64(4 * liveData.size()));
        QTRY_COMPARE_WITH_TIMEOUT(replies, 4, waitMs);
        qInfo("four replies through a %d ms timer: %lld ms", timerMs, tookMs);
        QVERIFY2(tookMs >= heldAtLeastMs, qPrintable(QString::number(tookMs)));
        QVERIFY(reader.isEmpty());
        QCOMPARE(cable.requests(0x20).size(), 4);
        QCOMPARE(failed.count(), 0);
    }

    void openFailsOnAMissingPath()
    {
        SerialPort port(QStringLiteral("/nonexistent/valvora-port"));
        QSignalSpy failed(&port, &SerialPort::failed);
        QVERIFY(!port.open());
        QVERIFY(!port.isOpen());
        QCOMPARE(port.portName(), QStringLiteral("/nonexistent/valvora-port"));
        QCOMPARE(port.write(probe), qint64(-1));
        QCOMPARE(failed.count(), 0);
    }

    void flushBeforeCloseDeliversTheLastFrame()
    {
        VirtualCable cable;
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        SerialPort port(cable.linkPath());
        QVERIFY(port.open());
        port.write(probe);
        QVERIFY(port.flush(waitMs));
        port.close();
        QTRY_COMPARE_WITH_TIMEOUT(cable.requests(0x00).size(), 1, waitMs);
    }

    void hangUpClosesOnceWithoutSpinning()
    {
        SilentPort silent(
            QDir::temp().filePath(QStringLiteral("valvora-link-hangup-%1").arg(getpid())));
        QVERIFY2(silent.isOpen(), qPrintable(silent.errorString()));
        SerialPort port(silent.linkPath());
        QSignalSpy failed(&port, &SerialPort::failed);
        QVERIFY(port.open());
        port.write(probe);
        QTRY_COMPARE_WITH_TIMEOUT(silent.received(), probe, waitMs);

        silent.close();
        QVERIFY(failed.wait(waitMs));
        QVERIFY(!port.isOpen());
        QVERIFY(port.readAll().isEmpty());

        const double share = cpuShareWhileIdle(3000);
        qInfo("CPU share after the hang-up: %.1f %%", share * 100);
        QVERIFY2(share < 0.5, qPrintable(QString::number(share)));
        QCOMPARE(failed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLinkSerialPort)
#include "tst_link_serialport.moc"
