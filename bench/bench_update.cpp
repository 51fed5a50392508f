// A 128 KiB firmware update through the real main window and update dialog,
// against the virtual cable at its real line rate: the wall time from the
// dialog's Update press to "Update Successful !", as a ratio to the line-rate
// bound, beside the floor that the transfer's own schedule sets, and the
// pieces that explain the difference (the transfer timer's ticks, the reply
// round trip, the block period on the wire). Prints "key=value" lines for
// bench/run.sh.

#include "frame.h"
#include "mainwindow.h"
#include "updatedialog.h"
#include "virtualcable.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>

using namespace valvora;

namespace
{

// The line: 57600 baud, 10 bits a byte.
constexpr double byteMs = 10.0 * 1000.0 / 57600.0;
constexpr int tickMs = 5;
constexpr int blockRequestBytes = 67 + valvora::frameOverhead;
constexpr int blockReplyBytes = 1 + valvora::frameOverhead;
constexpr int blocksPerPage = 4;
const QString successText = QStringLiteral("Update Successful !");

void result(const char *key, double value, int decimals = 1)
{
    printf("%s=%.*f\n", key, decimals, value);
    fflush(stdout);
}

VirtualCable *runningCable = nullptr;

[[noreturn]] void fail(const QString &why)
{
    fprintf(stderr, "bench_update: %s\n", qPrintable(why));
    if (runningCable)
        runningCable->stop();
    exit(1);
}

double median(QVector<double> v)
{
    if (v.isEmpty())
        return NAN;
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double quantile(QVector<double> v, double q)
{
    if (v.isEmpty())
        return NAN;
    std::sort(v.begin(), v.end());
    const int rank = qBound(1, int(std::ceil(q * v.size())), v.size());
    return v[rank - 1];
}

// Runs the event loop until `done` holds, checking every `everyMs`.
bool waitUntil(const std::function<bool()> &done, int timeoutMs, int everyMs = 10)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(everyMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

template <typename T> T *child(QObject *parent, const char *name)
{
    T *w = parent->findChild<T *>(QLatin1String(name));
    if (!w)
        fail(QStringLiteral("no %1 in %2").arg(QLatin1String(name), parent->objectName()));
    return w;
}

QByteArray frame(quint8 cmd, const QByteArray &data = {})
{
    return valvora::encodeFrame(valvora::requestLead, cmd,
                                reinterpret_cast<const quint8 *>(data.constData()), data.size());
}

// The cable's own answer time for a block, seen from a bare serial port: from
// the write of a block request to its whole reply read back.
QVector<double> blockRoundTrips(const QString &link, const QByteArray &file, int blocks)
{
    QSerialPort port(link);
    port.setBaudRate(57600);
    if (!port.open(QIODevice::ReadWrite))
        fail(QStringLiteral("cannot open %1: %2").arg(link, port.errorString()));
    valvora::FrameReader reader;
    valvora::Packet packet;
    int replies = 0;
    QObject::connect(&port, &QSerialPort::readyRead,
                     [&] { reader.feed(port.readAll(), packet, [&] { ++replies; }); });
    auto ask = [&](const QByteArray &request, double *ms) {
        const int before = replies;
        QElapsedTimer t;
        t.start();
        port.write(request);
        if (!waitUntil([&] { return replies > before; }, 2000, 0))
            fail(QStringLiteral("no reply to request 0x%1 from the cable")
                     .arg(quint8(request.at(1)), 2, 16, QLatin1Char('0')));
        if (ms)
            *ms = t.nsecsElapsed() / 1e6;
    };
    ask(frame(0x0B), nullptr);
    ask(frame(0x0C), nullptr);
    ask(frame(0x0E, file.left(8)), nullptr);
    QVector<double> trips;
    for (int i = 0; i < blocks; ++i) {
        QByteArray block;
        block.append(char((i / blocksPerPage) & 0xFF));
        block.append(char((i / blocksPerPage) >> 8));
        block.append(char(i % blocksPerPage));
        block.append(file.mid(8 + i * 64, 64));
        double ms = 0;
        ask(frame(0x0F, block), &ms);
        trips.append(ms);
    }
    port.write(frame(0x0A));
    port.waitForBytesWritten(200);
    return trips;
}

struct RunFigures {
    double wallMs = NAN;
    double startMs = NAN;         // from the press to the first 5 ms tick
    QVector<double> ticks;        // intervals of the transfer timer
    QVector<double> blockPeriods; // between successive block requests, on the wire
    int blockRequests = 0;
    double wireSpanMs = NAN;
};

// One update through the window: Update in the main window, the file chosen
// in the dialog's file chooser, the dialog's Update pressed once the cable
// has taken the header, then the wait for the success message.
RunFigures runOnce(MainWindow &window, VirtualCable &cable, const QString &file)
{
    RunFigures fig;
    auto *updateButton = child<QPushButton>(&window, "update_Button");
    // Connected, and the communication cycle running again since the last run.
    if (!waitUntil(
            [&] {
                return window.statusBar()->currentMessage().startsWith(
                           QLatin1String("Device connected")) &&
                       !cable.requests(0x10).isEmpty();
            },
            30000, 50))
        fail(QStringLiteral("the program did not connect to the cable"));
    cable.clearLog();

    // The transfer timer: every timer of the window is watched, and the one
    // that ran at 5 ms is the one that drove the blocks.
    QHash<QTimer *, QVector<qint64>> ticks;
    QElapsedTimer clock;
    clock.start();
    QList<QMetaObject::Connection> watches;
    for (QTimer *timer : window.findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        watches.append(QObject::connect(timer, &QTimer::timeout, [&ticks, &clock, timer] {
            if (timer->interval() == tickMs)
                ticks[timer].append(clock.nsecsElapsed());
        }));

    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<UpdateDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            fail(QStringLiteral("the update dialog did not open"));
        QTimer::singleShot(0, [&] {
            auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!chooser)
                fail(QStringLiteral("the file chooser did not open"));
            chooser->selectFile(file);
            static_cast<QDialog *>(chooser)->accept(); // as the Open button does
        });
        child<QPushButton>(dialog, "openFile_pushButton")->click();
        auto *start = child<QPushButton>(dialog, "update_pushButton");
        auto *message = child<QLabel>(dialog, "message_label");
        if (!waitUntil([&] { return start->isEnabled(); }, 30000))
            fail(QStringLiteral("the cable did not take the header: \"%1\"").arg(message->text()));

        // From the press to the message, looked at every millisecond: the
        // message comes one 5 ms tick after the last page is complete.
        QEventLoop loop;
        QTimer poll;
        poll.setTimerType(Qt::PreciseTimer);
        qint64 pressNs = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (message->text() == successText) {
                fig.wallMs = (clock.nsecsElapsed() - pressNs) / 1e6;
                for (const QVector<qint64> &t : qAsConst(ticks))
                    if (!t.isEmpty())
                        fig.startMs = (t.first() - pressNs) / 1e6;
                loop.quit();
            } else if (message->text().startsWith(QLatin1String("Update error"))) {
                fail(message->text());
            }
        });
        QTimer::singleShot(0, [&] {
            pressNs = clock.nsecsElapsed();
            start->click();
            poll.start(1);
        });
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
        if (std::isnan(fig.wallMs))
            fail(QStringLiteral("no \"%1\" within 10 minutes").arg(successText));
        child<QPushButton>(dialog, "exit_pushButton")->click();
    });
    updateButton->click(); // returns when the dialog is left
    for (const auto &c : qAsConst(watches))
        QObject::disconnect(c);
    if (std::isnan(fig.wallMs))
        fail(QStringLiteral("the Update button did not open the update dialog"));

    QVector<qint64> transferTicks;
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it)
        if (it.value().size() > transferTicks.size())
            transferTicks = it.value();
    for (int i = 1; i < transferTicks.size(); ++i)
        fig.ticks.append((transferTicks[i] - transferTicks[i - 1]) / 1e6);

    const QList<VirtualCable::Request> blocks = cable.requests(0x0F);
    fig.blockRequests = blocks.size();
    for (int i = 1; i < blocks.size(); ++i)
        fig.blockPeriods.append(double(blocks[i].ms - blocks[i - 1].ms));
    if (!blocks.isEmpty())
        fig.wireSpanMs = double(blocks.last().ms - blocks.first().ms);
    cable.clearLog();
    return fig;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("VALVORA_BINARY_DIR"))
        qputenv("VALVORA_BINARY_DIR",
                QDir(app.applicationDirPath() + "/..").absolutePath().toLocal8Bit());

    int runs = 3;
    int fileSize = 131072;
    // The cable's USB-serial adapter: each timer in turn, after the usual runs.
    QStringList latencyTimers;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--file-size") && i + 1 < args.size())
            fileSize = qBound(8 + 64, args[++i].toInt(), 131072);
        else if (args[i] == QLatin1String("--latency-timers") && i + 1 < args.size())
            latencyTimers = args[++i].split(QLatin1Char(','));
        else
            fail(QStringLiteral(
                "usage: bench_update [--runs N] [--file-size BYTES] [--latency-timers MS,MS]"));
    }

    // An update file made by the cable's own tool from a random payload.
    QTemporaryDir dir;
    const QString payloadPath = dir.filePath(QStringLiteral("payload.bin"));
    const QString filePath = dir.filePath(QStringLiteral("bench.etm"));
    {
        QFile payload(payloadPath);
        QByteArray bytes(fileSize - 8, Qt::Uninitialized);
        QRandomGenerator rng(9);
        for (char &b : bytes)
            b = char(rng.bounded(256));
        if (!payload.open(QIODevice::WriteOnly) || payload.write(bytes) != bytes.size())
            fail(QStringLiteral("cannot write %1").arg(payloadPath));
    }
    QProcess make;
    make.start(VirtualCable::executablePath(),
               {QStringLiteral("--make-update"), payloadPath, QStringLiteral("--fw-version"),
                QStringLiteral("2.0"), QStringLiteral("--output"), filePath});
    if (!make.waitForFinished(10000) || make.exitCode() != 0)
        fail(QStringLiteral("valvora-cable --make-update failed: %1")
                 .arg(QString::fromLocal8Bit(make.readAllStandardError())));
    QFile fileIn(filePath);
    if (!fileIn.open(QIODevice::ReadOnly) || fileIn.size() != fileSize)
        fail(QStringLiteral("the update file is not %1 bytes").arg(fileSize));
    const QByteArray file = fileIn.readAll();

    const int bodyBlocks = (fileSize - 8 + 63) / 64;
    const int blocks = (bodyBlocks + blocksPerPage - 1) / blocksPerPage * blocksPerPage;
    const double wireMs = (blockRequestBytes + blockReplyBytes) * byteMs;
    const double lineBoundMs = blocks * wireMs;
    // The next block leaves as soon as the reply that allows it is in, so a
    // block costs its time on the wire and nothing more.
    const double floorBlockMs = wireMs;
    // Before the first block: the press is seen at the next 100 ms tick (50 ms
    // on average), the interval drops to 5 ms one 100 ms tick later, and the
    // first block is read 5 ms after that. The tick that would read the
    // block after the last one shows the success message instead. Only the
    // steps around the body keep their ticks.
    const double floorStartMs = 50 + 100 + tickMs;
    const double floorMs = floorStartMs + blocks * floorBlockMs;

    VirtualCable cable;
    if (!cable.isReady())
        fail(cable.errorString());
    runningCable = &cable;

    // The cable's answer time seen from a bare port, before the program runs.
    const QVector<double> trips = blockRoundTrips(cable.linkPath(), file, 64);

    qputenv("VALVORA_PORTS", cable.linkPath().toLocal8Bit());
    MainWindow window;
    window.show();

    if (!latencyTimers.isEmpty()) {
        result("update_line_bound_ms", lineBoundMs);
        for (const QString &timer : qAsConst(latencyTimers)) {
            if (cable.command(QStringLiteral("latency-timer ") + timer) != QLatin1String("ok"))
                fail(QStringLiteral("the cable took no latency timer %1").arg(timer));
            QVector<double> timerWalls;
            RunFigures fig;
            for (int run = 1; run <= runs; ++run) {
                fig = runOnce(window, cable, filePath);
                timerWalls.append(fig.wallMs);
                fprintf(stderr, "  update run %d, timer %s ms: %.0f ms\n", run, qPrintable(timer),
                        fig.wallMs);
            }
            const QByteArray key = "update_timer" + timer.toLatin1();
            result((key + "_wall_median_ms").constData(), median(timerWalls));
            result((key + "_wall_to_line").constData(), median(timerWalls) / lineBoundMs, 3);
            result((key + "_block_period_median_ms").constData(), median(fig.blockPeriods));
        }
        runningCable = nullptr;
        return 0;
    }

    QVector<double> walls;
    RunFigures last;
    for (int run = 1; run <= runs; ++run) {
        last = runOnce(window, cable, filePath);
        walls.append(last.wallMs);
        fprintf(stderr, "  update run %d: %.0f ms, %d block requests\n", run, last.wallMs,
                last.blockRequests);
    }

    result("update_file_bytes", fileSize, 0);
    result("update_blocks", blocks, 0);
    result("update_runs", runs, 0);
    result("update_wall_median_ms", median(walls));
    result("update_wall_min_ms", *std::min_element(walls.begin(), walls.end()));
    result("update_wall_max_ms", *std::max_element(walls.begin(), walls.end()));
    result("update_line_bound_ms", lineBoundMs);
    result("update_wall_to_line", median(walls) / lineBoundMs, 3);
    result("update_floor_ms", floorMs);
    result("update_floor_block_ms", floorBlockMs);
    result("update_floor_start_ms", floorStartMs);
    result("update_start_ms", last.startMs);
    result("update_wire_block_ms", wireMs, 2);
    // Figures of the last run that explain its time.
    result("update_block_requests", last.blockRequests, 0);
    result("update_wire_span_ms", last.wireSpanMs);
    result("update_block_period_median_ms", median(last.blockPeriods));
    result("update_block_period_p95_ms", quantile(last.blockPeriods, 0.95));
    result("update_block_period_mean_ms",
           last.blockPeriods.isEmpty() ? NAN : last.wireSpanMs / last.blockPeriods.size(), 2);
    result("update_tick_count", last.ticks.size() + 1, 0);
    result("update_tick_median_ms", median(last.ticks), 2);
    result("update_tick_mean_ms",
           last.ticks.isEmpty()
               ? NAN
               : std::accumulate(last.ticks.begin(), last.ticks.end(), 0.0) / last.ticks.size(),
           2);
    result("update_tick_p95_ms", quantile(last.ticks, 0.95), 2);
    result("update_tick_max_ms",
           last.ticks.isEmpty() ? NAN : *std::max_element(last.ticks.begin(), last.ticks.end()));
    result("update_ticks_per_block", double(last.ticks.size() + 1) / qMax(1, last.blockRequests),
           2);
    result("update_roundtrip_median_ms", median(trips), 2);
    result("update_roundtrip_p95_ms", quantile(trips, 0.95), 2);
    result("update_roundtrip_max_ms", *std::max_element(trips.begin(), trips.end()), 2);
    runningCable = nullptr;
    return 0;
}
