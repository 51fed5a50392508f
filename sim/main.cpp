// valvora-cable: the virtual interface cable with an ETM behind it, served on
// a pseudo-terminal so that the program finds it like a real one.

#include "cablemodel.h"
#include "cableserver.h"
#include "controlinterpreter.h"
#include "linefaults.h"
#include "pseudoterminal.h"
#include "sdcard.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

using namespace valvora::sim;

namespace {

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
    const QList<QCommandLineOption> options = {
        {QStringLiteral("link"),
         QStringLiteral("Path of the link to the serial device (default %1).").arg(defaultLinkPath()),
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
         QStringLiteral("Put the three sample images into the --sd folder when it holds no image.")},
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
        {QStringLiteral("no-pacing"),
         QStringLiteral("Answer at once instead of at the line rate of 57600 baud.")},
        {QStringLiteral("noise"), QStringLiteral("Random bytes (never a lead byte) before each reply."),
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
    };
    parser.addOptions(options);
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument %1 (see --help)").arg(parser.positionalArguments().first()));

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
    config.seed = quint32(intValue(parser, QStringLiteral("seed"), 0, 0x7FFFFFFF));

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

    CableModel model(config);
    CableServer server(model, shaper,
                       QFileInfo(parser.value(QStringLiteral("link"))).absoluteFilePath());
    QObject::connect(&server, &CableServer::quitRequested, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QString error;
    if (!server.start(&error))
        fail(error);
    printf("valvora-cable: ready on %s\n", qPrintable(server.linkPath()));
    fflush(stdout);

    const int rc = app.exec();
    server.stop();
    return rc;
}
