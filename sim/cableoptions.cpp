/*
 * Turns the command line into CableOptions. parseCableOptions declares the options from
 * cableOptions(), appends each default to its help text, then handles parse errors, help and stray
 * arguments before reading values. With --make-update only the tool's own options are read;
 * otherwise readConfig and readLine fill the cable model's configuration and the line settings
 * through a Reader, which keeps only the first error so that a single message is returned. The
 * result's action tells the caller whether to report an error, show text, write an update file or
 * run the cable.
 */
#include "cableoptions.h"

#include "adapterbuffer.h"
#include "pseudoterminal.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace valvora::sim
{

namespace
{

QStringList chipNames()
{
    QStringList names;
    for (const FlashChip &chip : flashChips())
        names.append(QLatin1String(chip.name));
    return names;
}

// "X.Y" with both parts 0..255.
bool parseVersion(const QString &text, quint8 *major, quint8 *minor)
{
    // "1.10" gives major 1 and minor 10; "1.2.3" has three parts and "256.0" is out of range, so
    // both fail and the outputs are left untouched.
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

// Options with no value name are flags tested with isSet. Every option read by intValue or
// secondsValue has a default here, so its value is always present; fw-version and sd have none and
// are only read when set, except for the tool mode check.
QList<QCommandLineOption> cableOptions()
{
    return {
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
        {QStringLiteral("latency-timer"),
         QStringLiteral("A USB-serial adapter between the line and the program: its latency "
                        "timer. Replies are held until 62 bytes have gathered or this many ms "
                        "have passed since the first held byte (0: no adapter)."),
         QStringLiteral("ms"), QStringLiteral("0")},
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
}

// Reads the options' values. The first bad value's message stays in `error`,
// so the checks run in the order the cable always made them and the same
// value is reported.
class Reader
{
  public:
    // Holds a reference to the parser, so a Reader must not outlive it.
    explicit Reader(const QCommandLineParser &parser) : parser(parser) {}

    QString error;

    QString value(const QString &name) const { return parser.value(name); }
    QStringList values(const QString &name) const { return parser.values(name); }
    bool isSet(const QString &name) const { return parser.isSet(name); }

    // The parsed value is returned even when out of range; only error records the failure, and
    // parseCableOptions discards the whole result once error is set.
    int intValue(const QString &name, int min, int max)
    {
        bool good = false;
        const int v = parser.value(name).toInt(&good);
        if (!good || v < min || v > max)
            fail(QStringLiteral("--%1 wants a number %2..%3").arg(name).arg(min).arg(max));
        return v;
    }

    // Fractions are allowed: 1.5 gives 1500 ms, and 0.0004 truncates to 0 ms and is raised to 1
    // ms.
    qint64 secondsValue(const QString &name)
    {
        bool good = false;
        const double v = parser.value(name).toDouble(&good);
        if (!good || v <= 0 || v > 3600)
            fail(QStringLiteral("--%1 wants seconds, above 0 and up to 3600").arg(name));
        return qMax<qint64>(1, qint64(v * 1000));
    }

    void fail(const QString &message)
    {
        // Only the first failure is kept, so the order of the calls decides which message is
        // shown.
        if (error.isEmpty())
            error = message;
    }

  private:
    const QCommandLineParser &parser;
};

// Builds a result that carries only the action and the message.
CableOptions error(const QString &text)
{
    CableOptions o;
    o.action = CableOptions::Action::Error;
    o.text = text;
    return o;
}

CableOptions makeUpdateOptions(const Reader &r)
{
    CableOptions o;
    o.action = CableOptions::Action::MakeUpdate;
    // When --fw-version is absent its value is empty, which splits into one part and fails here.
    if (!parseVersion(r.value(QStringLiteral("fw-version")), &o.updateMajor, &o.updateMinor))
        return error(QStringLiteral("--make-update needs --fw-version X.Y (0..255 each)"));
    o.outputPath = r.value(QStringLiteral("output"));
    if (o.outputPath.isEmpty())
        return error(QStringLiteral("--make-update needs --output FILE"));
    // The payload path is taken as given; the caller checks and reads it.
    o.payloadPath = r.value(QStringLiteral("make-update"));
    return o;
}

// The checks run in a fixed order, serial first and throttle faults last, which decides the
// message reported when several values are bad.
void readConfig(Reader &r, CableConfig &config)
{
    // fromHex skips characters that are not hex digits, so both the byte count and the text length
    // must match: "0123456789abcdef" gives 8 bytes from 16 characters.
    config.serial = QByteArray::fromHex(r.value(QStringLiteral("serial")).toLatin1());
    if (config.serial.size() != 8 || r.value(QStringLiteral("serial")).size() != 16)
        r.fail(QStringLiteral("--serial wants 16 hex digits"));
    const QString cableType = r.value(QStringLiteral("cable-type"));
    if (cableType == QLatin1String("none"))
        config.cableType = CableType::None;
    else if (cableType == QLatin1String("etm6"))
        config.cableType = CableType::Etm6;
    else if (cableType == QLatin1String("obd"))
        config.cableType = CableType::Obd;
    else
        r.fail(QStringLiteral("--cable-type wants none, etm6 or obd"));
    // Centivolts, any 16-bit value.
    config.battery = quint16(r.intValue(QStringLiteral("battery"), 0, 0xFFFF));
    bool good = false;
    // Base 16 without a prefix: "00ff" gives 255.
    const uint faults = r.value(QStringLiteral("faults")).toUInt(&good, 16);
    if (!good || faults > 0xFFFF)
        r.fail(QStringLiteral("--faults wants a hex word"));
    config.faultWord = quint16(faults);
    // The ETM starts plugged unless the flag is given.
    config.etmPlugged = !r.isSet(QStringLiteral("no-etm"));
    const QString sd = r.value(QStringLiteral("sd-state"));
    if (sd == QLatin1String("ready"))
        config.sd = SdState::Ready;
    else if (sd == QLatin1String("error"))
        config.sd = SdState::Error;
    else if (sd == QLatin1String("fault"))
        config.sd = SdState::Fault;
    else
        r.fail(QStringLiteral("--sd-state wants ready, error or fault"));

    config.readTimeMs = r.secondsValue(QStringLiteral("read-time"));
    config.writeTimeMs = r.secondsValue(QStringLiteral("write-time"));
    // A bad name leaves the default chip in config; only the error reports it.
    const FlashChip *chip = findFlashChip(r.value(QStringLiteral("chip")));
    if (chip)
        config.chip = *chip;
    else
        r.fail(
            QStringLiteral("--chip wants one of %1").arg(chipNames().join(QStringLiteral(", "))));
    config.etmSerial = QByteArray::fromHex(r.value(QStringLiteral("etm-serial")).toLatin1());
    if (config.etmSerial.size() != 6 || r.value(QStringLiteral("etm-serial")).size() != 12)
        r.fail(QStringLiteral("--etm-serial wants 12 hex digits"));
    config.updateFactor1 = quint16(r.intValue(QStringLiteral("factor1"), 1, 0xFFFF));
    config.updateFactor2 = quint16(r.intValue(QStringLiteral("factor2"), 1, 0xFFFF));
    if (r.isSet(QStringLiteral("fw-version"))) {
        quint8 major, minor;
        if (parseVersion(r.value(QStringLiteral("fw-version")), &major, &minor))
            config.firmwareVersion = QStringLiteral("%1.%2").arg(major).arg(minor);
        else
            r.fail(QStringLiteral("--fw-version wants X.Y (0..255 each)"));
    }
    // Capped at 0x7FFFFFFF because intValue reads an int.
    config.seed = quint32(r.intValue(QStringLiteral("seed"), 0, 0x7FFFFFFF));
    for (const QString &fault : r.values(QStringLiteral("throttle-fault"))) {
        // Runs of spaces are collapsed, so "dead-spot  tps1 30 33" becomes four words; apply
        // returns an empty text on success and the reason otherwise.
        const QString why = config.throttleFaults.apply(
            fault.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts));
        if (!why.isEmpty())
            r.fail(QStringLiteral("--throttle-fault %1: %2").arg(fault, why));
    }
}

// Each range here bounds the line's simulated faults; the latency timer is limited to what the
// adapter chips allow, 0..255 ms.
void readLine(Reader &r, LineSettings &line)
{
    line.pacing = !r.isSet(QStringLiteral("no-pacing"));
    line.noiseBytes = r.intValue(QStringLiteral("noise"), 0, 64);
    line.corruptPercent = r.intValue(QStringLiteral("corrupt"), 0, 100);
    line.dropPercent = r.intValue(QStringLiteral("drop"), 0, 100);
    line.delayMs = r.intValue(QStringLiteral("delay"), 0, 60000);
    line.bytewise = r.isSet(QStringLiteral("bytewise"));
    line.byteGapMs = r.intValue(QStringLiteral("byte-gap"), 0, 1000);
    line.latencyTimerMs = r.intValue(QStringLiteral("latency-timer"), 0, AdapterBuffer::maxTimerMs);
}

} // namespace

CableOptions parseCableOptions(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The virtual Valvora interface cable with an ETM behind it, on a pseudo-terminal.\n"
        "Prints \"valvora-cable: ready on <link>\" once it serves, and runs until SIGINT or\n"
        "SIGTERM, which remove the link as if the cable were pulled. The control socket\n"
        "<link>.ctl takes one text command per line; send \"help\" for the list."));
    parser.addHelpOption();
    // The option is copied by value so its description can be extended before it is added.
    for (QCommandLineOption option : cableOptions()) {
        // The link's default depends on the environment and is in its text already.
        if (!option.defaultValues().isEmpty() && option.names().first() != QLatin1String("link"))
            option.setDescription(
                option.description() +
                QStringLiteral(" Default: %1.").arg(option.defaultValues().first()));
        parser.addOption(option);
    }

    // Unknown options and missing values end here with the parser's own message.
    if (!parser.parse(arguments))
        return error(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        CableOptions o;
        o.action = CableOptions::Action::ShowText;
        o.text = parser.helpText();
        return o;
    }
    // The cable takes no positional arguments; only the first stray one is named.
    if (!parser.positionalArguments().isEmpty())
        return error(QStringLiteral("unexpected argument %1 (see --help)")
                         .arg(parser.positionalArguments().first()));

    Reader r(parser);
    // Tool mode skips every other check, so bad values of cable options do not stop it.
    if (parser.isSet(QStringLiteral("make-update")))
        return makeUpdateOptions(r);

    CableOptions o;
    readConfig(r, o.config);
    readLine(r, o.line);
    // Read last, so its error comes after those of the configuration and line.
    o.reaskEvery = r.intValue(QStringLiteral("reask-every"), 0, 100000);
    if (!r.error.isEmpty())
        return error(r.error);

    o.ownSdCard = parser.isSet(QStringLiteral("sd"));
    // The folder is made absolute; without --sd the directory stays empty and ownSdCard false,
    // which leaves the card's folder to the caller.
    if (o.ownSdCard)
        o.config.sdDirectory = QFileInfo(parser.value(QStringLiteral("sd"))).absoluteFilePath();
    o.samples = parser.isSet(QStringLiteral("samples"));
    o.exitOnEof = parser.isSet(QStringLiteral("exit-on-eof"));
    o.rejectHeader = parser.isSet(QStringLiteral("reject-header"));
    o.firmwareVersionGiven = parser.isSet(QStringLiteral("fw-version"));
    o.linkPath = QFileInfo(parser.value(QStringLiteral("link"))).absoluteFilePath();
    // The kept firmware sits next to the link, under the link's absolute path with ".firmware"
    // appended.
    o.config.firmwarePath = o.linkPath + QStringLiteral(".firmware");
    return o;
}

} // namespace valvora::sim
