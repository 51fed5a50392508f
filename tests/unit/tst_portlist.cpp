/*
 * Unit tests for the port list: the natural order used to sort device paths, the added and removed
 * lists between two scans, and how a PortEnumerator takes its ports from the VALVORA_PORTS
 * variable or from setListedPorts. Table-driven slots give string pairs or scan pairs together
 * with the expected results. The enumerator tests create real files in a temporary directory,
 * because only paths that exist count as present ports. The rescan test needs setUpNotifications
 * to be called before any file changes and each signal to arrive within five seconds.
 */
#include "portenumerator.h"

#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace valvora;

class TestPortList : public QObject
{
    Q_OBJECT

  private:
    // Creates an empty file at path, so the enumerator sees it as present; the file closes when f
    // goes out of scope, and a failed open fails the calling test.
    static void touch(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

  private slots:
    // Runs after every test function, so a list set with qputenv never carries over into the next
    // test.
    void cleanup() { qunsetenv("VALVORA_PORTS"); }

    // Each row gives the expected result of naturalLess in both directions; both false means the
    // two strings compare equal, and no row expects both true, which a strict ordering forbids.
    void naturalOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("aFirst");
        QTest::addColumn<bool>("bFirst");

        QTest::newRow("number by value") << "/dev/ttyS2"
                                         << "/dev/ttyS10" << true << false;
        QTest::newRow("same number") << "/dev/ttyS3"
                                     << "/dev/ttyS3" << false << false;
        // S and U differ before any digit is reached, so ttyS10 sorts first even though 10 is
        // greater than 0.
        QTest::newRow("letters decide before numbers") << "/dev/ttyS10"
                                                       << "/dev/ttyUSB0" << true << false;
        QTest::newRow("prefix first") << "/dev/ttyS"
                                      << "/dev/ttyS0" << true << false;
        QTest::newRow("COM ports") << "COM9"
                                   << "COM10" << true << false;
        // The first runs, 1 and 1, tie, so 10 against 9 decides and ACM1.9 comes first.
        QTest::newRow("second number decides") << "/dev/ttyACM1.10"
                                               << "/dev/ttyACM1.9" << false << true;
        // The values 2 and 2 are equal, so only the leading zero breaks the tie, and it puts the
        // longer run first.
        QTest::newRow("leading zeros tie-break") << "ttyS02"
                                                 << "ttyS2" << true << false;
        // Both runs are larger than a 64-bit integer can hold; the expected result still follows
        // their values, so the 20-digit run is the smaller one.
        QTest::newRow("long runs") << "p123456789012345678901"
                                   << "p99999999999999999999" << false << true;
        // At the same position a digit sorts before a letter.
        QTest::newRow("digit against letter") << "tty1"
                                              << "ttyA" << true << false;
    }

    // Both argument orders are checked, so a comparator that is right one way round and wrong the
    // other still fails.
    void naturalOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, aFirst);
        QFETCH(bool, bFirst);
        QCOMPARE(naturalLess(a, b), aFirst);
        QCOMPARE(naturalLess(b, a), bFirst);
    }

    // std::sort needs naturalLess to be a strict weak ordering; the expected list groups entries
    // by their letters and orders the numbers by value inside each group, e.g. ttyS2 before
    // ttyS10.
    void sortsAListNaturally()
    {
        QStringList ports{"/dev/ttyUSB10", "/dev/ttyS10", "/dev/ttyUSB2", "/dev/ttyS2",
                          "/dev/ttyACM0",  "/dev/ttyS0",  "/dev/ttyS1"};
        std::sort(ports.begin(), ports.end(), naturalLess);
        QCOMPARE(ports, (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2",
                                     "/dev/ttyS10", "/dev/ttyUSB2", "/dev/ttyUSB10"}));
    }

    // The order within a scan does not matter, and a port swapped for another in one step is
    // reported once as added and once as removed.
    void diff_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");

        const QStringList none;
        QTest::newRow("unchanged")
            << QStringList{"a", "b"} << QStringList{"a", "b"} << none << none;
        QTest::newRow("reordered is unchanged")
            << QStringList{"a", "b"} << QStringList{"b", "a"} << none << none;
        QTest::newRow("first ports")
            << none << QStringList{"a", "b"} << QStringList{"a", "b"} << none;
        QTest::newRow("all gone") << QStringList{"a", "b"} << none << none << QStringList{"a", "b"};
        QTest::newRow("one in, one out") << QStringList{"a", "b", "c"} << QStringList{"a", "c", "d"}
                                         << QStringList{"d"} << QStringList{"b"};
        QTest::newRow("replaced at once")
            << QStringList{"/dev/ttyUSB0"} << QStringList{"/dev/ttyUSB1"}
            << QStringList{"/dev/ttyUSB1"} << QStringList{"/dev/ttyUSB0"};
    }

    void diff()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        const PortListDiff d = diffPorts(before, after);
        QCOMPARE(d.added, added);
        QCOMPARE(d.removed, removed);
        // isEmpty must be true exactly when both lists are empty.
        QCOMPARE(d.isEmpty(), added.isEmpty() && removed.isEmpty());
    }

    // The files are given in the order B10 before A2, which is the reverse of natural order, so
    // the expected result shows that the variable's order is kept.
    void listedPortsReplaceTheSystemList()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString b = dir.filePath("ttyB10");
        const QString a = dir.filePath("ttyA2");
        const QString missing = dir.filePath("gone");
        touch(b);
        touch(a);

        PortEnumerator e;
        // Existing paths in the order given; missing ones, empty entries and
        // repeats are not present ports.
        qputenv("VALVORA_PORTS", QStringList{b, missing, "", a, b}.join(':').toLocal8Bit());
        QCOMPARE(e.ports(), (QStringList{b, a}));

        // The same enumerator now gives a different answer, so ports() reads the variable on every
        // call; a set but empty value gives no ports.
        qputenv("VALVORA_PORTS", QByteArray());
        QCOMPARE(e.ports(), QStringList());
    }

    // Paths from the command line replace the list as the variable does,
    // a path with colons (udev's by-path names) included, and win over it.
    void commandLinePortsTakePrecedence()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fromEnvironment = dir.filePath("ttyEnv");
        const QString byPath = dir.filePath("pci-0000:00:14.0-usb-0:2:1.0-port0");
        touch(fromEnvironment);
        touch(byPath);
        qputenv("VALVORA_PORTS", fromEnvironment.toLocal8Bit());

        PortEnumerator e;
        // setListedPorts is static and also affects e, which was built before the call; the path
        // that contains colons survives because the entries are passed separately rather than
        // joined with ':'.
        PortEnumerator::setListedPorts({dir.filePath("gone"), byPath, byPath});
        QCOMPARE(e.ports(), QStringList{byPath});

        // An empty list hands the choice back to the variable; it also keeps the static list from
        // reaching later tests, which cleanup does not reset.
        PortEnumerator::setListedPorts({});
        QCOMPARE(e.ports(), QStringList{fromEnvironment});
    }

    void rescanNoticesListedPathsComingAndGoing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString stays = dir.filePath("stays");
        const QString comes = dir.filePath("comes");
        touch(stays);
        // comes is listed but does not exist yet, so the first scan holds only stays.
        qputenv("VALVORA_PORTS", (stays + ':' + comes).toLocal8Bit());

        PortEnumerator e;
        // Notifications are set up before any file changes, so each later change shows up as a
        // difference from that first scan.
        e.setUpNotifications();
        QSignalSpy discovered(&e, &PortEnumerator::deviceDiscovered);
        QSignalSpy removed(&e, &PortEnumerator::deviceRemoved);

        touch(comes);
        QVERIFY(discovered.wait(5000));
        QCOMPARE(discovered.takeFirst().at(0).toString(), comes);

        QVERIFY(QFile::remove(comes));
        QVERIFY(removed.wait(5000));
        QCOMPARE(removed.takeFirst().at(0).toString(), comes);

        // A path present from the start is noticed going too, and nothing else
        // was said meanwhile.
        QVERIFY(QFile::remove(stays));
        QVERIFY(removed.wait(5000));
        QCOMPARE(removed.takeFirst().at(0).toString(), stays);
        // Both spies were emptied with takeFirst, so zero counts mean no other signal was raised
        // along the way.
        QCOMPARE(discovered.count(), 0);
        QCOMPARE(removed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPortList)
#include "tst_portlist.moc"
