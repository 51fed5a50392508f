#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

struct udev;
struct udev_monitor;

namespace valvora
{

// "ttyS2" before "ttyS10": runs of ASCII digits compare by value, everything
// else character by character. Names equal by that rule (ttyS02, ttyS2) fall
// back to plain ordering, so this is a strict weak ordering.
bool naturalLess(const QString &a, const QString &b);

struct PortListDiff {
    QStringList added;   // in `after`, not in `before`, in the order of `after`
    QStringList removed; // in `before`, not in `after`, in the order of `before`
    bool isEmpty() const { return added.isEmpty() && removed.isEmpty(); }
};

PortListDiff diffPorts(const QStringList &before, const QStringList &after);

// The serial ports present on this machine, as the device paths the program
// opens them by, and notices when one appears or disappears.
//
// When ports are listed (setListedPorts, the command line) or the environment
// variable VALVORA_PORTS is set (a colon-separated list), that list replaces
// the system's list (virtual cables, pty links, tests): the listed paths that
// exist, in the order given. Otherwise the system's ports
// by their device path (/dev/ttyUSB0), in natural order.
//
// Notices come from a periodic rescan, about once a second, compared with the
// previous list; where udev runs its monitor triggers the rescan at once.
class PortEnumerator : public QObject
{
    Q_OBJECT

  public:
    explicit PortEnumerator(QObject *parent = nullptr);
    ~PortEnumerator() override;

    void setUpNotifications();
    QStringList ports() const;

    // Paths named on the command line: for every enumerator of the process
    // they replace the system's list exactly as VALVORA_PORTS does, and take
    // precedence over it. An empty list lifts the restriction.
    static void setListedPorts(const QStringList &paths);

  signals:
    void deviceDiscovered(const QString &path);
    void deviceRemoved(const QString &path);

  private:
    void rescan();
    void setUpUdevMonitor();
    void drainUdevMonitor();

    QStringList known_;
    QTimer *rescanTimer_ = nullptr;
    ::udev *udev_ = nullptr;
    ::udev_monitor *monitor_ = nullptr;
    QSocketNotifier *monitorNotifier_ = nullptr;
};

} // namespace valvora
