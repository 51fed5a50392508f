/*
 * Checks an elapsed and remaining time estimate that is fed (ms, value) progress samples toward a
 * maximum. The elapsed time counts from the first sample of the current job, and a value below the
 * previous one starts a new job. The remaining time comes from the pace measured from that job's
 * start to the time asked about, so a stall makes the estimate grow. The static clockText gives
 * m:ss.
 */
#include "timeleft.h"

#include <QtTest>

using namespace valvora;

// A series of (ms, value) samples of a job out of `maximum`, and the text
// the estimate gives at `nowMs` after them.
class tst_TimeLeft : public QObject
{
    Q_OBJECT

  private slots:
    void series_data();
    void series();
    void clockText_data();
    void clockText();
};

using Samples = QList<QPair<int, int>>;

void tst_TimeLeft::series_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<int>("nowMs");
    QTest::addColumn<QString>("text");

    QTest::newRow("idle") << 256 << Samples{} << 5000 << "";
    // 64 units in 10 s is 6.4 per second; 256 − 65 = 191 units left is about 29.8 s, shown as
    // 0:30.
    QTest::newRow("steady: a quarter in 10 s leaves 30 s")
        << 256 << Samples{{0, 1}, {5000, 33}, {10000, 65}} << 10000
        << "0:10 elapsed, about 0:30 left";
    QTest::newRow("too early to tell") << 256 << Samples{{0, 1}, {800, 4}} << 800 << "0:01 elapsed";
    // At 20 s the pace is 64 / 20 = 3.2 per second, so 191 / 3.2 ≈ 59.7 s, shown as 1:00.
    QTest::newRow("stalled: the estimate grows while nothing comes")
        << 256 << Samples{{0, 1}, {5000, 33}, {10000, 65}} << 20000
        << "0:20 elapsed, about 1:00 left";
    // 112 units in 2 s is 56 per second; 224 − 113 = 111 left is about 2 s.
    QTest::newRow("jump: the pace follows the work done")
        << 224 << Samples{{0, 1}, {1000, 2}, {2000, 113}} << 2000
        << "0:02 elapsed, about 0:02 left";
    // The job restarts at 40 s; 64 units in 10 s leaves 182 / 6.4 ≈ 28.4 s.
    QTest::newRow("restart: a value below the last starts a new job")
        << 256 << Samples{{0, 1}, {30000, 200}, {40000, 10}, {50000, 74}} << 50000
        << "0:10 elapsed, about 0:28 left";
    QTest::newRow("back to idle") << 224 << Samples{{0, 1}, {10000, 100}, {11000, 0}} << 12000
                                  << "";
    QTest::newRow("done: nothing left to estimate")
        << 224 << Samples{{0, 1}, {30000, 224}} << 31000 << "0:31 elapsed";
    // A repeated value adds nothing; at 10 s the steady case's 0:30 results.
    QTest::newRow("the same value again moves nothing")
        << 256 << Samples{{0, 1}, {5000, 65}, {6000, 65}} << 10000
        << "0:10 elapsed, about 0:30 left";
}

void tst_TimeLeft::series()
{
    QFETCH(int, maximum);
    QFETCH(Samples, samples);
    QFETCH(int, nowMs);
    QFETCH(QString, text);
    TimeLeft clock;
    for (const auto &s : samples)
        clock.sample(s.first, s.second, maximum);
    QCOMPARE(clock.text(nowMs), text);
}

void tst_TimeLeft::clockText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "0:00";
    // 12.499 s rounds down to 12 and 61.5 s rounds up to 62; minutes keep counting past 59, so
    // 3725 s is 62:05.
    QTest::newRow("rounded to the second") << qint64(12499) << "0:12";
    QTest::newRow("minutes") << qint64(61500) << "1:02";
    QTest::newRow("over an hour") << qint64(3725000) << "62:05";
}

void tst_TimeLeft::clockText()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(TimeLeft::clockText(ms), text);
}

QTEST_GUILESS_MAIN(tst_TimeLeft)
#include "tst_timeleft.moc"
