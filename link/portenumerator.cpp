/*
 * Builds the list of serial-port device paths and reports ports that appear or disappear. ports()
 * takes its list from the first source that is set: paths given to setListedPorts, then the
 * VALVORA_PORTS variable, and otherwise the system's ports sorted by naturalLess. The first two
 * sources keep only entries that exist, in the order given. setUpNotifications stores a first list
 * in known_ and starts a one-second timer whose rescan diffs a fresh list against it. Where udev
 * is built in, events on its monitor socket run the same rescan at once. No signal is emitted
 * before setUpNotifications has been called.
 */
#include "portenumerator.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>

#ifdef VALVORA_HAVE_UDEV
#include <libudev.h>
#endif

namespace valvora
{

using namespace std::chrono_literals;

namespace
{
constexpr auto rescanInterval = 1000ms;
constexpr char portsVariable[] = "VALVORA_PORTS";
constexpr QChar portsSeparator = QLatin1Char(':');

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int digitRunEnd(const QString &s, int from)
{
    while (from < s.size() && isAsciiDigit(s.at(from)))
        ++from;
    return from;
}

// Compares two runs of digits by value, without converting (runs may be long).
int compareDigitRuns(QStringView a, QStringView b)
{
    // Strips leading zeros but always keeps at least one digit, so "007" becomes "7" and "000"
    // becomes "0".
    auto significant = [](QStringView run) {
        int zeros = 0;
        while (zeros < run.size() - 1 && run.at(zeros) == QLatin1Char('0'))
            ++zeros;
        return run.mid(zeros);
    };
    const QStringView sa = significant(a);
    const QStringView sb = significant(b);
    // With no leading zeros, the longer run is the larger number: "10" against "9" has lengths 2
    // and 1 and gives 1. Runs of equal length then compare character by character, which matches
    // numeric order for ASCII digits.
    if (sa.size() != sb.size())
        return sa.size() < sb.size() ? -1 : 1;
    return sa.compare(sb);
}

QString candidatePath(const QSerialPortInfo &info)
{
#ifdef Q_OS_WIN
    // Prefixes the name with the Windows device namespace, so COM3 becomes \\.\COM3; names from
    // COM10 up open only in that form.
    return QStringLiteral("\\\\.\\") + info.portName();
#else
    return info.systemLocation();
#endif
}

QStringList systemPorts()
{
    QStringList paths;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        paths.append(candidatePath(info));
    // Several entries may map to one path, and the list must name each path once.
    paths.removeDuplicates();
    std::sort(paths.begin(), paths.end(), naturalLess);
    return paths;
}

bool isPresent(const QString &path)
{
#ifdef Q_OS_WIN
    // Windows device paths are not files; present means listed by the system.
    return systemPorts().contains(path, Qt::CaseInsensitive);
#else
    return QFileInfo::exists(path);
#endif
}

// Set once by main, before any window exists; read on the GUI thread only.
QStringList &commandLinePorts()
{
    static QStringList paths;
    return paths;
}

// Drops empty entries, such as those that "a::b" or a trailing colon produce, as well as repeats
// and absent paths; the first occurrence keeps its place. "/x::/x:/y" gives ["/x", "/y"] when both
// exist.
QStringList listedPorts(const QStringList &entries)
{
    QStringList paths;
    for (const QString &path : entries) {
        if (!path.isEmpty() && !paths.contains(path) && isPresent(path))
            paths.append(path);
    }
    return paths;
}
} // namespace

bool naturalLess(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    // Example: "ttyS2" against "ttyS10" matches on "ttyS", then compares the runs "2" and "10" by
    // value and returns true.
    while (i < a.size() && j < b.size()) {
        if (isAsciiDigit(a.at(i)) && isAsciiDigit(b.at(j))) {
            const int endA = digitRunEnd(a, i);
            const int endB = digitRunEnd(b, j);
            const int order =
                compareDigitRuns(QStringView(a).mid(i, endA - i), QStringView(b).mid(j, endB - j));
            if (order != 0)
                return order < 0;
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j);
        ++i;
        ++j;
    }
    // When one name runs out first, it is a prefix of the other by this rule and sorts first, so
    // "tty" comes before "ttyS0".
    const bool aDone = i == a.size();
    const bool bDone = j == b.size();
    if (aDone != bDone)
        return aDone;
    // Reached only for names equal by value, such as "ttyS02" and "ttyS2"; plain ordering puts
    // "ttyS02" first because '0' < '2'.
    return a < b;
}

PortListDiff diffPorts(const QStringList &before, const QStringList &after)
{
    PortListDiff diff;
    for (const QString &path : after) {
        if (!before.contains(path))
            diff.added.append(path);
    }
    for (const QString &path : before) {
        if (!after.contains(path))
            diff.removed.append(path);
    }
    return diff;
}

PortEnumerator::PortEnumerator(QObject *parent) : QObject(parent) {}

PortEnumerator::~PortEnumerator()
{
#ifdef VALVORA_HAVE_UDEV
    // The notifier goes first, because it watches the socket that the monitor owns.
    delete monitorNotifier_;
    if (monitor_)
        udev_monitor_unref(monitor_);
    if (udev_)
        udev_unref(udev_);
#endif
}

void PortEnumerator::setListedPorts(const QStringList &paths)
{
    commandLinePorts() = paths;
}

QStringList PortEnumerator::ports() const
{
    if (!commandLinePorts().isEmpty())
        return listedPorts(commandLinePorts());
    if (qEnvironmentVariableIsSet(portsVariable))
        return listedPorts(qEnvironmentVariable(portsVariable).split(portsSeparator));
    return systemPorts();
}

void PortEnumerator::setUpNotifications()
{
    // A second call would start a second timer and monitor, so it does nothing.
    if (rescanTimer_)
        return;
    // Taking the list before the timer starts means the first rescan reports only changes since
    // setup, not every port already present.
    known_ = ports();
    // The rescan is what notices ports where no udev events arrive (containers,
    // listed paths); once a second is cheap and prompt enough for a cable.
    rescanTimer_ = new QTimer(this);
    rescanTimer_->setTimerType(Qt::CoarseTimer);
    rescanTimer_->setInterval(rescanInterval);
    connect(rescanTimer_, &QTimer::timeout, this, &PortEnumerator::rescan);
    rescanTimer_->start();
    setUpUdevMonitor();
}

void PortEnumerator::rescan()
{
    QStringList now = ports();
    const PortListDiff diff = diffPorts(known_, now);
    // known_ is updated before any signal goes out, and removals are emitted before discoveries.
    known_ = std::move(now);
    for (const QString &path : diff.removed)
        emit deviceRemoved(path);
    for (const QString &path : diff.added)
        emit deviceDiscovered(path);
}

void PortEnumerator::setUpUdevMonitor()
{
#ifdef VALVORA_HAVE_UDEV
    udev_ = udev_new();
    if (!udev_)
        return;
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    // Any failed step leaves the timer as the only source of notices; udev_ stays set and is
    // released in the destructor.
    if (!monitor_ ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        if (monitor_)
            udev_monitor_unref(monitor_);
        monitor_ = nullptr;
        return;
    }
    // The notifier has no parent, so the destructor deletes it explicitly.
    monitorNotifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
    connect(monitorNotifier_, &QSocketNotifier::activated, this, [this] {
        drainUdevMonitor();
        // The event only says that something changed; the list says what.
        rescan();
    });
#endif
}

void PortEnumerator::drainUdevMonitor()
{
#ifdef VALVORA_HAVE_UDEV
    // Reads until the monitor returns no device, so events already queued do not wake the notifier
    // again; each device is released unread.
    while (udev_device *device = udev_monitor_receive_device(monitor_))
        udev_device_unref(device);
#endif
}

} // namespace valvora
