// valvora-cable: the virtual interface cable with an ETM behind it, served on
// a pseudo-terminal so that the program finds it like a real one.

#include "cablemodel.h"
#include "cableserver.h"
#include "controlinterpreter.h"
#include "firmwareupdate.h"
#include "linefaults.h"
#include "pseudoterminal.h"
#include "sdcard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

[[noreturn]] void fail(const QString &message)
{
    fprintf(stderr, "valvora-cable: %s\n", qPrintable(message));
    exit(1);
}

QStringList chipNames()
{
    QStringList names;
    for (const FlashChip &chip : flashChips())
        names.append(QLatin1String(chip.name));
    return names;
}

qint64 secondsValue(const QCommandLineParser &parser, const QString &name)
{
    bool good = false;
    const double v = parser.value(name).toDouble(&good);
    if (!good || v <= 0 || v > 3600)
        fail(QStringLiteral("--%1 wants seconds, above 0 and up to 3600").arg(name));
    return qMax<qint64>(1, qint64(v * 1000));
}

// "X.Y" with both parts 0..255.
bool parseVersion(const QString &text, quint8 *major, quint8 *minor)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    bool good1 = false, good2 = false;
    if (parts.size() != 2)
        return false;
    const uint a = parts[0].toUInt(&good1);
    const uint b = parts[1].toUInt(&good2);
    if (!good1 || !good2 || a > 255 || b > 255)
        return false;
    *major = quint8(a);
    *minor = quint8(b);
    return true;
}

int makeUpdate(const QCommandLineParser &parser)
{
    quint8 major, minor;
    if (!parseVersion(parser.value(QStringLiteral("fw-version")), &major, &minor))
        fail(QStringLiteral("--make-update needs --fw-version X.Y (0..255 each)"));
    const QString output = parser.value(QStringLiteral("output"));
    if (output.isEmpty())
        fail(QStringLiteral("--make-update needs --output FILE"));
    QFile in(parser.value(QStringLiteral("make-update")));
    if (!in.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(in.fileName(), in.errorString()));
    const QByteArray payload = in.readAll();
    // The program takes update files of at most 128 KiB, header included.
    constexpr int maxPayload = 131072 - UpdateHeader::size;
    if (payload.size() > maxPayload)
        fail(QStringLiteral("the payload has %1 bytes, an update file holds at most %2")
                 .arg(payload.size())
                 .arg(maxPayload));
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(makeUpdateFile(payload, major, minor)) < 0 ||
        !out.commit())
        fail(QStringLiteral("%1: %2").arg(output, out.errorString()));
    printf("valvora-cable: wrote %s, version %d.%d, %d payload bytes\n", qPrintable(output), major,
           minor, int(payload.size()));
    return 0;
}

int intValue(const QCommandLineParser &parser, const QString &name, int min, int max)
{
    bool good = false;
    const int v = parser.value(name).toInt(&good);
    if (!good || v < min || v > max)
        fail(QStringLiteral("--%1 wants a number %2..%3").arg(name).arg(min).arg(max));
    return v;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("valvora-cable"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The virtual Valvora interface cable with an ETM behind it, on a pseudo-terminal.\n"
        "Prints \"valvora-cable: ready on <link>\" once it serves, and runs until SIGINT or\n"
        "SIGTERM, which remove the link as if the cable were pulled. The control socket\n"
        "<link>.ctl takes one text command per line; send \"help\" for the list."));
    parser.addHelpOption();
    QList<QCommandLineOption> options = {
        {QStringLiteral("link"),
         QStringLiteral("Path of the link to the serial device (default %1).")
             .arg(defaultLinkPath()),
         QStringLiteral("path"), defaultLinkPath()},
        {QStringLiteral("serial"), QStringLiteral("The cable's serial number, 16 hex digits."),
         QStringLiteral("hex"), QStringLiteral("0123456789abcdef")},
        {QStringLiteral("cable-type"), QStringLiteral("Cable reaching the ETM: none, etm6 or obd."),
         QStringLiteral("type"), QStringLiteral("etm6")},
        {QStringLiteral("battery"), QStringLiteral("Battery voltage in 1/100 V."),
         QStringLiteral("centivolts"), QStringLiteral("1260")},
        {QStringLiteral("faults"), QStringLiteral("The ETM's fault word, hexadecimal."),
         QStringLiteral("hex"), QStringLiteral("0000")},
        {QStringLiteral("no-etm"), QStringLiteral("Start with no ETM connected.")},
        {QStringLiteral("sd-state"), QStringLiteral("SD card state: ready, error or fault."),
         QStringLiteral("state"), QStringLiteral("ready")},
        {QStringLiteral("sd"),
         QStringLiteral("Folder of image files used as the SD card (default: a fresh temporary "
                        "folder with three sample images, removed on exit)."),
         QStringLiteral("dir")},
        {QStringLiteral("samples"),
         QStringLiteral(
             "Put the three sample images into the --sd folder when it holds no image.")},
        {QStringLiteral("read-time"), QStringLiteral("Seconds that reading the ETM's flash takes."),
         QStringLiteral("seconds"), QStringLiteral("8")},
        {QStringLiteral("write-time"),
         QStringLiteral("Seconds that writing an image into the ETM takes."),
         QStringLiteral("seconds"), QStringLiteral("12")},
        {QStringLiteral("chip"),
         QStringLiteral("The ETM's flash chip: %1.").arg(chipNames().join(QStringLiteral(", "))),
         QStringLiteral("name"), QLatin1String(flashChips().first().name)},
        {QStringLiteral("etm-serial"), QStringLiteral("The ETM's serial number, 12 hex digits."),
         QStringLiteral("hex"), QStringLiteral("140325004217")},
        {QStringLiteral("factor1"), QStringLiteral("First update size factor."),
         QStringLiteral("n"), QStringLiteral("256")},
        {QStringLiteral("factor2"),
         QStringLiteral("Second update size factor; an update file holds at most "
                        "factor1 * factor2 bytes after its header."),
         QStringLiteral("n"), QStringLiteral("512")},
        {QStringLiteral("fw-version"),
         QStringLiteral("Version of the cable's firmware at start (default 1.0); with "
                        "--make-update the version written into the update file."),
         QStringLiteral("major.minor")},
        {QStringLiteral("reask-every"),
         QStringLiteral("Ask again for every nth firmware block (0: never)."), QStringLiteral("n"),
         QStringLiteral("0")},
        {QStringLiteral("reject-header"), QStringLiteral("Reject every firmware update header.")},
        {QStringLiteral("make-update"),
         QStringLiteral("Tool mode: write a valid update file for PAYLOAD to --output and exit."),
         QStringLiteral("payload")},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("The update file that --make-update writes."),
         QStringLiteral("file")},
        {QStringLiteral("no-pacing"),
         QStringLiteral("Answer at once instead of at the line rate of 57600 baud.")},
        {QStringLiteral("noise"),
         QStringLiteral("Random bytes (never a lead byte) before each reply."),
         QStringLiteral("bytes"), QStringLiteral("0")},
        {QStringLiteral("corrupt"), QStringLiteral("Per cent of replies sent with a bad checksum."),
         QStringLiteral("percent"), QStringLiteral("0")},
        {QStringLiteral("drop"), QStringLiteral("Per cent of replies never sent."),
         QStringLiteral("percent"), QStringLiteral("0")},
        {QStringLiteral("delay"), QStringLiteral("Extra delay before each reply."),
         QStringLiteral("ms"), QStringLiteral("0")},
        {QStringLiteral("bytewise"), QStringLiteral("Deliver replies one byte per write.")},
        {QStringLiteral("byte-gap"), QStringLiteral("Pause between those writes."),
         QStringLiteral("ms"), QStringLiteral("2")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the random faults and noise."),
         QStringLiteral("number"), QStringLiteral("1")},
        {QStringLiteral("exit-on-eof"),
         QStringLiteral("Exit when standard input ends: run from a pipe of the program that "
                        "started it, the cable goes when that program goes, even killed.")},
        {QStringLiteral("throttle-fault"),
         QStringLiteral("A fault of the throttle module, in the words of the control socket's "
                        "throttle command, e.g. \"dead-spot tps1 30 33\"; may be repeated: ") +
             ThrottleFaults::usage() + QLatin1Char('.'),
         QStringLiteral("fault")},
    };
    for (QCommandLineOption option : options) {
        if (!option.defaultValues().isEmpty() && option.names().first() != QLatin1String("link"))
            option.setDescription(
                option.description() +
                QStringLiteral(" Default: %1.").arg(option.defaultValues().first()));
        parser.addOption(option);
    }
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument %1 (see --help)")
                 .arg(parser.positionalArguments().first()));

    if (parser.isSet(QStringLiteral("make-update")))
        return makeUpdate(parser);

    CableConfig config;
    config.serial = QByteArray::fromHex(parser.value(QStringLiteral("serial")).toLatin1());
    if (config.serial.size() != 8 || parser.value(QStringLiteral("serial")).size() != 16)
        fail(QStringLiteral("--serial wants 16 hex digits"));
    const QString cableType = parser.value(QStringLiteral("cable-type"));
    if (cableType == QLatin1String("none"))
        config.cableType = CableType::None;
    else if (cableType == QLatin1String("etm6"))
        config.cableType = CableType::Etm6;
    else if (cableType == QLatin1String("obd"))
        config.cableType = CableType::Obd;
    else
        fail(QStringLiteral("--cable-type wants none, etm6 or obd"));
    config.battery = quint16(intValue(parser, QStringLiteral("battery"), 0, 0xFFFF));
    bool good = false;
    const uint faults = parser.value(QStringLiteral("faults")).toUInt(&good, 16);
    if (!good || faults > 0xFFFF)
        fail(QStringLiteral("--faults wants a hex word"));
    config.faultWord = quint16(faults);
    config.etmPlugged = !parser.isSet(QStringLiteral("no-etm"));
    const QString sd = parser.value(QStringLiteral("sd-state"));
    if (sd == QLatin1String("ready"))
        config.sd = SdState::Ready;
    else if (sd == QLatin1String("error"))
        config.sd = SdState::Error;
    else if (sd == QLatin1String("fault"))
        config.sd = SdState::Fault;
    else
        fail(QStringLiteral("--sd-state wants ready, error or fault"));

    config.readTimeMs = secondsValue(parser, QStringLiteral("read-time"));
    config.writeTimeMs = secondsValue(parser, QStringLiteral("write-time"));
    const FlashChip *chip = findFlashChip(parser.value(QStringLiteral("chip")));
    if (!chip)
        fail(QStringLiteral("--chip wants one of %1").arg(chipNames().join(QStringLiteral(", "))));
    config.chip = *chip;
    config.etmSerial = QByteArray::fromHex(parser.value(QStringLiteral("etm-serial")).toLatin1());
    if (config.etmSerial.size() != 6 || parser.value(QStringLiteral("etm-serial")).size() != 12)
        fail(QStringLiteral("--etm-serial wants 12 hex digits"));
    config.updateFactor1 = quint16(intValue(parser, QStringLiteral("factor1"), 1, 0xFFFF));
    config.updateFactor2 = quint16(intValue(parser, QStringLiteral("factor2"), 1, 0xFFFF));
    if (parser.isSet(QStringLiteral("fw-version"))) {
        quint8 major, minor;
        if (!parseVersion(parser.value(QStringLiteral("fw-version")), &major, &minor))
            fail(QStringLiteral("--fw-version wants X.Y (0..255 each)"));
        config.firmwareVersion = QStringLiteral("%1.%2").arg(major).arg(minor);
    }
    config.seed = quint32(intValue(parser, QStringLiteral("seed"), 0, 0x7FFFFFFF));
    for (const QString &fault : parser.values(QStringLiteral("throttle-fault"))) {
        const QString why = config.throttleFaults.apply(
            fault.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts));
        if (!why.isEmpty())
            fail(QStringLiteral("--throttle-fault %1: %2").arg(fault, why));
    }

    QTemporaryDir temporaryCard(QDir::tempPath() + QStringLiteral("/valvora-sd-XXXXXX"));
    const bool ownCard = parser.isSet(QStringLiteral("sd"));
    config.sdDirectory = ownCard ? QFileInfo(parser.value(QStringLiteral("sd"))).absoluteFilePath()
                                 : temporaryCard.path();
    if (!ownCard && !temporaryCard.isValid())
        fail(QStringLiteral("cannot create a temporary SD card folder"));
    if (!QDir().mkpath(config.sdDirectory))
        fail(QStringLiteral("cannot create the SD card folder %1").arg(config.sdDirectory));
    SdCard card(config.sdDirectory);
    if ((!ownCard || parser.isSet(QStringLiteral("samples"))) && card.count() == 0) {
        const auto samples = sampleImages(config.chip.size);
        for (const EtmImage &image : samples) {
            QString why;
            if (card.add(image, &why).isEmpty())
                fail(QStringLiteral("cannot write a sample image: %1").arg(why));
        }
    }

    LineShaper shaper(quint32(intValue(parser, QStringLiteral("seed"), 0, 0x7FFFFFFF)));
    LineSettings &line = shaper.settings();
    line.pacing = !parser.isSet(QStringLiteral("no-pacing"));
    line.noiseBytes = intValue(parser, QStringLiteral("noise"), 0, 64);
    line.corruptPercent = intValue(parser, QStringLiteral("corrupt"), 0, 100);
    line.dropPercent = intValue(parser, QStringLiteral("drop"), 0, 100);
    line.delayMs = intValue(parser, QStringLiteral("delay"), 0, 60000);
    line.bytewise = parser.isSet(QStringLiteral("bytewise"));
    line.byteGapMs = intValue(parser, QStringLiteral("byte-gap"), 0, 1000);

    if (!installSignalHandlers())
        fail(QStringLiteral("cannot install signal handlers"));
    QSocketNotifier signalNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    QSocketNotifier inputNotifier(STDIN_FILENO, QSocketNotifier::Read);
    inputNotifier.setEnabled(parser.isSet(QStringLiteral("exit-on-eof")));
    QObject::connect(&inputNotifier, &QSocketNotifier::activated, &app, [&app] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN))
            app.quit();
    });

    const QString linkPath = QFileInfo(parser.value(QStringLiteral("link"))).absoluteFilePath();
    config.firmwarePath = linkPath + QStringLiteral(".firmware");
    // A firmware received in an earlier run is the one the cable runs now.
    QFile kept(config.firmwarePath);
    if (!parser.isSet(QStringLiteral("fw-version")) && kept.open(QIODevice::ReadOnly)) {
        if (const auto header = checkUpdateFile(kept.readAll()))
            config.firmwareVersion = header->version();
    }
    CableModel model(config);
    model.setReaskEvery(intValue(parser, QStringLiteral("reask-every"), 0, 100000));
    model.setRejectHeaders(parser.isSet(QStringLiteral("reject-header")));
    CableServer server(model, shaper, linkPath);
    QObject::connect(&server, &CableServer::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QString error;
    RequestTrace trace;
    const QString traceFolder = qEnvironmentVariable(RequestTrace::variable);
    if (!traceFolder.isEmpty()) {
        if (!trace.open(traceFolder, app.arguments().mid(1), &error))
            fail(error);
        server.setTrace(&trace);
    }
    if (!server.start(&error))
        fail(error);
    printf("valvora-cable: ready on %s\n", qPrintable(server.linkPath()));
    fflush(stdout);

    const int rc = app.exec();
    server.stop();
    return rc;
}
