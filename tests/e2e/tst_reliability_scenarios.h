#pragma once

// Rough handling of the program, shared by the fault-injection test and the
// soak run: the real window, offscreen, against the virtual cable on a
// pseudo-terminal. Each scenario returns false and says why when the program
// did not come through it: stayed stuck, lost the cable for good, showed a
// value that no good frame carried, or left its event loop starved.

#include "filechooser.h"
#include "portenumerator.h"
#include "updatedialog.h"
#include "updatesession.h"
#include "windowbench.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include "linksessionprobe.h"

using namespace valvora;

#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <memory>

struct MainWindowProbe {
    static const QByteArray &pendingRx(const MainWindow &w)
    {
        return LinkSessionProbe{*w.session()}.pendingRx();
    }
    static PortEnumerator *enumerator(const MainWindow &w) { return w.session()->enumerator(); }
};

namespace reliability
{

constexpr int waitMs = 20000;
// Far above any pause a healthy event loop shows, far below a hang.
constexpr qint64 longestGapBoundMs = 3000;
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

inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

inline double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop until `done` holds or `ms` have passed. Usable where a
// failed QTRY macro must not return early (inside a modal dialog's loop).
inline bool waitUntil(const std::function<bool()> &done, int ms = waitMs)
{
    return QTest::qWaitFor(done, ms);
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

inline QString batteryText(int centivolts)
{
    return QStringLiteral("Battery voltage: %1.%2 Volts")
        .arg(centivolts / 100)
        .arg(centivolts % 100, 2, 10, QLatin1Char('0'));
}

// The shared window bench, with every battery and fault word text the window
// has shown and every value the cable was given.
class Bench : public WindowBench
{
  public:
    explicit Bench(const QStringList &cableArguments = {})
        : WindowBench(QStringList{QStringLiteral("--battery"), QStringLiteral("1234"),
                                  QStringLiteral("--faults"), QStringLiteral("4001")} +
                      cableArguments)
    {
        battery = widget<QLineEdit>("battery_lineEdit");
        statusWord = widget<QLabel>("status_label");
        // Cleared and start texts are no values from the line.
        batteryGood << QString() << battery->text() << batteryText(1234);
        statusGood << QString() << statusWord->text() << QStringLiteral("4001")
                   << QStringLiteral("0000"); // the cable's word while no ETM answers
        batteryShown << battery->text();
        statusShown << statusWord->text();
        QObject::connect(battery, &QLineEdit::textChanged,
                         [this](const QString &text) { batteryShown << text; });
        // A label has no change signal: look at it often.
        QObject::connect(&watch, &QTimer::timeout, [this] { statusShown << statusWord->text(); });
        watch.start(5);
    }

    QString status() const { return window->statusBar()->currentMessage(); }
    QString etmText() const { return widget<QLineEdit>("etm_lineEdit")->text(); }
    bool command(const QString &line) { return cable.command(line) == QLatin1String("ok"); }

    // A new battery value in the cable; from now on its text is a good one.
    bool setBattery(int centivolts)
    {
        batteryGood << batteryText(centivolts);
        return command(QStringLiteral("battery %1").arg(centivolts));
    }
    bool setFaultWord(quint16 word)
    {
        statusGood << QStringLiteral("%1").arg(word, 4, 16, QLatin1Char('0')).toUpper();
        return command(QStringLiteral("faults %1").arg(word, 4, 16, QLatin1Char('0')));
    }

    // Connected, the ETM answering and the battery shown.
    bool waitConnected()
    {
        return waitUntil([this] {
            return status() == serialText && etmText() == QLatin1String("ETM connected") &&
                   battery->text().startsWith(QLatin1String("Battery voltage: "));
        });
    }

    // Pulls the cable and waits until the program has given it up and its
    // port list has seen the link go: reported removed (the list noticed
    // first) or not found again (the hung-up port failed first and the
    // list's notice restarted discovery). A cable back before the list has
    // looked again is not noticed as gone and back.
    bool unplug()
    {
        QSignalSpy removed(MainWindowProbe::enumerator(*window), &PortEnumerator::deviceRemoved);
        return command(QStringLiteral("unplug")) && waitUntil([&] {
                   return !removed.isEmpty() &&
                          (status() == QLatin1String("device removed") || status() == notConnected);
               });
    }

    // The last requests the cable received, with its clock, for a failure
    // message: a probe answered too late for discovery's one tick shows here.
    QString lastRequests()
    {
        const QList<VirtualCable::Request> all = cable.requests();
        QStringList out;
        for (const auto &r : all.mid(qMax(0, all.size() - 6)))
            out << QStringLiteral("%1@%2ms").arg(r.code, 2, 16, QLatin1Char('0')).arg(r.ms);
        return QStringLiteral("the cable's last requests: ") + out.join(QLatin1Char(' '));
    }

    // Texts on screen that no good frame carried.
    QStringList wrongTexts() const
    {
        QStringList out;
        for (const QString &text : batteryShown)
            if (!batteryGood.contains(text))
                out << text;
        for (const QString &text : statusShown)
            if (!statusGood.contains(text))
                out << text;
        return out;
    }

    QLineEdit *battery = nullptr;
    QLabel *statusWord = nullptr;
    QSet<QString> batteryShown, batteryGood;
    QSet<QString> statusShown, statusGood;
    QTimer watch;
};

// With `faults` on the line for 30 status requests, then a new battery value
// and fault word: both must reach the screen, and nothing else may.
inline bool faultyLine(Bench &b, const QStringList &faults, int battery, quint16 faultWord,
                       QString *why)
{
    for (const QString &fault : faults) {
        if (!b.command(fault)) {
            *why = "refused: " + fault;
            return false;
        }
    }
    const int start = b.count(0x10);
    if (!waitUntil([&] { return b.count(0x10) >= start + 30; })) {
        *why = "the cycle stopped asking for the status";
        return false;
    }
    b.setBattery(battery);
    b.setFaultWord(faultWord);
    const QString wordText = QStringLiteral("%1").arg(faultWord, 4, 16, QLatin1Char('0')).toUpper();
    if (!waitUntil([&] {
            return b.battery->text() == batteryText(battery) && b.statusWord->text() == wordText;
        })) {
        *why = "new values not shown: " + b.battery->text() + " / " + b.statusWord->text();
        return false;
    }
    if (b.status() != serialText) {
        *why = "connection lost on a bad line: " + b.status();
        return false;
    }
    return b.command(QStringLiteral("fault off"));
}

// Pulls the cable, waits until the program has given it up, checks that
// the waiting program is idle, and plugs the cable in again.
inline bool cableCycle(Bench &b, Heartbeat &beat, QString *why)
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
        *why = QStringLiteral("busy while unplugged: %1 % CPU").arg(share * 100, 0, 'f', 0);
        return false;
    }
    if (!b.command(QStringLiteral("replug"))) {
        *why = "replug refused";
        return false;
    }
    if (!b.waitConnected()) {
        *why = "not reconnected: " + b.status() + "; " + b.lastRequests();
        return false;
    }
    return true;
}

inline bool etmCycle(Bench &b, QString *why)
{
    if (!b.command(QStringLiteral("etm unplug")) ||
        !waitUntil([&] { return b.etmText() == QLatin1String("ETM not connected"); })) {
        *why = "ETM unplug not shown: " + b.etmText();
        return false;
    }
    const int idents = b.count(0x11);
    if (!b.command(QStringLiteral("etm plug")) ||
        !waitUntil([&] { return b.etmText() == QLatin1String("ETM connected"); })) {
        *why = "ETM plug not shown: " + b.etmText();
        return false;
    }
    // A returning ETM is identified afresh.
    if (!waitUntil([&] { return b.count(0x11) > idents; })) {
        *why = "returning ETM not identified";
        return false;
    }
    if (b.status() != serialText) {
        *why = "cable lost with the ETM: " + b.status();
        return false;
    }
    return true;
}

// Hangs the line up while part of a reply waits in the receive buffer.
inline bool hangUpMidFrame(Bench &b, QString *why)
{
    // Slow bytes, so that the line spends most of its time inside a frame.
    if (!b.command(QStringLiteral("fault bytewise on 20")) ||
        !waitUntil([&] { return !MainWindowProbe::pendingRx(*b.window).isEmpty(); })) {
        *why = "no frame under way";
        return false;
    }
    const bool gone = b.unplug();
    b.command(QStringLiteral("fault off"));
    if (!gone) {
        *why = "not given up after the hang-up: " + b.status();
        return false;
    }
    // The torn frame must not swallow the answers on the new line.
    if (!b.command(QStringLiteral("replug")) || !b.waitConnected()) {
        *why = "not reconnected after a hang-up mid-frame: " + b.status() + "; " + b.lastRequests();
        return false;
    }
    return true;
}

// Unplugs and replugs the cable while the About box runs its own loop.
inline bool cycleUnderAboutBox(Bench &b, Heartbeat &beat, QString *why)
{
    bool dialogOpen = false;
    bool cycled = false;
    // Always closes the box, so a failure cannot hang the run.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        dialogOpen = box != nullptr;
        if (dialogOpen)
            cycled = cableCycle(b, beat, why);
        if (box)
            box->close();
    });
    QTest::mouseClick(b.widget<QPushButton>("pushButton"), Qt::LeftButton);
    if (!dialogOpen) {
        *why = "the About box did not open";
        return false;
    }
    return cycled;
}

// Makes an update file with the cable's own tool.
inline QString makeUpdateFile(Bench &b, int bodySize)
{
    QByteArray body(bodySize, '\0');
    for (int i = 0; i < bodySize; ++i)
        body[i] = char(i * 7 + 3);
    const QString payloadPath = b.cable.directory() + QStringLiteral("/soak.payload");
    const QString path = b.cable.directory() + QStringLiteral("/soak.etm");
    QFile f(payloadPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size())
        return {};
    f.close();
    QProcess tool;
    tool.start(VirtualCable::executablePath(),
               {QStringLiteral("--make-update"), payloadPath, QStringLiteral("--fw-version"),
                QStringLiteral("9.9"), QStringLiteral("--output"), path});
    if (!tool.waitForFinished(waitMs) || tool.exitCode() != 0)
        return {};
    return path;
}

// Starts a firmware update and hangs the line up in the middle of its blocks.
// The program must leave the update (by itself or by Exit), find the cable
// again and go back to its cycle.
inline bool hangUpMidUpdate(Bench &b, QString *why)
{
    const QString path = makeUpdateFile(b, 16 * 1024);
    if (path.isEmpty()) {
        *why = "no update file";
        return false;
    }
    auto *dialog = b.window->findChild<UpdateDialog *>();
    auto button = [dialog](const char *name) {
        return dialog->findChild<QPushButton *>(QLatin1String(name));
    };
    bool underWay = false;
    bool gone = false;
    bool told = false;
    QTimer::singleShot(0, dialog, [&] {
        chooseFile(*dialog, path);
        if (waitUntil([&] { return button("update_pushButton")->isEnabled(); })) {
            button("update_pushButton")->click();
            const int blocks = b.count(0x0F);
            underWay = waitUntil([&] { return b.count(0x0F) >= blocks + 8; });
        }
        if (underWay)
            gone = b.unplug();
        // The user is told that the update did not finish, and why.
        if (gone)
            told = waitUntil([&] {
                auto *box = b.window->findChild<QMessageBox *>(
                    QLatin1String(UpdateSession::interruptedBoxName));
                return box && box->isVisible() &&
                       box->text() ==
                           FirmwareTransfer::interruptionText(FirmwareTransfer::Stop::linkLost);
            });
        // The program may have closed the dialog itself on the port notice.
        if (dialog->isVisible())
            button("exit_pushButton")->click();
    });
    b.widget<QPushButton>("update_Button")->click();
    if (!underWay) {
        *why = "the update did not get under way: " + b.status();
        return false;
    }
    if (!gone) {
        *why = "not given up after the hang-up mid-update: " + b.status();
        return false;
    }
    if (!told) {
        *why = "the update's end after the hang-up was not told";
        return false;
    }
    if (!told) {
        *why = "the update's end after the hang-up was not told";
        return false;
    }
    if (!b.command(QStringLiteral("replug")) || !b.waitConnected()) {
        *why = "not reconnected after a hang-up mid-update: " + b.status();
        return false;
    }
    // Back in the cycle: the status is asked for again.
    const int status = b.count(0x10);
    if (!waitUntil([&] { return b.count(0x10) > status + 3; })) {
        *why = "the cycle did not resume after the update";
        return false;
    }
    return true;
}

} // namespace reliability
