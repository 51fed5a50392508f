/*
 * Sets up the process at startup: it names the application before settings are read, and on Unix
 * it turns termination signals into work on the event loop. The signal handler only writes one
 * byte into a socket pair. A QSocketNotifier on the other end reads that byte back inside the
 * event loop and then calls the handler it was given. Where there are no such signals, the three
 * signal functions do nothing.
 */
#include "startup.h"

#include <QApplication>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace valvora
{

const QString applicationId = QStringLiteral("org.valvora.Valvora");

void identifyApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Valvora"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("valvora.org"));
    QCoreApplication::setApplicationName(QStringLiteral("valvora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VALVORA_VERSION));
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(applicationId);
}

#ifdef Q_OS_UNIX
namespace
{
int signalPair[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    // Only a write is safe here; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(signalPair[1], &byte, 1);
}
} // namespace

void onTerminationSignals(const std::function<void()> &handler)
{
    // Set once per process: a second call, or a failed socketpair, returns before any handler is
    // installed, so the first handler stays.
    if (signalPair[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPair) != 0)
        return;
    auto *notifier =
        new QSocketNotifier(signalPair[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(signalPair[0], &byte, 1);
        handler();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        sigaction(sig, &action, nullptr);
}

void closeWindowsOnTerminationSignals()
{
    onTerminationSignals([] { QApplication::closeAllWindows(); });
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
#else
void onTerminationSignals(const std::function<void()> &) {}
void closeWindowsOnTerminationSignals() {}
void ignoreFileSizeSignal() {}
#endif

} // namespace valvora
