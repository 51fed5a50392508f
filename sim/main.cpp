// valvora-cable: the virtual interface cable with an ETM behind it, served on
// a pseudo-terminal so that the program finds it like a real one.

#include "cablemodel.h"
#include "cableoptions.h"
#include "cableserver.h"
#include "controlinterpreter.h"
#include "firmwareupdate.h"
#include "linefaults.h"
#include "pseudoterminal.h"
#include "sdcard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace valvora::sim;

namespace
{

// Self-pipe: the signal handler writes to end 1, and the event loop watches end 0.
int signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Nothing else is safe in a signal handler; the event loop does the rest.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

bool installSignalHandlers()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by SIGINT or SIGTERM resume instead of failing.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

// Prints to stderr and exits with status 1; it never returns, so callers need no code after it.
[[noreturn]] void fail(const QString &message)
{
    fprintf(stderr, "valvora-cable: %s\n", qPrintable(message));
    exit(1);
}

int makeUpdate(const CableOptions &options)
{
    QFile in(options.payloadPath);
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(in.fileName(), in.errorString()));
    const QByteArray payload = in.readAll();
    // The program takes update files of at most 128 KiB, header included.
    constexpr int maxPayload = 131072 - UpdateHeader::size;
    if (payload.size() > maxPayload)
        fail(QStringLiteral("the payload has %1 bytes, an update file holds at most %2")
                 .arg(payload.size())
                 .arg(maxPayload));
    const QString &output = options.outputPath;
    // QSaveFile writes to a temporary file, and commit() replaces the output only when every step
    // succeeded, so a failure leaves any earlier file intact.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(makeUpdateFile(payload, options.updateMajor, options.updateMinor)) < 0 ||
        !out.commit())
        fail(QStringLiteral("%1: %2").arg(output, out.errorString()));
    printf("valvora-cable: wrote %s, version %d.%d, %d payload bytes\n", qPrintable(output),
           options.updateMajor, options.updateMinor, int(payload.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("valvora-cable"));

    CableOptions options = parseCableOptions(QCoreApplication::arguments());
    switch (options.action) {
    case CableOptions::Action::ShowText:
        fputs(qPrintable(options.text), stdout);
        return 0;
    case CableOptions::Action::Error:
        // fail() does not return, so this case cannot fall through into MakeUpdate.
        fail(options.text);
    case CableOptions::Action::MakeUpdate:
        return makeUpdate(options);
    case CableOptions::Action::Run:
        break;
    }

    CableConfig &config = options.config;
    // Created in every case but used only when no own card was given; it is removed with its
    // contents when main returns.
    QTemporaryDir temporaryCard(QDir::tempPath() + QStringLiteral("/valvora-sd-XXXXXX"));
    if (!options.ownSdCard) {
        if (!temporaryCard.isValid())
            fail(QStringLiteral("cannot create a temporary SD card folder"));
        config.sdDirectory = temporaryCard.path();
    }
    if (!QDir().mkpath(config.sdDirectory))
        fail(QStringLiteral("cannot create the SD card folder %1").arg(config.sdDirectory));
    SdCard card(config.sdDirectory);
    // Samples are written only into an empty card: always for the temporary card, and for an own
    // card only when samples were asked for.
    if ((!options.ownSdCard || options.samples) && card.count() == 0) {
        const auto samples = sampleImages(config.chip.size);
        for (const EtmImage &image : samples) {
            QString why;
            // An empty result is treated as failure, with `why` holding the reason.
            if (card.add(image, &why).isEmpty())
                fail(QStringLiteral("cannot write a sample image: %1").arg(why));
        }
    }

    LineShaper shaper(config.seed);
    shaper.settings() = options.line;

    if (!installSignalHandlers())
        fail(QStringLiteral("cannot install signal handlers"));
    // The byte written by the signal handler wakes this notifier and ends the event loop in the
    // main thread.
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    QSocketNotifier inputNotifier(STDIN_FILENO, QSocketNotifier::Read);
    // Active only with exitOnEof: end of input on stdin, or a read error other than EINTR or
    // EAGAIN, quits.
    inputNotifier.setEnabled(options.exitOnEof);
    QObject::connect(&inputNotifier, &QSocketNotifier::activated, &app, [&app] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            app.quit();
    });

    // A firmware received in an earlier run is the one the cable runs now.
    QFile kept(config.firmwarePath);
    // A version given on the command line takes precedence; a kept file that fails checkUpdateFile
    // leaves the configured version.
    if (!options.firmwareVersionGiven && kept.open(QIODevice::ReadOnly)) {
        if (const auto header = checkUpdateFile(kept.readAll()))
            config.firmwareVersion = header->version();
    }
    CableModel model(config);
    model.setReaskEvery(options.reaskEvery);
    model.setRejectHeaders(options.rejectHeader);
    CableServer server(model, shaper, options.linkPath);
    // Queued, so the quit is handled after the server's current call has returned.
    QObject::connect(&server, &CableServer::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QString error;
    RequestTrace trace;
    // Tracing is on only when this environment variable names a folder. The program name is left
    // out of the arguments recorded.
    const QString traceFolder = qEnvironmentVariable(RequestTrace::variable);
    if (!traceFolder.isEmpty()) {
        if (!trace.open(traceFolder, app.arguments().mid(1), &error))
            fail(error);
        server.setTrace(&trace);
    }
    if (!server.start(&error))
        fail(error);
    printf("valvora-cable: ready on %s\n", qPrintable(server.linkPath()));
    // Flushed at once so a reader on a pipe sees the ready line before the event loop starts.
    fflush(stdout);

    const int rc = app.exec();
    // Stopped explicitly after the loop ends, while the model, shaper and trace it uses still
    // exist.
    server.stop();
    return rc;
}
