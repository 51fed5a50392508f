#include "linkloss.h"

#include <QtTest>

using namespace valvora;

using Action = LinkLossPolicy::Action;
using ms = std::chrono::milliseconds;
Q_DECLARE_METATYPE(LinkLossPolicy::Action)

namespace
{
const QString path = QStringLiteral("/dev/ttyUSB0");

// Ticks every 100 ms from `from` to `to`, with the path present when
// `exists` says so and discovery running for one tick after each restart;
// the times of the restarts.
QList<int> restarts(LinkLossPolicy &policy, int from, int to,
                    const std::function<bool(int)> &exists)
{
    QList<int> at;
    bool discovering = false;
    for (int t = from; t <= to; t += 100) {
        const Action a = policy.tick(ms(t), exists(t), false, discovering);
        discovering = a == Action::Restart;
        if (discovering)
            at << t;
    }
    return at;
}
} // namespace

class tst_LinkLoss : public QObject
{
    Q_OBJECT

  private slots:
    void retriesWhilePathExistsThenStops();
    void firstRetryWaitsForThePath();
    void reconnectedOrListChangedEndsTheWatch();
    void portsChanged_data();
    void portsChanged();
    void userAsked_data();
    void userAsked();
};

void tst_LinkLoss::retriesWhilePathExistsThenStops()
{
    LinkLossPolicy policy;
    QCOMPARE(policy.portFailed(true, path, ms(1000)), Action::ShowRemoved);
    QVERIFY(policy.watching());
    QCOMPARE(policy.watchedPath(), path);
    // Half a second after the loss, then once a second for ten seconds, none
    // while the path is gone (3000 to 5000), and never again after that.
    const QList<int> at = restarts(policy, 1100, 30000, [](int t) { return t < 3000 || t > 5000; });
    QCOMPARE(at, (QList<int>{1500, 2500, 5100, 6100, 7100, 8100, 9100, 10100}));
    QVERIFY(!policy.watching());
}

void tst_LinkLoss::firstRetryWaitsForThePath()
{
    LinkLossPolicy policy;
    policy.portFailed(true, path, ms(0));
    QCOMPARE(restarts(policy, 100, 2900, [](int t) { return t >= 2000; }), (QList<int>{2000}));
    // Discovery running: nothing is started over it.
    QCOMPARE(policy.tick(ms(4000), true, false, true), Action::None);
    QCOMPARE(policy.tick(ms(4100), true, false, false), Action::Restart);
}

void tst_LinkLoss::reconnectedOrListChangedEndsTheWatch()
{
    LinkLossPolicy policy;
    policy.portFailed(true, path, ms(0));
    QCOMPARE(policy.tick(ms(500), true, false, false), Action::Restart);
    QCOMPARE(policy.tick(ms(600), true, true, false), Action::None);
    QVERIFY(!policy.watching());
    QCOMPARE(policy.tick(ms(2000), true, false, false), Action::None);

    // A change of the port list searches at once and takes over.
    policy.portFailed(true, path, ms(3000));
    QCOMPARE(policy.portsChanged(false, path, false, ms(3100)), Action::Restart);
    QVERIFY(!policy.watching());
    QCOMPARE(policy.tick(ms(4000), true, false, false), Action::None);
}

void tst_LinkLoss::portsChanged_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("watching");
    QTest::newRow("not connected") << false << false << Action::Restart << false;
    QTest::newRow("another port came or went") << true << true << Action::None << false;
    QTest::newRow("the cable's port went") << true << false << Action::ShowRemoved << true;
}

void tst_LinkLoss::portsChanged()
{
    QFETCH(bool, connected);
    QFETCH(bool, listed);
    QFETCH(Action, action);
    QFETCH(bool, watching);
    LinkLossPolicy policy;
    QCOMPARE(policy.portsChanged(connected, path, listed, ms(0)), action);
    QCOMPARE(policy.watching(), watching);
    // A probe failing during discovery starts no watch of its own.
    QCOMPARE(LinkLossPolicy().portFailed(false, path, ms(0)), Action::None);
}

void tst_LinkLoss::userAsked_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("discovering");
    QTest::addColumn<Action>("action");
    QTest::newRow("idle, no cable") << false << false << Action::Restart;
    QTest::newRow("searching already") << false << true << Action::None;
    QTest::newRow("connected") << true << false << Action::None;
}

void tst_LinkLoss::userAsked()
{
    QFETCH(bool, connected);
    QFETCH(bool, discovering);
    QFETCH(Action, action);
    QCOMPARE(LinkLossPolicy().userAsked(connected, discovering), action);
}

QTEST_GUILESS_MAIN(tst_LinkLoss)
#include "tst_linkloss.moc"
