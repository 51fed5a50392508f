// Costs of what the workshop features add to every run: the frame ring kept
// for the support log (per frame, and the memory it holds when full of the
// largest frames) and the port diagnosis after a failed open (a pty that
// opens, and an exclusive-use pty that makes it scan /proc for the holder).
#include "framelog.h"
#include "portdiagnosis.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace valvora;

namespace
{
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

double nsPer(qint64 ns, int n)
{
    return double(ns) / n;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int frames = 1000000;

    {
        FrameLog log;
        const QByteArray status = QByteArray::fromHex("e0100010");
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < frames; ++i)
            log.add(FrameLog::Direction::Sent, status);
        std::printf("frame ring: add a 4-byte frame            %8.0f ns\n",
                    nsPer(t.nsecsElapsed(), frames));
    }
    {
        const long before = residentKiB();
        FrameLog log;
        QByteArray largest(132, '\x5a');
        for (int i = 0; i < 3 * FrameLog::defaultCapacity; ++i) {
            largest[0] = char(i); // a distinct array each time, as frames from the port are
            log.add(FrameLog::Direction::Received, QByteArray(largest.constData(), largest.size()));
        }
        std::printf("frame ring: held when full of 132-byte frames %5ld KiB\n",
                    residentKiB() - before);
        QElapsedTimer t;
        t.start();
        const QStringList lines = log.lines();
        std::printf("frame ring: %d lines as text              %8.1f ms\n", int(lines.size()),
                    t.nsecsElapsed() / 1e6);
    }

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        return 1;
    const QString path = QString::fromLocal8Bit(ptsname(master));
    constexpr int runs = 200;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        diagnosePort(path);
    std::printf("port diagnosis: a port that opens          %8.2f ms\n",
                t.nsecsElapsed() / 1e6 / runs);

    const int held = ::open(ptsname(master), O_RDWR | O_NOCTTY);
    ioctl(held, TIOCEXCL);
    t.restart();
    PortDiagnosis d;
    for (int i = 0; i < runs; ++i)
        d = diagnosePort(path);
    // Root ignores exclusive use, so there the port opens and no scan runs.
    std::printf("port diagnosis: exclusive use (%s)      %8.2f ms\n",
                d.cause == PortDiagnosis::Cause::Busy ? "busy" : "root",
                t.nsecsElapsed() / 1e6 / runs);
    ::close(held);
    ::close(master);
    return 0;
}
