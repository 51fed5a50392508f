// The limits file: what it accepts, and that anything else is refused
// whole with a message that says where.

#include "throttlelimits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

using namespace valvora;

class TestThrottleLimits : public QObject
{
    Q_OBJECT
  private slots:
    void goodFiles_data();
    void goodFiles();
    void badFiles_data();
    void badFiles();
    void writtenLimitsReadBack();
    void unreadableFiles();
};

void TestThrottleLimits::goodFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("travelMin");
    QTest::addColumn<double>("supplyMin");
    // An empty file gives the defaults: a 60 degree travel minimum and an 11 V supply minimum.
    QTest::newRow("empty: the defaults") << QByteArray() << 60.0 << 11.0;
    QTest::newRow("one limit") << QByteArray("travel_min = 70\n") << 70.0 << 11.0;
    // Keys and values may be padded with spaces, lines may end in CRLF, and # starts a comment
    // even after a value.
    QTest::newRow("comments, blanks, CRLF")
        << QByteArray(
               "# workshop limits\r\n\r\n  travel_min=55.5  # older models\r\nsupply_min = 10.5")
        << 55.5 << 10.5;
}

void TestThrottleLimits::goodFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(double, travelMin);
    QFETCH(double, supplyMin);
    const LimitsReading r = parseLimits(text);
    QCOMPARE(r.error, QString());
    QCOMPARE(r.limits.travelMinDegrees, travelMin);
    QCOMPARE(r.limits.supplyMinVolts, supplyMin);
    // No file here sets response_max, so its default of 500 must come through untouched.
    QCOMPARE(r.limits.responseMaxMs, 500.0);
}

void TestThrottleLimits::badFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("no equals sign") << QByteArray("travel_min 60") << "line 1: expected";
    QTest::newRow("unknown key") << QByteArray("\ntravel = 60")
                                 << "line 2: unknown limit \"travel\"";
    QTest::newRow("not a number") << QByteArray("travel_min = sixty") << "wants a number";
    QTest::newRow("decimal comma") << QByteArray("travel_min = 60,5") << "wants a number";
    QTest::newRow("not finite") << QByteArray("response_max = inf") << "wants a number";
    QTest::newRow("negative time") << QByteArray("response_max = -5") << "must lie between";
    QTest::newRow("twice") << QByteArray("jump_max = 2\njump_max = 3")
                           << "line 2: jump_max given twice";
    // Values are also checked against each other, including defaults left unset: supply_min 16
    // crosses the default supply_max.
    QTest::newRow("limits crossed")
        << QByteArray("supply_min = 16") << "supply_min must be below supply_max";
    // The explicit length 5 keeps the zero byte. The line still has an '=', so it is the key that
    // is refused.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe=\x01", 5) << "unknown limit";
    // Echoed on a terminal: its control sequences written out, not obeyed.
    QTest::newRow("terminal control in a key")
        << QByteArray("trav\x1b[2Jel = 60") << "unknown limit \"trav\\x1b[2Jel\"";
    // Control bytes come back as \xNN escapes in lower-case hex, so the carriage return is written
    // \x0d.
    QTest::newRow("terminal control in a value") << QByteArray("travel_min = 6\x1b]0;x\x07\r0")
                                                 << "wants a number, not \"6\\x1b]0;x\\x07\\x0d0\"";
}

void TestThrottleLimits::badFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    const LimitsReading r = parseLimits(text);
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
    // Every character of the message must be printable, whatever bytes the file held.
    QVERIFY2(std::none_of(r.error.cbegin(), r.error.cend(), [](QChar c) { return !c.isPrint(); }),
             qPrintable(r.error));
    // Nothing of a refused file is used.
    QCOMPARE(r.limits.supplyMinVolts, ThrottleLimits().supplyMinVolts);
    // A refused file keeps nothing, not even a valid earlier line: the 'twice' row's jump_max = 2
    // is dropped.
    QCOMPARE(r.limits.jumpMaxDegrees, ThrottleLimits().jumpMaxDegrees);
}

void TestThrottleLimits::writtenLimitsReadBack()
{
    ThrottleLimits changed;
    changed.restWanderMaxDegrees = 0.1234567;
    changed.currentSustainedMs = 750;
    // formatLimits output must parse back without error, including the 0.1234567 and the 750 set
    // above.
    const LimitsReading r = parseLimits(formatLimits(changed).toUtf8());
    QCOMPARE(r.error, QString());
    for (const LimitEntry &e : limitEntries())
        QCOMPARE(r.limits.*(e.value), changed.*(e.value));
}

void TestThrottleLimits::unreadableFiles()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("none.conf");
    // A file that cannot be opened gets an error that starts with its path.
    QVERIFY(readLimitsFile(missing).error.startsWith(missing));
    const QString huge = dir.filePath("huge.conf");
    QFile f(huge);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file holds only comment lines, so the refusal can come only from its size.
    f.write(QByteArray(200 * 1024, '#'));
    f.close();
    QVERIFY2(readLimitsFile(huge).error.contains("too big"),
             qPrintable(readLimitsFile(huge).error));
    const QString bad = dir.filePath("bad.conf");
    QFile b(bad);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("travel_min = 60\nrest_max = 2\n");
    b.close();
    // Cross-field errors carry the path and a comma but no line number. Crossing at rest_max 2
    // shows the default rest_min is at least 2.
    QCOMPARE(readLimitsFile(bad).error, bad + ", rest_min must be below rest_max");
    // A named pipe is refused, not waited on for a writer.
    const QString pipe = dir.filePath("pipe.conf");
    // mkfifo is POSIX; opening a FIFO for reading blocks until a writer appears.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QCOMPARE(readLimitsFile(pipe).error, pipe + ": not a regular file");
}

QTEST_GUILESS_MAIN(TestThrottleLimits)
#include "tst_throttle_limits.moc"
