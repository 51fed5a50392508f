/*
 * Checks parseCableOptions(), which turns a command line into CableOptions: an action, the cable's
 * config, the line settings and a message text. Good rows pair the arguments with a Change applied
 * to default options, and good() compares the parse result with that field by field and wants an
 * empty text. Bad rows must give Action::Error with an exact message. Help rows must give
 * Action::ShowText with text that contains each listed fragment. The program name is put in front
 * of every argument list, as it would be in argv.
 */
#include "cableoptions.h"
#include "pseudoterminal.h"

#include <QDir>
#include <QtTest>

#include <functional>

using namespace valvora::sim;

using Action = CableOptions::Action;
using Change = std::function<void(CableOptions &)>;
// Lets std::function values travel through a QTest data column, since QFETCH needs the type
// registered as a metatype.
Q_DECLARE_METATYPE(Change)

namespace
{

// Adds the program name in front, as in argv, so the rows list only the options themselves.
CableOptions parse(const QStringList &arguments)
{
    return parseCableOptions(QStringList{QStringLiteral("valvora-cable")} + arguments);
}

} // namespace

class TestSimOptions : public QObject
{
    Q_OBJECT

  private slots:
    // Good option sets: what main() gets, as the change from the documented
    // defaults (the struct's own defaults are those).
    void good_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Change>("change");

        // Relative paths are resolved against the current directory, so the expected absolute
        // paths are built from it here.
        const QString cwd = QDir::currentPath();
        QTest::newRow("no options: the documented defaults")
            << QStringList{} << Change([](auto &) {});
        // Each number is at its upper limit: battery 65535, read-time 3600 s, reask 100000, noise
        // 64, corrupt and drop 100, delay 60000, byte-gap 1000, latency timer 255 and seed 2^31 −
        // 1.
        QTest::newRow("every value at a limit, relative paths made absolute")
            << QStringLiteral(
                   "--link run/cable1 --serial FEDCBA9876543210 --cable-type obd --battery 65535 "
                   "--faults ffff --no-etm --sd-state fault --sd card --samples --read-time 3600 "
                   "--write-time 0.25 --chip amd-am29f200bb --etm-serial aabbccddeeff --factor1 1 "
                   "--factor2 65535 --fw-version 255.0 --seed 2147483647 --reask-every 100000 "
                   "--reject-header --exit-on-eof --no-pacing --noise 64 --corrupt 100 --drop 100 "
                   "--delay 60000 --bytewise --byte-gap 1000 --latency-timer 255")
                   .split(' ')
            << Change([cwd](CableOptions &o) {
                   // The firmware path is the link path with ".firmware" appended.
                   o.linkPath = cwd + "/run/cable1";
                   o.config.firmwarePath = cwd + "/run/cable1.firmware";
                   o.config.serial = QByteArray::fromHex("fedcba9876543210");
                   o.config.cableType = CableType::Obd;
                   o.config.battery = 65535;
                   o.config.faultWord = 0xFFFF;
                   o.config.etmPlugged = false;
                   o.config.sd = SdState::Fault;
                   // --sd sets both ownSdCard and the card folder, which is made absolute.
                   o.ownSdCard = true;
                   o.config.sdDirectory = cwd + "/card";
                   o.samples = true;
                   // Times are given in seconds and kept in ms: 3600 s becomes 3600000 and 0.25 s
                   // becomes 250.
                   o.config.readTimeMs = 3600000;
                   o.config.writeTimeMs = 250;
                   o.config.chip = *findFlashChip("amd-am29f200bb");
                   o.config.etmSerial = QByteArray::fromHex("aabbccddeeff");
                   o.config.updateFactor1 = 1;
                   o.config.updateFactor2 = 65535;
                   o.config.firmwareVersion = "255.0";
                   // --fw-version also records that a version was given, apart from its value.
                   o.firmwareVersionGiven = true;
                   o.config.seed = 2147483647;
                   o.reaskEvery = 100000;
                   o.rejectHeader = true;
                   o.exitOnEof = true;
                   o.line.pacing = false;
                   o.line.noiseBytes = 64;
                   o.line.corruptPercent = 100;
                   o.line.dropPercent = 100;
                   o.line.delayMs = 60000;
                   o.line.bytewise = true;
                   o.line.byteGapMs = 1000;
                   o.line.latencyTimerMs = 255;
               });
        // Lower limits, each written as --opt=value; an absolute link path is kept as given.
        QTest::newRow("lower limits, --opt=value form")
            << QStringList{"--link=/tmp/x/cable", "--cable-type=none", "--battery=0",
                           "--sd-state=error",    "--fw-version=0.0",  "--seed=0",
                           "--byte-gap=0"}
            << Change([](CableOptions &o) {
                   o.linkPath = "/tmp/x/cable";
                   o.config.firmwarePath = "/tmp/x/cable.firmware";
                   o.config.cableType = CableType::None;
                   o.config.battery = 0;
                   o.config.sd = SdState::Error;
                   o.config.firmwareVersion = "0.0";
                   o.firmwareVersionGiven = true;
                   o.config.seed = 0;
                   o.line.byteGapMs = 0;
               });
        QTest::newRow("a tiny time is still 1 ms")
            << QStringList{"--read-time", "0.0001"}
            << Change([](CableOptions &o) { o.config.readTimeMs = 1; });
        // Extra spaces around and between the words are dropped before the fault is applied. Two
        // --throttle-fault options combine, so the dead spot and the open motor are both set.
        QTest::newRow("throttle faults add up, spaces tidied")
            << QStringList{"--throttle-fault", " dead-spot  tps1 30 33 ", "--throttle-fault",
                           "motor open"}
            << Change([](CableOptions &o) {
                   o.config.throttleFaults.deadSpotSensor = ThrottleFaults::Sensor::Tps1;
                   o.config.throttleFaults.deadSpotFrom = 30;
                   o.config.throttleFaults.deadSpotTo = 33;
                   o.config.throttleFaults.motorOpen = true;
               });
        // With --make-update only the update options are checked, so "--battery lots" passes. 3.14
        // splits at the dot into major 3 and minor 14.
        QTest::newRow("--make-update, other options unchecked")
            << QStringList{"--make-update", "in.bin", "-o",        "out.upd",
                           "--fw-version",  "3.14",   "--battery", "lots"}
            << Change([](CableOptions &o) {
                   o.action = Action::MakeUpdate;
                   o.payloadPath = "in.bin";
                   o.outputPath = "out.upd";
                   o.updateMajor = 3;
                   o.updateMinor = 14;
               });
    }

    void good()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Change, change);

        // The expectation starts from a default CableOptions with the default link path made
        // absolute, and the row's change is applied on top.
        CableOptions want;
        want.linkPath = QFileInfo(defaultLinkPath()).absoluteFilePath();
        want.config.firmwarePath = want.linkPath + ".firmware";
        change(want);
        // For --make-update the parser leaves both paths empty, so the expectation clears them
        // after the change.
        if (want.action == Action::MakeUpdate) {
            want.linkPath.clear();
            want.config.firmwarePath.clear();
        }

        const CableOptions got = parse(arguments);
        // A successful parse leaves text empty; text carries only help or error messages.
        QCOMPARE(got.text, QString());
        QCOMPARE(got.action, want.action);
        QCOMPARE(got.linkPath, want.linkPath);
        QCOMPARE(got.ownSdCard, want.ownSdCard);
        QCOMPARE(got.samples, want.samples);
        QCOMPARE(got.exitOnEof, want.exitOnEof);
        QCOMPARE(got.reaskEvery, want.reaskEvery);
        QCOMPARE(got.rejectHeader, want.rejectHeader);
        QCOMPARE(got.firmwareVersionGiven, want.firmwareVersionGiven);
        QCOMPARE(got.payloadPath, want.payloadPath);
        QCOMPARE(got.outputPath, want.outputPath);
        QCOMPARE(got.updateMajor, want.updateMajor);
        QCOMPARE(got.updateMinor, want.updateMinor);

        // Compared field by field: serials as hex so a mismatch prints readably, the chip by its
        // name, and the throttle faults through describe().
        const CableConfig &c = got.config, &w = want.config;
        QCOMPARE(c.serial.toHex(), w.serial.toHex());
        QCOMPARE(c.cableType, w.cableType);
        QCOMPARE(c.battery, w.battery);
        QCOMPARE(c.faultWord, w.faultWord);
        QCOMPARE(c.etmPlugged, w.etmPlugged);
        QCOMPARE(c.sd, w.sd);
        QCOMPARE(c.sdDirectory, w.sdDirectory);
        QCOMPARE(c.readTimeMs, w.readTimeMs);
        QCOMPARE(c.writeTimeMs, w.writeTimeMs);
        QCOMPARE(QString(c.chip.name), QString(w.chip.name));
        QCOMPARE(c.etmSerial.toHex(), w.etmSerial.toHex());
        QCOMPARE(c.seed, w.seed);
        QCOMPARE(c.updateFactor1, w.updateFactor1);
        QCOMPARE(c.updateFactor2, w.updateFactor2);
        QCOMPARE(c.firmwareVersion, w.firmwareVersion);
        QCOMPARE(c.firmwarePath, w.firmwarePath);
        QCOMPARE(c.throttleFaults.describe(), w.throttleFaults.describe());

        const LineSettings &l = got.line, &wl = want.line;
        QCOMPARE(l.pacing, wl.pacing);
        QCOMPARE(l.noiseBytes, wl.noiseBytes);
        QCOMPARE(l.corruptPercent, wl.corruptPercent);
        QCOMPARE(l.dropPercent, wl.dropPercent);
        QCOMPARE(l.delayMs, wl.delayMs);
        QCOMPARE(l.bytewise, wl.bytewise);
        QCOMPARE(l.byteGapMs, wl.byteGapMs);
        QCOMPARE(l.latencyTimerMs, wl.latencyTimerMs);
    }

    // What main() prints after "valvora-cable: " before it exits with status 1.
    void bad_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");

        // Unknown options are quoted without their dashes; bad values name the option with them.
        QTest::newRow("unknown option") << QStringList{"--bogus"} << "Unknown option 'bogus'.";
        QTest::newRow("value missing")
            << QStringList{"--battery"} << "Missing value after '--battery'.";
        QTest::newRow("stray argument")
            << QStringList{"--no-etm", "image.etm"} << "unexpected argument image.etm (see --help)";
        QTest::newRow("serial too short")
            << QStringList{"--serial", "0123456789abcd"} << "--serial wants 16 hex digits";
        QTest::newRow("serial not hex")
            << QStringList{"--serial", "serialnumber0001"} << "--serial wants 16 hex digits";
        QTest::newRow("cable type")
            << QStringList{"--cable-type", "usb"} << "--cable-type wants none, etm6 or obd";
        QTest::newRow("battery above a word")
            << QStringList{"--battery", "65536"} << "--battery wants a number 0..65535";
        QTest::newRow("battery negative")
            << QStringList{"--battery", "-1"} << "--battery wants a number 0..65535";
        QTest::newRow("fault word too wide")
            << QStringList{"--faults", "10000"} << "--faults wants a hex word";
        QTest::newRow("fault word not hex")
            << QStringList{"--faults", "zz"} << "--faults wants a hex word";
        QTest::newRow("SD state") << QStringList{"--sd-state", "full"}
                                  << "--sd-state wants ready, error or fault";
        QTest::newRow("no time") << QStringList{"--read-time", "0"}
                                 << "--read-time wants seconds, above 0 and up to 3600";
        QTest::newRow("time over an hour") << QStringList{"--write-time", "3600.5"}
                                           << "--write-time wants seconds, above 0 and up to 3600";
        QTest::newRow("unknown chip")
            << QStringList{"--chip", "nand"}
            << "--chip wants one of st-m29f200bb, st-m29f200bt, st-m29f100bb, st-m29f100bt, "
               "amd-am29f100bb, amd-am29f100bt, amd-am29f200bt, amd-am29f200bb";
        QTest::newRow("ETM serial too long")
            << QStringList{"--etm-serial", "1403250042170"} << "--etm-serial wants 12 hex digits";
        QTest::newRow("factor 0") << QStringList{"--factor1", "0"}
                                  << "--factor1 wants a number 1..65535";
        QTest::newRow("factor above a word")
            << QStringList{"--factor2", "65536"} << "--factor2 wants a number 1..65535";
        QTest::newRow("version part above 255")
            << QStringList{"--fw-version", "1.256"} << "--fw-version wants X.Y (0..255 each)";
        QTest::newRow("version of one part")
            << QStringList{"--fw-version", "2"} << "--fw-version wants X.Y (0..255 each)";
        QTest::newRow("seed negative")
            << QStringList{"--seed", "-1"} << "--seed wants a number 0..2147483647";
        // A refused throttle fault repeats the option and its words, then the fault parser's usage
        // text.
        QTest::newRow("throttle fault")
            << QStringList{"--throttle-fault", "dead-spot tps1 33 30"}
            << "--throttle-fault dead-spot tps1 33 30: throttle fault: " + ThrottleFaults::usage();
        QTest::newRow("reask") << QStringList{"--reask-every", "100001"}
                               << "--reask-every wants a number 0..100000";
        QTest::newRow("noise") << QStringList{"--noise", "65"} << "--noise wants a number 0..64";
        QTest::newRow("corrupt") << QStringList{"--corrupt", "101"}
                                 << "--corrupt wants a number 0..100";
        QTest::newRow("drop") << QStringList{"--drop", "-1"} << "--drop wants a number 0..100";
        QTest::newRow("delay") << QStringList{"--delay", "60001"}
                               << "--delay wants a number 0..60000";
        QTest::newRow("byte gap") << QStringList{"--byte-gap", "x"}
                                  << "--byte-gap wants a number 0..1000";
        QTest::newRow("latency timer")
            << QStringList{"--latency-timer", "256"} << "--latency-timer wants a number 0..255";
        // The message names --serial, which comes last on the line, so with several bad values the
        // report follows the parser's own order of checks, not the order typed.
        QTest::newRow("the first bad value is the one told")
            << QStringList{"--reask-every", "-1", "--noise",  "65",
                           "--battery",     "x",  "--serial", "1"}
            << "--serial wants 16 hex digits";
        // --make-update needs a valid X.Y version and a non-empty --output. A version that fails
        // to parse gets the same message as a missing one.
        QTest::newRow("update without a version")
            << QStringList{"--make-update", "in.bin", "-o", "out.upd"}
            << "--make-update needs --fw-version X.Y (0..255 each)";
        QTest::newRow("update with a bad version")
            << QStringList{"--make-update", "in.bin", "-o", "out.upd", "--fw-version", "1.x"}
            << "--make-update needs --fw-version X.Y (0..255 each)";
        QTest::newRow("update without output")
            << QStringList{"--make-update", "in.bin", "--fw-version", "1.0"}
            << "--make-update needs --output FILE";
        QTest::newRow("update with an empty output")
            << QStringList{"--make-update", "in.bin", "--fw-version", "1.0", "--output="}
            << "--make-update needs --output FILE";
    }

    // Every bad row must yield Action::Error with exactly the expected text.
    void bad()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);

        const CableOptions got = parse(arguments);
        QCOMPARE(got.action, Action::Error);
        QCOMPARE(got.text, message);
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("--help") << QStringList{"--help"};
        // -h still wins when a bad value and a stray argument follow it.
        QTest::newRow("-h before a bad value and a stray argument")
            << QStringList{"-h", "--battery", "x", "image.etm"};
    }

    // Qt's own layout; what matters is that every option is there with its
    // documented default, and the environment's link path in its own words.
    void help()
    {
        QFETCH(QStringList, arguments);

        const CableOptions got = parse(arguments);
        QCOMPARE(got.action, Action::ShowText);
        // simplified() folds Qt's line breaks and indentation into single spaces, so a fragment
        // can span a wrapped help line.
        const QString text = QString(got.text).simplified();
        // The link fragment runs on into "--serial", so the link option's entry must be followed
        // directly by the serial option. Its default is shown as defaultLinkPath() gives it, not
        // made absolute.
        const QStringList parts = {
            "Usage:",
            "The virtual Valvora interface cable with an ETM behind it, on a pseudo-terminal.",
            QStringLiteral("--link <path> Path of the link to the serial device (default %1). "
                           "--serial")
                .arg(defaultLinkPath()),
            "--battery <centivolts> Battery voltage in 1/100 V. Default: 1260.",
            "--read-time <seconds> Seconds that reading the ETM's flash takes. Default: 8.",
            "--chip <name> The ETM's flash chip: st-m29f200bb,",
            "Default: st-m29f200bb.",
            "--fw-version <major.minor>",
            "-o, --output <file>",
            "--byte-gap <ms> Pause between those writes. Default: 2.",
            "--throttle-fault <fault>",
        };
        // On failure the message shows the missing fragment and the raw help text.
        for (const QString &part : parts)
            QVERIFY2(text.contains(part), qPrintable(part + "\nnot in\n" + got.text));
    }
};

QTEST_GUILESS_MAIN(TestSimOptions)
#include "tst_sim_options.moc"
