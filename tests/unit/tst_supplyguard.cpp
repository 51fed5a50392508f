/*
 * Checks the supply guard against data tables. supply::verdict maps an optional battery reading,
 * in hundredths of a volt, to Refuse, ConfirmLow or Fine. supply::refusalText words a refusal
 * around that reading. supply::WriteWatch takes readings one at a time, with a flag saying whether
 * a write is running, and answers with a warning line or nothing. The tables pin the band edges:
 * no reading, below 1100 or above 1500 is refused; 1100 to 1199 asks for confirmation; 1200 to
 * 1500 is fine.
 */
#include "supplyguard.h"

#include <QtTest>

using namespace valvora;
using supply::Verdict;

// Registers Verdict with Qt's meta-type system so it can be a test column and be read back by
// QFETCH.
Q_DECLARE_METATYPE(Verdict)

class tst_SupplyGuard : public QObject
{
    Q_OBJECT

  private slots:
    void verdict_data();
    void verdict();
    void refusalNamesTheReading_data();
    void refusalNamesTheReading();
    void writeWatch_data();
    void writeWatch();
};

void tst_SupplyGuard::verdict_data()
{
    QTest::addColumn<bool>("haveReading");
    QTest::addColumn<int>("centivolts");
    QTest::addColumn<Verdict>("expected");

    QTest::newRow("no reading yet") << false << 0 << Verdict::Refuse;
    QTest::newRow("0 V, no cable to the ETM") << true << 0 << Verdict::Refuse;
    QTest::newRow("10.50 V") << true << 1050 << Verdict::Refuse;
    QTest::newRow("10.99 V") << true << 1099 << Verdict::Refuse;
    QTest::newRow("11.00 V") << true << 1100 << Verdict::ConfirmLow;
    QTest::newRow("11.50 V") << true << 1150 << Verdict::ConfirmLow;
    QTest::newRow("11.99 V") << true << 1199 << Verdict::ConfirmLow;
    QTest::newRow("12.00 V") << true << 1200 << Verdict::Fine;
    QTest::newRow("13.80 V") << true << 1380 << Verdict::Fine;
    QTest::newRow("15.00 V") << true << 1500 << Verdict::Fine;
    QTest::newRow("15.01 V") << true << 1501 << Verdict::Refuse;
    QTest::newRow("655.35 V, a garbled reply") << true << 65535 << Verdict::Refuse;
}

void tst_SupplyGuard::verdict()
{
    QFETCH(bool, haveReading);
    QFETCH(int, centivolts);
    QFETCH(Verdict, expected);
    // Without a reading the guard gets std::nullopt, not a zero. quint16 holds every value in the
    // table, up to 65535.
    const auto reading = haveReading ? std::optional<quint16>(quint16(centivolts)) : std::nullopt;
    QCOMPARE(supply::verdict(reading), expected);
}

void tst_SupplyGuard::refusalNamesTheReading_data()
{
    QTest::addColumn<bool>("haveReading");
    QTest::addColumn<int>("centivolts");
    QTest::addColumn<QString>("reading");

    // The refusal opens with the reading to two decimals, so 1005 becomes 10.05 V and 0 becomes
    // 0.00 V. Without a reading it says none has been read yet.
    QTest::newRow("no reading") << false << 0 << "No battery voltage has been read yet.";
    QTest::newRow("0 V") << true << 0 << "The battery voltage reads 0.00 V.";
    QTest::newRow("10.05 V") << true << 1005 << "The battery voltage reads 10.05 V.";
    QTest::newRow("15.60 V") << true << 1560 << "The battery voltage reads 15.60 V.";
}

void tst_SupplyGuard::refusalNamesTheReading()
{
    QFETCH(bool, haveReading);
    QFETCH(int, centivolts);
    QFETCH(QString, reading);
    const auto v = haveReading ? std::optional<quint16>(quint16(centivolts)) : std::nullopt;
    const QString text = supply::refusalText(v).english();
    QVERIFY2(text.startsWith(reading), qPrintable(text));
    QVERIFY(text.contains("12 to 14.5 V"));
    QVERIFY(text.contains("charger"));
}

void tst_SupplyGuard::writeWatch_data()
{
    QTest::addColumn<QList<int>>("readings"); // negative: no write running
    QTest::addColumn<QList<int>>("warnedAt");

    QTest::newRow("steady supply") << QList<int>{1300, 1290, 1280} << QList<int>{};
    QTest::newRow("one drop, one line") << QList<int>{1250, 1090, 1050, 1080} << QList<int>{1};
    // A warning fires once per drop below 1100. Readings of 1100 or 1150 in between do not re-arm
    // it, while the 1250 in the next row does.
    QTest::newRow("hovering at the limit")
        << QList<int>{1099, 1100, 1099, 1150, 1098} << QList<int>{0};
    QTest::newRow("recovered, then dropped again")
        << QList<int>{1050, 1250, 1050} << QList<int>{0, 2};
    QTest::newRow("low but not failing") << QList<int>{1150, 1100} << QList<int>{};
    QTest::newRow("no write running") << QList<int>{-900, -1000} << QList<int>{};
    // A reading taken with no write running re-arms the watch, so the next write's drop warns
    // again at index 2.
    QTest::newRow("next write warns again") << QList<int>{1000, -1000, 1000} << QList<int>{0, 2};
}

void tst_SupplyGuard::writeWatch()
{
    QFETCH(QList<int>, readings);
    QFETCH(QList<int>, warnedAt);
    supply::WriteWatch watch;
    QList<int> warned;
    for (int i = 0; i < readings.size(); ++i) {
        // The sign carries the write flag and the magnitude carries the reading, so -1000 is 10.00
        // V seen with no write running.
        const auto line = watch.reading(quint16(std::abs(readings[i])), readings[i] >= 0);
        if (line) {
            warned << i;
            QVERIFY2(line->english().contains(QString::asprintf(
                         "%d.%02d V", std::abs(readings[i]) / 100, std::abs(readings[i]) % 100)),
                     qPrintable(line->english()));
        }
    }
    QCOMPARE(warned, warnedAt);
}

QTEST_GUILESS_MAIN(tst_SupplyGuard)
#include "tst_supplyguard.moc"
