// The program under a bad line and rough handling: the real window, offscreen,
// against the virtual cable on a pseudo-terminal, with noise, bad checksums,
// lost and late replies, byte-by-byte delivery, the cable and the ETM pulled
// and plugged again, the line hung up in the middle of a frame, and a modal
// dialog open while the cable goes. Throughout, the event loop must keep
// turning, the program must find the cable again every time, show only what
// good frames carried and keep its memory flat.

#include "mainwindow.h"

#include "portenumerator.h"
#include "virtualcable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <memory>

struct MainWindowProbe {
    static const QByteArray &pendingRx(const MainWindow &w) { return w.rxBuffer.pending(); }
    static PortEnumerator *enumerator(const MainWindow &w) { return w.enumerator; }
};

namespace {
constexpr int waitMs = 20000;
const QString serialText = QStringLiteral("Device connected ! Serial no.: 0123456789abcdef");
const QString notConnected = QStringLiteral("Device not connected !");

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until `done` holds or `ms` have passed. Usable where a
// failed QTRY macro must not return early (inside a modal dialog's loop).
bool waitUntil(const std::function<bool()> &done, int ms = waitMs)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// A timer that should tick every 50 ms: the longest gap between two ticks
// tells whether anything blocked or flooded the event loop.
class Heartbeat
{
public:
    Heartbeat()
    {
        clock_.start();
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            longestGapMs = qMax(longestGapMs, now - last_);
            last_ = now;
            ++beats;
        });
        timer_.start();
    }
    qint64 longestGapMs = 0;
    int beats = 0;

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
};

// A window attached to a fresh virtual cable, with the texts it has shown.
class Bench
{
public:
    explicit Bench(const QStringList &cableArguments = {})
        : cable(QStringList{QStringLiteral("--battery"), QStringLiteral("1234"),
                            QStringLiteral("--faults"), QStringLiteral("4001")}
                + cableArguments)
    {
        qputenv("VALVORA_PORTS", cable.linkPath().toLocal8Bit());
        window = std::make_unique<MainWindow>();
        window->show();
        battery = widget<QLineEdit>("battery_lineEdit");
        statusWord = widget<QLabel>("status_label");
        batteryShown << battery->text();
        statusShown << statusWord->text();
        batteryAtStart = battery->text();
        statusAtStart = statusWord->text();
        QObject::connect(battery, &QLineEdit::textChanged,
                         [this](const QString &text) { batteryShown << text; });
        // A label has no change signal: look at it often.
        QObject::connect(&watch, &QTimer::timeout, [this] { statusShown << statusWord->text(); });
        watch.start(5);
    }

    template<class T>
    T *widget(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    QString status() const { return window->statusBar()->currentMessage(); }
    QString etmText() const { return widget<QLineEdit>("etm_lineEdit")->text(); }
    int count(quint8 code) { return cable.requests(code).size(); }
    bool command(const QString &line) { return cable.command(line) == QLatin1String("ok"); }
    // Pulls the cable and waits until the program has given it up and its
    // port list has seen the link go: reported removed (the list noticed
    // first) or not found again (the hung-up port failed first and the
    // list's notice restarted discovery). A cable back before the list has
    // looked again is not noticed as gone and back.
    bool unplug()
    {
        QSignalSpy removed(MainWindowProbe::enumerator(*window), &PortEnumerator::deviceRemoved);
        return command("unplug") && waitUntil([&] {
                   return !removed.isEmpty()
                          && (status() == QLatin1String("device removed") || status() == notConnected);
               });
    }

    // Connected, the ETM answering and its status shown.
    bool waitConnected()
    {
        return waitUntil([this] {
            return status() == serialText && etmText() == QLatin1String("ETM connected")
                   && battery->text() == QLatin1String("Battery voltage: 12.34 Volts");
        });
    }

    VirtualCable cable;
    std::unique_ptr<MainWindow> window;
    QLineEdit *battery = nullptr;
    QLabel *statusWord = nullptr;
    QSet<QString> batteryShown;
    QSet<QString> statusShown;
    QString batteryAtStart; // what the window shows before any reply
    QString statusAtStart;
    QTimer watch;
};

// Texts that only good frames can have produced: the cable's values, or the
// cleared and start texts of the window.
QStringList unexpected(const QSet<QString> &shown, QStringList allowed, const QString &atStart)
{
    allowed << QString() << atStart;
    QStringList out;
    for (const QString &text : shown) {
        if (!allowed.contains(text))
            out << text;
    }
    return out;
}
} // namespace

// Names the texts that should never have been on screen.
#define SHOWN_ONLY_GOOD(list)                                                                      \
    do {                                                                                           \
        const QStringList bad = (list);                                                            \
        QVERIFY2(bad.isEmpty(), qPrintable("shown: \"" + bad.join("\", \"") + '"'));               \
    } while (false)

class TstReliability : public QObject
{
    Q_OBJECT

private slots:
    void faultyLineShowsOnlyGoodFrames_data();
    void faultyLineShowsOnlyGoodFrames();
    void cableUnplugReplugTenTimes();
    void etmUnplugReplugTenTimes();
    void hangUpMidFrame();
    void unplugUnderModalDialog();

private:
    // Pulls the cable, waits until the program has given it up, checks that
    // the waiting program is idle, and plugs the cable in again.
    static bool unplugAndReplug(Bench &b, Heartbeat &beat, QString *why);
};

void TstReliability::faultyLineShowsOnlyGoodFrames_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::newRow("noise") << QStringList{"fault noise 40"};
    QTest::newRow("corrupt checksums") << QStringList{"fault corrupt 30"};
    QTest::newRow("dropped replies") << QStringList{"fault drop 30"};
    QTest::newRow("delayed replies") << QStringList{"fault delay 80"};
    QTest::newRow("byte by byte") << QStringList{"fault bytewise on 1"};
    QTest::newRow("all at once") << QStringList{"fault noise 20", "fault corrupt 20",
                                                "fault drop 20", "fault delay 30",
                                                "fault bytewise on 1"};
}

void TstReliability::faultyLineShowsOnlyGoodFrames()
{
    QFETCH(QStringList, faults);
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    // The faults come after the connection: a lost probe answer leaves the
    // program waiting for the next port notice, as it should.
    QVERIFY(b.waitConnected());
    for (const QString &fault : faults)
        QVERIFY2(b.command(fault), qPrintable(fault));

    const int start = b.count(0x10);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= start + 30, waitMs);
    // Good frames still get through: a new value reaches the screen.
    QVERIFY(b.command("battery 1187"));
    QVERIFY(b.command("faults 0c00"));
    QTRY_COMPARE_WITH_TIMEOUT(b.battery->text(), "Battery voltage: 11.87 Volts", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.statusWord->text(), "0C00", waitMs);
    QCOMPARE(b.status(), serialText);

    SHOWN_ONLY_GOOD(unexpected(b.batteryShown, {"Battery voltage: 12.34 Volts",
                                         "Battery voltage: 11.87 Volts"}, b.batteryAtStart));
    SHOWN_ONLY_GOOD(unexpected(b.statusShown, {"4001", "0C00"}, b.statusAtStart));
    QVERIFY2(beat.longestGapMs < 3000, qPrintable(QString::number(beat.longestGapMs)));
}

bool TstReliability::unplugAndReplug(Bench &b, Heartbeat &beat, QString *why)
{
    if (!b.unplug()) {
        *why = "not given up after unplug: " + b.status();
        return false;
    }
    // Waiting for the cable costs next to nothing: no error loop on the
    // dead port, no busy rescans.
    const double cpu = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    const int beats = beat.beats;
    waitUntil([&] { return beat.beats >= beats + 20; });
    const double share = (cpuSeconds() - cpu) * 1000.0 / double(qMax<qint64>(wall.elapsed(), 1));
    if (share > 0.5) {
        *why = QString("busy while unplugged: %1 % CPU").arg(share * 100, 0, 'f', 0);
        return false;
    }
    if (!b.command("replug")) {
        *why = "replug refused";
        return false;
    }
    if (!b.waitConnected()) {
        *why = "not reconnected: " + b.status();
        return false;
    }
    return true;
}

void TstReliability::cableUnplugReplugTenTimes()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    // One round first, so that what a first reconnection allocates once
    // (fonts, pictures, buffers) is in the starting figure.
    QString why;
    QVERIFY2(unplugAndReplug(b, beat, &why), qPrintable(why));
    const qint64 rssStart = residentBytes();
    for (int round = 1; round <= 10; ++round)
        QVERIFY2(unplugAndReplug(b, beat, &why), qPrintable(QString("round %1: %2").arg(round).arg(why)));
    const qint64 rssEnd = residentBytes();
    qInfo("resident memory: %lld KiB at start, %lld KiB after ten unplug cycles", rssStart / 1024,
          rssEnd / 1024);
    // The sanitizer's quarantine holds freed memory back on purpose; there
    // LeakSanitizer judges leaks instead.
    if (!sanitized)
        QVERIFY2(rssEnd < rssStart + 16 * 1024 * 1024, "memory grows with unplug cycles");
    SHOWN_ONLY_GOOD(unexpected(b.batteryShown, {"Battery voltage: 12.34 Volts"}, b.batteryAtStart));
    QVERIFY2(beat.longestGapMs < 3000, qPrintable(QString::number(beat.longestGapMs)));
}

void TstReliability::etmUnplugReplugTenTimes()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    for (int round = 1; round <= 10; ++round) {
        QVERIFY(b.command("etm unplug"));
        QTRY_COMPARE_WITH_TIMEOUT(b.etmText(), "ETM not connected", waitMs);
        const int idents = b.count(0x11);
        QVERIFY(b.command("etm plug"));
        QTRY_COMPARE_WITH_TIMEOUT(b.etmText(), "ETM connected", waitMs);
        // A returning ETM is identified afresh.
        QTRY_VERIFY_WITH_TIMEOUT(b.count(0x11) > idents, waitMs);
        QCOMPARE(b.status(), serialText);
    }
    // Without an ETM the cable reports an empty fault word.
    SHOWN_ONLY_GOOD(unexpected(b.statusShown, {"4001", "0000"}, b.statusAtStart));
    QVERIFY2(beat.longestGapMs < 3000, qPrintable(QString::number(beat.longestGapMs)));
}

void TstReliability::hangUpMidFrame()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    for (int round = 1; round <= 3; ++round) {
        // Slow bytes, so that the line spends most of its time inside a frame.
        QVERIFY(b.command("fault bytewise on 20"));
        // Part of a reply has arrived and waits for the rest.
        QTRY_VERIFY_WITH_TIMEOUT(!MainWindowProbe::pendingRx(*b.window).isEmpty(), waitMs);
        QVERIFY2(b.unplug(), qPrintable(b.status()));
        QVERIFY(b.command("fault off"));
        QVERIFY(b.command("replug"));
        // The torn frame must not swallow the answers on the new line.
        QVERIFY2(b.waitConnected(), qPrintable(QString("round %1: %2").arg(round).arg(b.status())));
    }
    SHOWN_ONLY_GOOD(unexpected(b.batteryShown, {"Battery voltage: 12.34 Volts"}, b.batteryAtStart));
    SHOWN_ONLY_GOOD(unexpected(b.statusShown, {"4001"}, b.statusAtStart));
    QVERIFY2(beat.longestGapMs < 3000, qPrintable(QString::number(beat.longestGapMs)));
}

void TstReliability::unplugUnderModalDialog()
{
    Heartbeat beat;
    Bench b;
    QVERIFY2(b.cable.isReady(), qPrintable(b.cable.errorString()));
    QVERIFY(b.waitConnected());
    bool dialogOpen = false;
    bool cycled = false;
    QString why;
    // Runs inside the About box's own event loop; always closes the box, so a
    // failure cannot hang the test.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        dialogOpen = box != nullptr;
        if (dialogOpen)
            cycled = unplugAndReplug(b, beat, &why);
        if (box)
            box->close();
    });
    QTest::mouseClick(b.widget<QPushButton>("pushButton"), Qt::LeftButton);
    QVERIFY(dialogOpen);
    QVERIFY2(cycled, qPrintable(why));
    // And the window goes on after the box has closed.
    QVERIFY(b.command("battery 1187"));
    QTRY_COMPARE_WITH_TIMEOUT(b.battery->text(), "Battery voltage: 11.87 Volts", waitMs);
    QVERIFY2(beat.longestGapMs < 3000, qPrintable(QString::number(beat.longestGapMs)));
}

QTEST_MAIN(TstReliability)
#include "tst_reliability.moc"
