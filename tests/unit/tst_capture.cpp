// The capture core without a link or a window: the CSV writer and reader,
// the sampler's schedule driven reply by reply, the chart's decimation.

#include "decimate.h"
#include "recording.h"
#include "sampler.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>

using namespace valvora;

namespace
{
const QByteArray header = recordingColumns().join(QLatin1Char(',')).toLatin1();

Sample someSample(double t)
{
    Sample s;
    s.time = t;
    s.duty = 40.5;
    s.tps1Millivolts = 2931.6;
    s.tps1Degrees = 64.4952;
    s.tps2Millivolts = 2945.1;
    s.tps2Degrees = 64.7922;
    s.tpsDifferenceDegrees = 0.297;
    s.pedalPercent = 18.04;
    s.actualDegrees = 63.5;
    s.targetDegrees = -15;
    s.analogVolts = 4.9609375;
    s.supplyVolts = 12.6316;
    s.currentAmps = 1.9632;
    return s;
}

QString codeOf(const Request &r)
{
    return QString::asprintf("%02x", r.cmd) + (r.data.isEmpty() ? QString() : ":" + r.data.toHex());
}
} // namespace

class TstCapture : public QObject
{
    Q_OBJECT

  private slots:
    void rowsUseDotsWhateverTheLocale_data();
    void rowsUseDotsWhateverTheLocale();
    void writtenRecordingReadsBack();
    void rowsCarryTheReadingsResolution_data();
    void rowsCarryTheReadingsResolution();
    void recordingTimesStartAtZeroAndGapsAreMarked();
    void readerReadsOldAndNewFiles_data();
    void readerReadsOldAndNewFiles();
    void readerStopsAtLastGoodRow_data();
    void readerStopsAtLastGoodRow();
    void readerRefusesWhatIsNoRecording_data();
    void readerRefusesWhatIsNoRecording();
    void fileNamesNeverOverwrite();
    void writeErrorIsReported();

    void samplerAsksBackToBackWithStatusBetween();
    void samplerSendsDutyBetweenRequestsAndHandsBack();
    void samplerTakesWhatTheScreenLetsThrough();
    void lostReplyCostsOneSample();
    void samplesAreStampedWhenMeasured();
    void pipelinedReadsKeepFourInFlight();
    void staleReplyAtStartIsSettledBeforeWidening();
    void pipelineFallsBackToOneAtATime_data();
    void pipelineFallsBackToOneAtATime();

    void decimationKeepsExtremes();
};

void TstCapture::rowsUseDotsWhateverTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("C") << "C";
    QTest::newRow("German") << "de_DE";
    QTest::newRow("French") << "fr_FR";
}

// A decimal comma in the user's locale must not reach the file, nor split
// a value into two columns.
void TstCapture::rowsUseDotsWhateverTheLocale()
{
    QFETCH(QString, locale);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    std::setlocale(LC_NUMERIC, (locale + ".UTF-8").toLatin1().constData());
    const QString row = recordingRow(someSample(1.25));
    QLocale::setDefault(before);
    std::setlocale(LC_NUMERIC, "C");
    QCOMPARE(row, "1.250,40.5,2931.6,64.495,2945.1,64.792,0.297,18.0,63.50,-15.00,4.96,12.63,"
                  "1.9632");
    // A value that rounds to zero is written without a sign: "-0.00" would
    // read back as 0 and the row would change on its way back.
    Sample nearZero = someSample(1.25);
    nearZero.targetDegrees = -0.0015;
    QVERIFY2(recordingRow(nearZero).contains(",0.00,"), qPrintable(recordingRow(nearZero)));
}

void TstCapture::writtenRecordingReadsBack()
{
    QTemporaryDir dir;
    RunOrigin origin{"2.1", "0123456789abcdef", "HW 30785420 AC, SW 1", "",
                     QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9))};
    QString error;
    const QString path = dir.filePath("r.csv");
    {
        auto writer = RecordingWriter::create(path, origin, &error);
        QVERIFY2(writer, qPrintable(error));
        for (int i = 0; i < 500; ++i)
            QVERIFY(writer->append(someSample(i * 0.0042)));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine(), "# Valvora 2.1, cable 0123456789abcdef, ETM HW 30785420 AC SW 1, "
                              "started 2026-03-01T08:05:09\n");
    QCOMPARE(file.readLine().trimmed(), header);
    QCOMPARE(header, "time [s],duty [%],TPS1 [mV],TPS1 [deg],TPS2 [mV],TPS2 [deg],TPS diff [deg],"
                     "pedal [%],actual [deg],target [deg],analog [V],supply [V],current [A]");
    file.seek(0);
    const Recording r = readRecording(file, &error);
    QVERIFY(error.isEmpty());
    QVERIFY(r.problem.isEmpty());
    QCOMPARE(r.samples.size(), 500);
    QCOMPARE(recordingRow(r.samples[499]), recordingRow(someSample(499 * 0.0042)));
}

void TstCapture::rowsCarryTheReadingsResolution_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("byte"); // where the reading sits in the live-data block
    QTest::addColumn<int>("decimals");
    QTest::newRow("TPS1 [mV]") << 2 << 6 << 1;
    QTest::newRow("TPS1 [deg]") << 3 << 6 << 3;
    QTest::newRow("TPS2 [deg]") << 5 << 8 << 3;
    QTest::newRow("pedal [%]") << 7 << 14 << 1;
    QTest::newRow("actual [deg]") << 8 << 12 << 2;
    QTest::newRow("analog [V]") << 10 << 2 << 2;
    QTest::newRow("supply [V]") << 11 << 4 << 2;
    QTest::newRow("current [A]") << 12 << 0 << 4;
}

// As many decimals as one step of the reading needs to show, and no more:
// every raw value the ETM can send still reads apart from its neighbour.
void TstCapture::rowsCarryTheReadingsResolution()
{
    QFETCH(int, column);
    QFETCH(int, byte);
    QFETCH(int, decimals);
    const bool oneByte = byte == 14;
    QString previous;
    for (int raw = 0; raw <= (oneByte ? 255 : 6000); ++raw) {
        LiveDataBlock block{};
        if (oneByte) {
            block[size_t(byte)] = quint8(raw);
        } else {
            block[size_t(byte)] = quint8(raw >> 8);
            block[size_t(byte) + 1] = quint8(raw);
        }
        const QString cell = recordingRow(sampleFromLiveData(block, 0, 0)).split(',')[column];
        QCOMPARE(cell.size() - cell.indexOf('.') - 1, decimals);
        QVERIFY2(cell != previous, qPrintable(QString("raw %1 reads as %2").arg(raw).arg(cell)));
        previous = cell;
    }
}

// A recording's time column counts from its own first sample, however long
// sampling ran before; where sampling stood still an empty row marks it.
void TstCapture::recordingTimesStartAtZeroAndGapsAreMarked()
{
    QTemporaryDir dir;
    const RunOrigin origin{"2.1", "0123456789abcdef", "HW", "",
                           QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9))};
    QString error;
    const QString path = dir.filePath("r.csv");
    {
        auto writer = RecordingWriter::create(path, origin, &error);
        QVERIFY2(writer, qPrintable(error));
        Sample s = someSample(35.2);
        s.gapBefore = true; // the chart sampled before: nothing to break here
        writer->append(s);
        writer->append(someSample(35.205));
        s = someSample(47.305);
        s.gapBefore = true;
        writer->append(s);
        writer->append(someSample(47.31));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines[0],
             "# Valvora 2.1, cable 0123456789abcdef, ETM HW, started 2026-03-01T08:05:09");
    QStringList times;
    for (const QByteArray &line : lines.mid(2))
        times << QString(line).section(',', 0, 0);
    QCOMPARE(times, QStringList({"0.000", "0.005", "", "12.105", "12.110", ""}));

    file.seek(0);
    const Recording r = readRecording(file, &error);
    QCOMPARE(error, QString());
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.samples.size(), 4);
    QList<bool> gaps;
    for (const Sample &s : r.samples)
        gaps << s.gapBefore;
    QCOMPARE(gaps, QList<bool>({false, false, true, false}));
}

void TstCapture::readerReadsOldAndNewFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<QList<bool>>("gaps");
    QTest::addColumn<double>("analog");
    const QByteArray head = "# Valvora 0.9, cable 0123456789abcdef, ETM 30785420 AC, started "
                            "2026-11-02T09:14:03\n" +
                            header + '\n';
    // As the first releases wrote them: the sampler's own clock, seven
    // decimals for the analog input, nothing between the rows.
    QTest::newRow("old") << head + "35.204117,47.7,1003.2,22.0704,1039.2,22.8624,0.7920,18.04,"
                                   "21.98,22.00,4.9609375,13.2632,0.0000\n"
                                   "35.209021,47.7,1003.5,22.0770,1039.5,22.8690,0.7920,18.04,"
                                   "22.02,22.00,4.9609375,13.2632,0.0000\n"
                         << QList<double>({35.204117, 35.209021}) << QList<bool>({false, false})
                         << 4.9609375;
    QTest::newRow("new") << head + "0.000,0.0,816.6,17.966,852.6,18.758,0.792,18.0,7.00,-15.00,"
                                   "4.96,13.26,0.0000\n"
                                   "\n"
                                   "12.104,0.0,816.9,17.972,852.9,18.764,0.792,18.0,7.00,-15.00,"
                                   "4.96,13.26,0.0000\n"
                                   "\n"
                         << QList<double>({0, 12.104}) << QList<bool>({false, true}) << 4.96;
}

// The program opens the files of earlier releases as well as its own.
void TstCapture::readerReadsOldAndNewFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<double>, times);
    QFETCH(QList<bool>, gaps);
    QFETCH(double, analog);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const Recording r = readRecording(buffer, &error);
    QCOMPARE(error, QString());
    QCOMPARE(r.problem, QString());
    QList<double> readTimes;
    QList<bool> readGaps;
    for (const Sample &s : r.samples) {
        readTimes << s.time;
        readGaps << s.gapBefore;
        QCOMPARE(s.analogVolts, analog);
    }
    QCOMPARE(readTimes, times);
    QCOMPARE(readGaps, gaps);
}

void TstCapture::readerStopsAtLastGoodRow_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<int>("good");
    QTest::addColumn<QString>("problem");
    const QByteArray row = recordingRow(someSample(0.5)).toLatin1();
    const QByteArray rows = row + '\n' + row + '\n';
    QTest::newRow("complete") << rows << 2 << "";
    QTest::newRow("blank lines at the end") << rows + "\n\n" << 2 << "";
    QTest::newRow("truncated last row") << rows + row.left(20) << 2 << "Line 5 is cut off.";
    QTest::newRow("short row") << rows + "1.0,2.0\n" + row + '\n'
                               << 2 << "Line 5 is not a row of values.";
    QTest::newRow("extra column") << row + ",7\n" + rows << 0 << "Line 3 is not a row of values.";
    QTest::newRow("decimal commas") << rows + QByteArray(row).replace('.', ',') + '\n'
                                    << 2 << "Line 5 is not a row of values.";
    QTest::newRow("text in a cell") << QByteArray(row).replace("40.5", "abc") + '\n'
                                    << 0 << "Line 3 is not a row of values.";
    QTest::newRow("not a number") << QByteArray(row).replace("40.5", "nan") + '\n'
                                  << 0 << "Line 3 is not a row of values.";
    QTest::newRow("absurd number") << rows + QByteArray(row).replace("40.5", "1e300") + '\n'
                                   << 2 << "Line 5 is not a row of values.";
    QTest::newRow("endless line") << rows + QByteArray(100000, '1') << 2 << "Line 5 is too long.";
}

void TstCapture::readerStopsAtLastGoodRow()
{
    QFETCH(QByteArray, rows);
    QFETCH(int, good);
    QFETCH(QString, problem);
    QByteArray bytes = "# Valvora\n" + header + '\n' + rows;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const Recording r = readRecording(buffer, &error);
    QCOMPARE(error, QString());
    QCOMPARE(r.samples.size(), good);
    QCOMPARE(r.problem, problem);
}

void TstCapture::readerRefusesWhatIsNoRecording_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no comment") << header + "\n";
    QTest::newRow("other header") << QByteArray("# x\ntime,duty\n1,2\n");
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0",
                                          10);
    QTest::newRow("header cut off") << QByteArray("# x\ntime [s],duty");
}

void TstCapture::readerRefusesWhatIsNoRecording()
{
    QFETCH(QByteArray, bytes);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const Recording r = readRecording(buffer, &error);
    QVERIFY(!error.isEmpty());
    QVERIFY(r.samples.isEmpty());
}

void TstCapture::fileNamesNeverOverwrite()
{
    QTemporaryDir dir;
    const QString name =
        recordingFileName("1403/25:004217", QDateTime(QDate(2026, 3, 1), QTime(14, 7, 2)));
    QCOMPARE(name, "valvora_140325004217_2026-03-01_14-07-02.csv");
    QCOMPARE(recordingFileName("", QDateTime(QDate(2026, 3, 1), QTime(14, 7, 2))),
             "valvora_unknown_2026-03-01_14-07-02.csv");
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        const QString path = freeRecordingPath(QDir(dir.path()), name);
        made << QFileInfo(path).fileName();
        QString error;
        QVERIFY(RecordingWriter::create(path, {}, &error));
    }
    QCOMPARE(made, QStringList({name, "valvora_140325004217_2026-03-01_14-07-02_2.csv",
                                "valvora_140325004217_2026-03-01_14-07-02_3.csv"}));
    // A dangling link is a name taken, too: writing through it would make
    // a file somewhere else.
    QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("x.csv")));
    QCOMPARE(QFileInfo(freeRecordingPath(QDir(dir.path()), "x.csv")).fileName(), "x_2.csv");
    QString error;
    QVERIFY(!RecordingWriter::create(dir.filePath(name), {}, &error));
    QVERIFY(!error.isEmpty());
}

void TstCapture::writeErrorIsReported()
{
    auto full = std::make_unique<QFile>("/dev/full");
    QVERIFY(full->open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    RecordingWriter writer(std::move(full), {});
    QVERIFY(writer.failed());
    QCOMPARE(writer.errorString(), "No space left on device");
    QVERIFY(!writer.append(someSample(0)));
    QVERIFY(!writer.flush());
}

// Reply by reply: a live-data request whenever the last reply is in, a
// status request once 100 ms have passed since the last one.
void TstCapture::samplerAsksBackToBackWithStatusBetween()
{
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    QStringList sent;
    connect(&sampler, &Sampler::request, [&sent](const Request &r) { sent << codeOf(r); });
    QSignalSpy samples(&sampler, &Sampler::sampled);

    int user = 0;
    sampler.claim(&user);
    QVERIFY(sent.isEmpty()); // the link is not ready yet
    sampler.setLinkReady(true);
    QCOMPARE(sent, QStringList({"20"}));
    LiveDataBlock block{};
    block[13] = 0xF0; // actual angle raw 240: (480 - 1500) / 100
    for (int i = 0; i < 24; ++i) {
        now += 4200000; // 4.2 ms per reply
        sampler.liveDataArrived(block);
    }
    QCOMPARE(samples.size(), 24);
    QCOMPARE(samples.last().first().value<Sample>().actualDegrees, -10.2);
    // Stamped when its request left: the cable measured it then.
    QCOMPARE(samples.last().first().value<Sample>().time, 23 * 0.0042);
    // The 24th reply came at 100.8 ms: a status request, and nothing else
    // until its reply.
    QCOMPARE(sent.join(""), QString("20").repeated(24) + "10");
    sent.clear();
    sampler.liveDataArrived(block);
    QVERIFY(sent.isEmpty());
    QCOMPARE(samples.size(), 24);
    sampler.statusArrived();
    QCOMPARE(sent, QStringList({"20"}));
    // A status reply nobody waited for (the cycle's) changes nothing.
    sampler.statusArrived();
    QCOMPARE(sent, QStringList({"20"}));
    // The ETM away and back while still claimed: the time scale goes on,
    // so a recording's times keep growing.
    sampler.setLinkReady(false);
    now += 2000000000;
    sampler.setLinkReady(true);
    sampler.liveDataArrived(block);
    QCOMPARE(samples.last().first().value<Sample>().time, 2 + 24 * 0.0042);
    // The two seconds without samples are a gap before the next one, and
    // only before it; replies 4.2 ms apart are none.
    QList<bool> gaps;
    for (const QList<QVariant> &sample : samples)
        gaps << sample.first().value<Sample>().gapBefore;
    QCOMPARE(gaps.count(true), 1);
    QVERIFY(gaps.last());
    now += Sampler::gapAfter.count() * 1000000 - 1;
    sampler.liveDataArrived(block);
    QVERIFY(!samples.last().first().value<Sample>().gapBefore);

    sampler.release(&user);
    QVERIFY(!sampler.isRunning());
    QVERIFY(!sampler.ownsRequest(0x20));
    sent.clear();
    sampler.liveDataArrived(block);
    QCOMPARE(sent, QStringList());
}

// A block the screen holds back becomes a sample only when the next
// reply confirms it, with the time and duty of its own request (a duty asked
// for while a request is out reaches the cable after it); a refused one never
// does, and each refusal is told. Every reply still answers its request.
void TstCapture::samplerTakesWhatTheScreenLetsThrough()
{
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    int requests = 0;
    connect(&sampler, &Sampler::request, [&requests] { ++requests; });
    QSignalSpy samples(&sampler, &Sampler::sampled);
    int refused = 0;
    connect(&sampler, &Sampler::repliesRefused, [&refused](int count) { refused += count; });
    int user = 0;
    sampler.claim(&user);
    sampler.setLinkReady(true);

    // The module's angle in its raw steps: 750 is 0 degrees, 50 a degree.
    auto block = [](int actual) {
        LiveDataBlock b{};
        b[12] = quint8(actual >> 8);
        b[13] = quint8(actual);
        return b;
    };
    auto reply = [&](int actual) {
        now += 4000000; // 4 ms a reply: the plate moves 21 degrees at most
        sampler.liveDataArrived(block(actual));
    };
    reply(750);
    reply(3750);          // 60 degrees on: held
    sampler.setDuty(500); // after the held block came
    QCOMPARE(samples.size(), 1);
    reply(3760); // confirms it
    reply(760);  // held
    reply(3770); // refuses it
    reply(7500); // 120 degrees: no plate's angle
    reply(3780);
    QStringList got; // raw angle byte, ms, duty
    for (const QList<QVariant> &args : samples) {
        const Sample s = args.first().value<Sample>();
        got << QStringLiteral("%1@%2:%3")
                   .arg(std::lround((s.actualDegrees * 100 + 1500) / 2))
                   .arg(std::lround(s.time * 1000))
                   .arg(s.duty);
    }
    QCOMPARE(got, (QStringList{"750@0:0", "3750@4:0", "3760@8:0", "3770@16:50", "3780@24:50"}));
    QCOMPARE(refused, 2);
    QCOMPARE(requests, 1 + 7 + 1); // the first, one a reply, and the duty
}

void TstCapture::samplerSendsDutyBetweenRequestsAndHandsBack()
{
    Sampler sampler;
    QStringList sent;
    connect(&sampler, &Sampler::request, [&sent](const Request &r) { sent << codeOf(r); });
    QSignalSpy samples(&sampler, &Sampler::sampled);
    // Idle: at once, as the control group always sent it.
    sampler.setDuty(400);
    sampler.driveOff();
    QCOMPARE(sent, QStringList({"01:9001", "01"}));

    int user = 0;
    sampler.setLinkReady(true);
    sampler.claim(&user);
    QVERIFY(sampler.ownsRequest(0x10));
    QVERIFY(!sampler.ownsRequest(0x30));
    sent.clear();
    sampler.setDuty(300);
    sampler.setDuty(350); // the latest duty is what goes out
    QVERIFY(sent.isEmpty());
    sampler.liveDataArrived({});
    QCOMPARE(sent, QStringList({"01:5e01", "20"}));
    sampler.liveDataArrived({});
    QCOMPARE(samples[1].first().value<Sample>().duty, 35.0);
    // Switched off: a duty of 0 in the samples.
    sampler.driveOff();
    sampler.liveDataArrived({});
    sampler.liveDataArrived({});
    QCOMPARE(samples.last().first().value<Sample>().duty, 0.0);
    // A change made as sampling stops is not lost.
    sent.clear();
    sampler.setDuty(200);
    sampler.setLinkReady(false);
    QCOMPARE(sent, QStringList({"01:c800"}));
    // The cable switched the drive off by itself as it lost the ETM: a duty
    // still waiting is not sent after it, and the samples say off.
    sampler.setLinkReady(true);
    sampler.setDuty(477);
    sent.clear();
    sampler.driveLost();
    sampler.setLinkReady(false);
    sampler.setLinkReady(true);
    sampler.liveDataArrived({});
    QCOMPARE(sent, QStringList({"20", "20"}));
    QCOMPARE(samples.last().first().value<Sample>().duty, 0.0);
}

void TstCapture::lostReplyCostsOneSample()
{
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    QStringList sent;
    connect(&sampler, &Sampler::request, [&sent](const Request &r) { sent << codeOf(r); });
    QSignalSpy samples(&sampler, &Sampler::sampled);
    int user = 0;
    sampler.claim(&user);
    sampler.setLinkReady(true);
    now += 40000000;
    sampler.replyMissing();
    // The lost reply, come after all, the moment the next request left: it
    // is not that request's, and it is not taken.
    sampler.liveDataArrived({});
    QCOMPARE(sent, QStringList({"20", "20"}));
    QCOMPARE(samples.size(), 0);
    now += 4000000;
    sampler.liveDataArrived({});
    QCOMPARE(sent, QStringList({"20", "20", "20"}));
    QCOMPARE(samples.size(), 1);
    // Through the real watchdog too.
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() >= 5, 5000);
    QCOMPARE(samples.size(), 1);
}

// A program that stalls while a reply is on its way (a busy machine, a
// paused process) handles it late: it was still measured when its request
// left, and the plate's motion during the stall shows across a gap, not
// between two samples moments apart. Replies that queued behind one another
// were measured a reply's time on the line apart at least.
void TstCapture::samplesAreStampedWhenMeasured()
{
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    sampler.setRequestsInFlight(4);
    QSignalSpy samples(&sampler, &Sampler::sampled);
    int user = 0;
    sampler.claim(&user);
    sampler.setLinkReady(true);
    constexpr qint64 ms = 1000000;
    // The reply to the request sent at 54 ms is handled only at 204 ms.
    for (qint64 arrival : {4, 54, 204}) {
        now = arrival * ms;
        sampler.liveDataArrived({});
    }
    // A status request went out at 204 ms; behind its reply four read
    // requests go out at once. Their replies are handled one by one, the
    // program held up before the second: that one's angle is 60 degrees off
    // (two byte errors that cancel). It is judged by when it was measured,
    // 3.5 ms after the first, not 70 ms after by its handling: the plate
    // cannot have gone there, and the next reply does not confirm it.
    now = 208 * ms;
    sampler.statusArrived();
    int refused = 0;
    connect(&sampler, &Sampler::repliesRefused, [&refused](int count) { refused += count; });
    LiveDataBlock corrupted{};
    corrupted[12] = 3000 >> 8;
    corrupted[13] = 3000 & 0xff;
    for (qint64 arrival : {230, 300, 301, 302}) {
        now = arrival * ms;
        sampler.liveDataArrived(arrival == 300 ? corrupted : LiveDataBlock{});
    }
    QList<double> times;
    QList<double> spreads; // how much later each may have been measured
    for (const QList<QVariant> &args : samples) {
        times << std::round(args.first().value<Sample>().time * 100000) / 100;
        spreads << std::round(args.first().value<Sample>().timeSpread * 100000) / 100;
    }
    QCOMPARE(times, (QList<double>{0, 4, 54, 208, 214.94, 218.42}));
    QCOMPARE(spreads, (QList<double>{0.53, 46.53, 146.53, 18.53, 82.58, 80.11}));
    QCOMPARE(refused, 1);
}

// Behind an adapter that holds short replies: one read at a time until the
// first status reply, then four outstanding, each reply taken for the oldest
// request of its code; the drive's duty only once nothing is outstanding.
void TstCapture::pipelinedReadsKeepFourInFlight()
{
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    sampler.setRequestsInFlight(7);
    QCOMPARE(sampler.requestsInFlight(), Sampler::maxRequestsInFlight);
    QStringList sent;
    connect(&sampler, &Sampler::request, [&sent](const Request &r) { sent << codeOf(r); });
    QSignalSpy samples(&sampler, &Sampler::sampled);
    int user = 0;
    sampler.claim(&user);
    sampler.setLinkReady(true);
    now += 101000000;
    sampler.liveDataArrived({});
    QCOMPARE(sent.join(" "), QString("20 10"));
    sampler.statusArrived();
    QCOMPARE(sent.join(" "), QString("20 10 20 20 20 20"));

    // A status reply nobody here waits for changes nothing.
    sent.clear();
    sampler.statusArrived();
    QVERIFY(sent.isEmpty());
    // One reply, one new request: four stay outstanding. The status request
    // falls due and joins them.
    sampler.liveDataArrived({});
    now += 101000000;
    sampler.liveDataArrived({});
    QCOMPARE(sent.join(" "), QString("20 10"));
    for (int i = 0; i < 3; ++i)
        sampler.liveDataArrived({});
    QCOMPARE(sent.join(" "), QString("20 10 20 20 20"));
    // Outstanding now: 10 20 20 20. The status reply comes in its turn.
    sampler.statusArrived();
    QCOMPARE(sent.join(" "), QString("20 10 20 20 20 20"));
    QCOMPARE(samples.size(), 6);

    // A duty change waits until all four are in, then goes alone first.
    sent.clear();
    sampler.setDuty(300);
    for (int i = 0; i < 3; ++i)
        sampler.liveDataArrived({});
    QVERIFY(sent.isEmpty());
    sampler.liveDataArrived({});
    QCOMPARE(sent.join(" "), QString("01:2c01 20 20 20 20"));
    QCOMPARE(samples.size(), 10);
}

// The cycle's last live-data request may still be answered after sampling
// starts; its reply is taken for the sampler's, and the sampler's own reply
// then comes with nothing outstanding. Four in flight only once a status
// reply has set the count right.
void TstCapture::staleReplyAtStartIsSettledBeforeWidening()
{
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    sampler.setRequestsInFlight(4);
    QStringList sent;
    connect(&sampler, &Sampler::request, [&sent](const Request &r) { sent << codeOf(r); });
    int user = 0;
    sampler.claim(&user);
    sampler.setLinkReady(true);
    sampler.liveDataArrived({}); // the cycle's
    now += 101000000;
    sampler.liveDataArrived({}); // the sampler's first
    QCOMPARE(sent.join(" "), QString("20 20 10"));
    sampler.liveDataArrived({}); // its second, taken for nobody's
    QCOMPARE(sent.join(" "), QString("20 20 10"));
    sampler.statusArrived();
    QCOMPARE(sent.join(" "), QString("20 20 10 20 20 20 20"));
    // Four stay in flight through the next status reply.
    sent.clear();
    for (int i = 0; i < 3; ++i)
        sampler.liveDataArrived({});
    now += 101000000;
    sampler.liveDataArrived({});
    QCOMPARE(sent.join(" "), QString("20 20 20 10"));
    for (int i = 0; i < 3; ++i)
        sampler.liveDataArrived({});
    sampler.statusArrived();
    QCOMPARE(sent.join(" "), QString("20 20 20 10 20 20 20 20"));
}

void TstCapture::pipelineFallsBackToOneAtATime_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("a live-data reply lost before a status reply") << "lost-live";
    QTest::newRow("a status reply lost") << "lost-status";
    QTest::newRow("the watchdog gave up") << "watchdog";
}

void TstCapture::pipelineFallsBackToOneAtATime()
{
    QFETCH(QString, fault);
    Sampler sampler;
    qint64 now = 0;
    sampler.setClock([&now] { return now; });
    sampler.setRequestsInFlight(4);
    QStringList sent;
    connect(&sampler, &Sampler::request, [&sent](const Request &r) { sent << codeOf(r); });
    QSignalSpy samples(&sampler, &Sampler::sampled);
    int user = 0;
    sampler.claim(&user);
    sampler.setLinkReady(true);
    now += 101000000;
    sampler.liveDataArrived({});
    sampler.statusArrived();
    // Outstanding: 20 20 20 10 after one reply with the status due.
    now += 101000000;
    sampler.liveDataArrived({});
    for (int i = 0; i < 2; ++i)
        sampler.liveDataArrived({});
    // Outstanding: 20 10 20 20.
    QCOMPARE(sent.join(" "), QString("20 10 20 20 20 20 10 20 20"));
    sent.clear();
    if (fault == "lost-live") {
        sampler.statusArrived(); // the 20 before it never came
        QCOMPARE(samples.size(), 4);
        // Two still outstanding: nothing new until both are in.
        QVERIFY(sent.isEmpty());
        sampler.liveDataArrived({});
        QVERIFY(sent.isEmpty());
        sampler.liveDataArrived({});
    } else if (fault == "lost-status") {
        sampler.liveDataArrived({});
        QCOMPARE(sent, QStringList({"20"}));
        sent.clear();
        sampler.liveDataArrived({}); // the status reply before it never came
        QCOMPARE(samples.size(), 6);
        QVERIFY(sent.isEmpty());
        sampler.liveDataArrived({});
        QVERIFY(sent.isEmpty());
        sampler.liveDataArrived({});
    } else {
        sampler.replyMissing();
        sampler.statusArrived();
        QVERIFY(sent.isEmpty());
        sampler.liveDataArrived({});
        sampler.liveDataArrived({});
    }
    // All in: one request at a time from now on, also past a status reply.
    QCOMPARE(sent, QStringList({"20"}));
    for (int i = 0; i < 3; ++i)
        sampler.liveDataArrived({});
    now += 101000000;
    sampler.liveDataArrived({});
    sampler.statusArrived();
    sampler.liveDataArrived({});
    QCOMPARE(sent.join(" "), QString("20 20 20 20 10 20 20"));
    // One at first, four again after a status reply, when sampling starts anew.
    sampler.setLinkReady(false);
    sent.clear();
    sampler.setLinkReady(true);
    now += 101000000;
    sampler.liveDataArrived({});
    sampler.statusArrived();
    QCOMPARE(sent.join(" "), QString("20 10 20 20 20 20"));
}

void TstCapture::decimationKeepsExtremes()
{
    QVector<QPointF> points;
    for (int i = 0; i < 10000; ++i)
        points.append(QPointF(i * 0.001, i == 5123 ? 90.0 : (i == 7000 ? -3.0 : 10.0)));
    const QVector<QPointF> shown = decimate(points, 2.0, 8.0, 100);
    QVERIFY(shown.size() <= 2 * 100 + 2);
    QVERIFY(shown.contains(QPointF(5.123, 90.0)));
    QVERIFY(shown.contains(QPointF(7.0, -3.0)));
    // Reaching both edges, in x order.
    QVERIFY(shown.first().x() < 2.0);
    QVERIFY(shown.last().x() > 8.0);
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY(shown[i - 1].x() < shown[i].x());
    // Few points: all of them.
    QCOMPARE(decimate(points.mid(0, 50), 0, 1, 100), points.mid(0, 50));
}

QTEST_GUILESS_MAIN(TstCapture)
#include "tst_capture.moc"
