#include "framelog.h"
#include "supportlog.h"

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
};

void tst_SupportLog::ringKeepsTheLastFrames_data()
{
    QTest::addColumn<int>("added");
    QTest::addColumn<QStringList>("kept"); // the frames' first bytes, oldest first

    QTest::newRow("empty") << 0 << QStringList{};
    QTest::newRow("not yet full") << 2 << QStringList{"> 00", "< 01"};
    QTest::newRow("just full") << 3 << QStringList{"> 00", "< 01", "> 02"};
    QTest::newRow("wrapped once") << 4 << QStringList{"< 01", "> 02", "< 03"};
    QTest::newRow("wrapped many times") << 3 * 7 + 1 << QStringList{"< 13", "> 14", "< 15"};
}

void tst_SupportLog::ringKeepsTheLastFrames()
{
    QFETCH(int, added);
    QFETCH(QStringList, kept);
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
    QCOMPARE(writeWithoutOverwriting(missing, "new", &error), QString());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_SupportLog)
#include "tst_supportlog.moc"
