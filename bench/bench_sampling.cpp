// Fast sampling through the real main window against the virtual cable at
// its real line rate, with the chart open and the plate driven: samples a
// second beside the line's bound, the intervals between samples, and the
// program's CPU time while it draws. Prints "key=value" lines for
// bench/run.sh. Run it on a display (Xvfb) to count real drawing.
//
// --latency-timers 1,16 measures instead, for each latency timer of the
// cable's USB-serial adapter, sampling with one request at a time and with
// four reads in flight (chart closed), and counts the requests that reached
// the cable as valid frames beside the samples.

#include "mainwindow.h"
#include "sampler.h"
#include "virtualcable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

using namespace valvora;

namespace
{
// A 4-byte request and a 20-byte reply at 5760 bytes a second.
constexpr double lineBoundPerSecond = 5760.0 / 24.0;

void result(const QByteArray &key, double value, int decimals = 1)
{
    printf("%s=%.*f\n", key.constData(), decimals, value);
    fflush(stdout);
}

[[noreturn]] void fail(const char *why)
{
    fprintf(stderr, "bench_sampling: %s\n", why);
    exit(1);
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop (sleeping while there is nothing to do, so that the
// CPU figure is the program's) for `ms`.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        pause(10);
    }
    return true;
}

double quantile(QVector<double> v, double q)
{
    if (v.isEmpty())
        return NAN;
    std::sort(v.begin(), v.end());
    return v[qBound(0, int(std::ceil(q * v.size())) - 1, v.size() - 1)];
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int seconds = 20;
    const QStringList args = app.arguments();
    if (const int i = args.indexOf("--seconds"); i > 0 && i + 1 < args.size())
        seconds = args[i + 1].toInt();
    QStringList latencyTimers;
    if (const int i = args.indexOf("--latency-timers"); i > 0 && i + 1 < args.size())
        latencyTimers = args[i + 1].split(',');

    VirtualCable cable;
    if (!cable.isReady())
        fail(qPrintable(cable.errorString()));
    qputenv("VALVORA_PORTS", cable.linkPath().toLocal8Bit());
    MainWindow window;
    window.show();
    auto *etm = window.findChild<QLineEdit *>("etm_lineEdit");
    if (!waitUntil(
            [&] { return etm->text() == "ETM connected" && !cable.requests(0x30).isEmpty(); },
            30000))
        fail("the window did not connect");
    window.findChild<QTabWidget *>("diag_tabWidget")->setCurrentIndex(2);
    auto *sampler = window.findChild<valvora::Sampler *>();
    auto *slider = window.findChild<QSlider *>("verticalSlider");
    // The plate driven as a technician would: a step every second.
    QTimer drive;
    QObject::connect(&drive, &QTimer::timeout,
                     [slider] { slider->setValue(slider->value() == 700 ? 200 : 700); });
    drive.start(1000);

    QVector<double> times;
    QObject::connect(sampler, &valvora::Sampler::sampled,
                     [&times](const valvora::Sample &s) { times.append(s.time); });
    // A second to settle, then the measured run: samples, their gaps, CPU.
    auto measure = [&](const char *phase) {
        pause(1000);
        times.clear();
        QElapsedTimer wall;
        wall.start();
        const double cpuBefore = cpuSeconds();
        pause(seconds * 1000);
        const double cpu = cpuSeconds() - cpuBefore;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        QVector<double> gaps;
        for (int i = 1; i < times.size(); ++i)
            gaps.append((times[i] - times[i - 1]) * 1000);
        const double rate = times.size() / elapsed;
        auto key = [phase](const char *name) {
            return QByteArray("sampling_") + phase + "_" + name;
        };
        result(key("seconds"), elapsed, 1);
        result(key("samples_per_s"), rate, 1);
        result(key("ratio_to_line_bound"), rate / lineBoundPerSecond, 3);
        result(key("gap_median_ms"), quantile(gaps, 0.5), 2);
        result(key("gap_p99_ms"), quantile(gaps, 0.99), 2);
        result(key("gap_max_ms"), quantile(gaps, 1.0), 2);
        result(key("cpu_percent"), 100.0 * cpu / elapsed, 2);
    };
    result("sampling_line_bound_per_s", lineBoundPerSecond, 0);

    if (!latencyTimers.isEmpty()) {
        int user = 0;
        for (const QString &timer : qAsConst(latencyTimers)) {
            if (cable.command("latency-timer " + timer) != "ok")
                fail("the cable took no latency timer");
            for (int inFlight : {1, valvora::Sampler::maxRequestsInFlight}) {
                sampler->release(&user);
                sampler->setRequestsInFlight(inFlight);
                sampler->claim(&user);
                if (!waitUntil([&] { return sampler->isRunning(); }, 30000))
                    fail("the sampler did not start");
                const QByteArray phase =
                    QString("timer%1_inflight%2").arg(timer).arg(inFlight).toLatin1();
                measure(phase.constData());
                // Every request that reached the cable was a valid frame (it
                // logs only those); each became a sample unless still in flight.
                cable.clearLog();
                times.clear();
                pause(1000);
                const int samples = times.size();
                const int requests = cable.requests(0x20).size();
                result("sampling_" + phase + "_check_samples", samples, 0);
                result("sampling_" + phase + "_check_requests", requests, 0);
            }
        }
        sampler->release(&user);
        return 0;
    }

    // Sampling alone (as while a recording runs with the chart closed).
    int user = 0;
    sampler->claim(&user);
    if (!waitUntil([&] { return sampler->isRunning(); }, 30000))
        fail("the sampler did not start");
    measure("chart_closed");

    // The chart open and drawing.
    window.findChild<QPushButton *>("chart_pushButton")->click();
    sampler->release(&user);
    measure("chart_open");
    window.findChild<QWidget *>("chart_window")->close();
    return 0;
}
