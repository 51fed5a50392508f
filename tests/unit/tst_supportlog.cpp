/*
 * Tests the support log's parts. FrameLog is a ring of timestamped link frames, TimedLog is a ring
 * of timestamped messages, and writeWithoutOverwriting saves text under a free name and reports
 * failure through its error string. Each log line starts with a 23-character local timestamp and a
 * space, so the tests cut at 24 to reach the direction marker and the hex bytes. A sent firmware
 * update block is logged as its body's size and SHA-256 instead of the body bytes.
 */
#include "filesizelimit.h"
#include "frame.h"
#include "framelog.h"
#include "supportlog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace valvora;

class tst_SupportLog : public QObject
{
    Q_OBJECT

  private slots:
    void ringKeepsTheLastFrames_data();
    void ringKeepsTheLastFrames();
    void neverOverwrites_data();
    void neverOverwrites();
    void unwritableFolder();
    void fullDiskSaysWhatFailed();
    void updateBodiesAreSummed_data();
    void updateBodiesAreSummed();
    void timedLines();
};

void tst_SupportLog::ringKeepsTheLastFrames_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("kept"); // the frames' first bytes, oldest first

    QTest::newRow("empty") << 0 << QStringList{};
    QTest::newRow("not yet full") << 2 << QStringList{"> 00", "< 01"};
    QTest::newRow("just full") << 3 << QStringList{"> 00", "< 01", "> 02"};
    QTest::newRow("wrapped once") << 4 << QStringList{"< 01", "> 02", "< 03"};
    // 22 frames are added, holding bytes 0 to 21, so the three kept are 19, 20 and 21, written 13,
    // 14 and 15 in hex. Odd indices are received, hence the '<' on the first.
    QTest::newRow("wrapped many times") << 3 * 7 + 1 << QStringList{"< 13", "> 14", "< 15"};
}

void tst_SupportLog::ringKeepsTheLastFrames()
{
    QFETCH(int, added);
    QFETCH(QStringList, kept);
    // Capacity 3: once the ring is full, each add drops the oldest frame.
    FrameLog log(3);
    const qint64 t0 = QDateTime(QDate(2026, 12, 13), QTime(4, 10, 2, 125)).toMSecsSinceEpoch();
    for (int i = 0; i < added; ++i)
        log.add(i % 2 ? FrameLog::Direction::Received : FrameLog::Direction::Sent,
                QByteArray(1, char(i)), t0 + i);
    const QStringList lines = log.lines();
    QCOMPARE(log.size(), kept.size());
    QStringList seen;
    for (const QString &line : lines)
        seen << line.mid(24);
    QCOMPARE(seen, kept);
    // The newest line carries the last frame's time, t0 + added - 1, formatted in the same local
    // time that t0 was built from.
    if (!lines.isEmpty())
        QCOMPARE(
            lines.last().left(23),
            QDateTime::fromMSecsSinceEpoch(t0 + added - 1).toString("yyyy-MM-dd hh:mm:ss.zzz"));
}

void tst_SupportLog::neverOverwrites_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("written");

    QTest::newRow("free name") << QStringList{} << "log.txt";
    QTest::newRow("taken") << QStringList{"log.txt"} << "log-2.txt";
    QTest::newRow("taken twice") << QStringList{"log.txt", "log-2.txt"} << "log-3.txt";
    // The lowest free suffix is taken, not one past the highest: with log-3.txt present, the new
    // file is log-2.txt.
    QTest::newRow("a gap is filled") << QStringList{"log.txt", "log-3.txt"} << "log-2.txt";
}

void tst_SupportLog::neverOverwrites()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, written);
    QTemporaryDir dir;
    for (const QString &name : existing) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(name.toUtf8());
    }
    QString error;
    QCOMPARE(writeWithoutOverwriting(dir.filePath("log.txt"), "new", &error),
             dir.filePath(written));
    // Each existing file must still hold its own name as content, which shows none was
    // overwritten.
    for (const QString &name : existing) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), name.toUtf8());
    }
    QFile f(dir.filePath(written));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));
}

void tst_SupportLog::unwritableFolder()
{
    QTemporaryDir dir;
    QString error;
    const QString missing = dir.filePath("no such folder/log.txt");
    // A path in a folder that does not exist yields an empty path and a non-empty error.
    QCOMPARE(writeWithoutOverwriting(missing, "new", &error), QString());
    QVERIFY(!error.isEmpty());
}

// A file size limit fails the writes as a full disk does, without
// privileges: the message names the file and the cause, and no half log
// is left.
void tst_SupportLog::fullDiskSaysWhatFailed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    QString error;
    QString written;
    {
        FileSizeLimit limit(100);
        QVERIFY(limit.isSet());
        written = writeWithoutOverwriting(path, QString(1000, 'x'), &error);
    }
    QCOMPARE(written, QString());
    QCOMPARE(error, path + ": File too large");
    // Hidden entries are listed too, so a leftover temporary file would also fail this check.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_SupportLog::updateBodiesAreSummed_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("summed");

    // The body bytes cycle through a0 to af four times, 64 bytes in all.
    QByteArray body(64, 0);
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(0xa0 + i % 16);
    // The payload is 02 00 05 followed by the body, 3 + 64 = 67 bytes, which the logged line shows
    // as the length byte 43.
    const QByteArray block = encodeFrame(
        requestLead, 0x0f,
        reinterpret_cast<const quint8 *>((QByteArray::fromHex("0200") + "\x05" + body).constData()),
        67);
    QTest::newRow("update block sent") << block << true << true;
    // Only sent frames are summed; the same bytes received are written in full.
    QTest::newRow("the same bytes received") << block << false << false;
    const QByteArray header = QByteArray::fromHex("0102030405060708");
    QTest::newRow("update header")
        << encodeFrame(requestLead, 0x0e, reinterpret_cast<const quint8 *>(header.constData()), 8)
        << true << false;
    QTest::newRow("status request") << encodeFrame(requestLead, 0x10, nullptr, 0) << true << false;
}

// A firmware update's body never goes into the log in full: its size and
// SHA-256 stand in for it. Every other frame is written out as it went.
void tst_SupportLog::updateBodiesAreSummed()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, sent);
    QFETCH(bool, summed);
    FrameLog log;
    log.add(sent ? FrameLog::Direction::Sent : FrameLog::Direction::Received, frame, 0);
    // value(0) gives an empty string if nothing was logged, so a missing line fails the comparison
    // instead of indexing out of range.
    const QString line = log.lines().value(0).mid(24);
    if (!summed) {
        // mid(2) skips the direction marker and its space; the rest is the frame's hex, one space
        // between bytes.
        QCOMPARE(line.mid(2), QString::fromLatin1(frame.toHex(' ')));
        return;
    }
    // Lead, command, length and the payload bytes 02 00 05 take offsets 0 to 5, so the body starts
    // at 6. The frame's last byte stays in the line as hex.
    const QByteArray body = frame.mid(6, 64);
    QCOMPARE(line, QString("> e0 0f 43 02 00 05 (64 body bytes, SHA-256 %1) %2")
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex()))
                       .arg(QString::fromLatin1(frame.right(1).toHex())));
}

// Messages and connections: each with its time, later lines of a message
// under its first, the oldest dropped once the log is full.
void tst_SupportLog::timedLines()
{
    // Capacity 2 drops the first message. A message's later lines are indented 24 spaces so they
    // sit under the text of its first line.
    TimedLog log(2);
    const qint64 t0 = QDateTime(QDate(2026, 12, 13), QTime(4, 10, 2, 125)).toMSecsSinceEpoch();
    log.add("dropped", t0);
    log.add("Flash write failed:\nno answer", t0 + 1000);
    log.add("ETM connected", t0 + 2000);
    QCOMPARE(log.lines(), (QStringList{"2026-12-13 04:10:03.125 Flash write failed:\n"
                                       "                        no answer",
                                       "2026-12-13 04:10:04.125 ETM connected"}));
}

QTEST_GUILESS_MAIN(tst_SupportLog)
#include "tst_supportlog.moc"
