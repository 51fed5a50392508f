/*
 * Checks parseCommandLine, which turns an argument list into a CommandLine holding an action (Run,
 * ShowText or Error), a text to print and the chosen options. Each data function fills a table of
 * rows. Its matching test function fetches one row, puts the program name in front as argv[0], and
 * compares the parsed result field by field. Error rows are checked only by substrings of the
 * text, so the wording around them may change. The help test reads the --help text itself for line
 * width, the two usage lines, the exit-status table and repeated sentences.
 */
#include "commandline.h"

#include <QtTest>

using namespace valvora;

using Action = CommandLine::Action;
// Registering the enum as a metatype lets QTest::addColumn and QFETCH carry Action values in data
// rows.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

  private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("textHas"); // part of what is printed
        // Expected device paths in the order given. Every row without an accepted --port expects
        // the empty list named none.
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("reset");

        // The rows that must leave ports empty share this list, so any stray path kept by the
        // parser fails the QCOMPARE on ports.
        const QStringList none;
        QTest::newRow("no options: the window")
            << QStringList{} << Action::Run << QString() << none << false << false;
        QTest::newRow("--help") << QStringList{"--help"} << Action::ShowText << "--port PATH"
                                << none << false << false;
        // With -h present the action is ShowText and demo stays false, even though --demo came
        // first, so help wins over the other options.
        QTest::newRow("-h beside other options") << QStringList{"--demo", "-h"} << Action::ShowText
                                                 << "--reset-settings" << none << false << false;
        // The expected text is joined at compile time with the VALVORA_VERSION macro, so the row
        // follows the build's version and demands a trailing newline.
        QTest::newRow("--version")
            << QStringList{"--version"} << Action::ShowText << "valvora " VALVORA_VERSION "\n"
            << none << false << false;
        // Both spellings, a separate value and --port=PATH, are accepted, and ports keeps them in
        // the order given rather than sorted.
        QTest::newRow("--port, repeated, in order")
            << QStringList{"--port", "/dev/ttyUSB1", "--port=/dev/ttyUSB0"} << Action::Run
            << QString() << QStringList{"/dev/ttyUSB1", "/dev/ttyUSB0"} << false << false;
        // The parser takes the path as given, without checking that a device exists there.
        QTest::newRow("--port of a path that is not there yet")
            << QStringList{"--port", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0"}
            << Action::Run << QString()
            << QStringList{"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0"} << false << false;
        // --port as the last argument has no value to take, so the action is Error.
        QTest::newRow("--port without its path")
            << QStringList{"--port"} << Action::Error << "Missing value after '--port'" << none
            << false << false;
        // --port= does supply a value, but an empty one, and this gives its own message, distinct
        // from a missing value.
        QTest::newRow("--port with an empty path")
            << QStringList{"--port="} << Action::Error << "--port needs a device path" << none
            << false << false;
        QTest::newRow("--demo") << QStringList{"--demo"} << Action::Run << QString() << none << true
                                << false;
        // --demo and --port exclude each other. On this error ports stays empty even though a path
        // was given.
        QTest::newRow("--demo with --port")
            << QStringList{"--demo", "--port", "/dev/ttyS0"} << Action::Error << "takes no --port"
            << none << false << false;
        QTest::newRow("--reset-settings")
            << QStringList{"--reset-settings"} << Action::Run << QString() << none << false << true;
        // Unknown names are quoted without their leading dashes.
        QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::Error
                                        << "Unknown option 'bogus'" << none << false << false;
        // The short form is quoted the same way as the long one, without its dash.
        QTest::newRow("unknown short option")
            << QStringList{"-x"} << Action::Error << "Unknown option 'x'" << none << false << false;
        // Positional arguments are refused; the parser accepts none.
        QTest::newRow("stray argument")
            << QStringList{"file.etm"} << Action::Error << "unexpected argument 'file.etm'" << none
            << false << false;
        // The application object takes these itself, as it always did.
        QTest::newRow("Qt's own options pass")
            << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse"} << Action::Run
            << QString() << none << false << false;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Action, action);
        QFETCH(QString, textHas);
        QFETCH(QStringList, ports);
        QFETCH(bool, demo);
        QFETCH(bool, reset);

        // argv[0] is supplied here, so the rows list only the options.
        const CommandLine c = parseCommandLine(QStringList{"valvora"} + arguments);
        QCOMPARE(c.action, action);
        // The parsed text serves as the failure message, so a mismatch shows what would have been
        // printed.
        QVERIFY2(c.text.contains(textHas), qPrintable(c.text));
        // Every error must begin with the program-name prefix and point the user at --help.
        if (action == Action::Error)
            QVERIFY2(c.text.startsWith("valvora: ") && c.text.contains("--help"),
                     qPrintable(c.text));
        QCOMPARE(c.ports, ports);
        QCOMPARE(c.demo, demo);
        QCOMPARE(c.resetSettings, reset);
    }

    // The headless throttle test: its options only go together.
    void throttleTest_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // part of the error text; empty: accepted
        // Expected report and limits paths, compared only in accepted rows.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("limits");

        QTest::newRow("test with its report") << QStringList{"--throttle-test", "--report", "a.pdf"}
                                              << QString() << "a.pdf" << QString();
        // Options may follow --throttle-test in any order and in either value spelling, and --port
        // is allowed with it.
        QTest::newRow("with limits and a port")
            << QStringList{"--throttle-test", "--report=r.pdf", "--limits",
                           "l.txt",           "--port",         "/dev/ttyUSB0"}
            << QString() << "r.pdf"
            << "l.txt";
        // --throttle-test alone is refused because the report file is required.
        QTest::newRow("no report")
            << QStringList{"--throttle-test"} << "needs --report FILE" << QString() << QString();
        QTest::newRow("empty report") << QStringList{"--throttle-test", "--report="}
                                      << "--report needs a file name" << QString() << QString();
        QTest::newRow("empty limits")
            << QStringList{"--throttle-test", "--report", "a.pdf", "--limits="}
            << "--limits needs a file name" << QString() << QString();
        // --report, --limits and --repeat are each refused without --throttle-test, all with the
        // same wording.
        QTest::newRow("report without the test")
            << QStringList{"--report", "a.pdf"} << "go with --throttle-test" << QString()
            << QString();
        QTest::newRow("limits without the test")
            << QStringList{"--limits", "l.txt"} << "go with --throttle-test" << QString()
            << QString();
        QTest::newRow("with the demo")
            << QStringList{"--throttle-test", "--report", "a.pdf", "--demo"} << "takes no --demo"
            << QString() << QString();
        // --json with - as its value is accepted. Only the action, throttleTest and the two paths
        // are compared, not the bench flags.
        QTest::newRow("a bench: every port, repeated, results as JSON")
            << QStringList{"--throttle-test", "--report", "a.pdf", "--all-ports",
                           "--repeat",        "--json",   "-"}
            << QString() << "a.pdf" << QString();
        // --all-ports and --port exclude each other.
        QTest::newRow("every port and a port")
            << QStringList{"--throttle-test", "--report", "a.pdf", "--all-ports", "--port", "/p"}
            << "--all-ports takes no --port" << QString() << QString();
        QTest::newRow("repeat without the test")
            << QStringList{"--repeat"} << "go with --throttle-test" << QString() << QString();
        QTest::newRow("empty JSON file")
            << QStringList{"--throttle-test", "--report", "a.pdf", "--json="}
            << "--json needs a file name" << QString() << QString();
    }

    void throttleTest()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, report);
        QFETCH(QString, limits);

        const CommandLine c = parseCommandLine(QStringList{"valvora"} + arguments);
        // A non-empty error column marks a row that must fail. The other fields are not compared
        // then.
        if (!error.isEmpty()) {
            QCOMPARE(c.action, Action::Error);
            QVERIFY2(c.text.contains(error), qPrintable(c.text));
            return;
        }
        QCOMPARE(c.action, Action::Run);
        QVERIFY(c.throttleTest);
        QCOMPARE(c.reportPath, report);
        QCOMPARE(c.limitsPath, limits);
    }

    // The shared history store: an address without a password, which would
    // show in every process list.
    void historyServer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // part of the error text; empty: accepted
        // An address with a user name but no password is accepted and kept as written.
        QTest::newRow("address") << QStringList{"--history", "postgresql://bench@db/valvora"}
                                 << QString();
        QTest::newRow("with the headless test")
            << QStringList{"--throttle-test", "--report", "a.pdf", "--history",
                           "postgres://bench@db:5433/valvora"}
            << QString();
        // The scheme is valid here. The row is refused only because of the password part.
        QTest::newRow("password") << QStringList{"--history", "postgresql://bench:pw@db/valvora"}
                                  << "takes no password";
        // A file path is refused; only the scheme form is accepted.
        QTest::newRow("not postgresql")
            << QStringList{"--history", "/tmp/history.sqlite"} << "needs a postgresql:// address";
        // With no address given, the error only has to name the option.
        QTest::newRow("no address") << QStringList{"--history"} << "--history";
    }

    void historyServer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CommandLine c = parseCommandLine(QStringList{"valvora"} + arguments);
        QCOMPARE(c.action, error.isEmpty() ? Action::Run : Action::Error);
        QVERIFY2(c.text.contains(error), qPrintable(c.text));
        // In every accepted row the address is the last argument, so arguments.last() is the
        // expected value.
        if (error.isEmpty())
            QCOMPARE(c.historyServer, arguments.last());
    }

    // --help is also the man page's source (help2man): lines a terminal
    // shows unbroken, both forms of the command, every exit status of
    // each, and nothing said twice.
    void help()
    {
        const QString text = parseCommandLine({"valvora", "--help"}).text;
        // Width is counted in QChar units, so the limit is 80 UTF-16 code units per line.
        for (const QString &line : text.split('\n'))
            QVERIFY2(line.size() <= 80,
                     qPrintable(QString("%1 columns: %2").arg(line.size()).arg(line)));

        // The pattern is anchored with ^ to the start of the whole text. The two usage forms must
        // therefore be the first two lines, the second indented by spaces and starting with "or:".
        QVERIFY2(QRegularExpression(
                     "^Usage: valvora \\[--port PATH\\]\\.\\.\\. \\[--demo\\] "
                     "\\[--reset-settings\\]\\n +or: valvora --throttle-test "
                     "--report FILE\\.pdf \\[--limits FILE\\] \\[--port PATH\\]\\.\\.\\.\\n")
                     .match(text)
                     .hasMatch(),
                 qPrintable(text));
        // The leading newline in the search requires the heading on its own line. indexOf gives -1
        // when the heading is absent, and requiring > 0 also rules out the heading being at offset
        // 0.
        const int exitAt = text.indexOf("\nExit status:\n");
        QVERIFY2(exitAt > 0, qPrintable(text));
        // Only the text from the heading onward is searched, so status codes mentioned earlier in
        // the help do not count.
        const QString exits = text.mid(exitAt);
        // Each status 0 to 4 must start a line indented by two spaces and be followed by two
        // spaces and a non-blank description.
        for (const char *status : {"0", "1", "2", "3", "4"})
            QVERIFY2(exits.contains(QRegularExpression(QString("\\n  %1  \\S").arg(status))),
                     qPrintable(status + ("\n" + exits)));
        // The meanings are plain substrings of the exit section, so their order and the words
        // around them are free.
        for (const char *meaning : {"PASS", "FAIL", "NOT TESTED", "no cable",
                                    "report could not be written", "command line", "demo"})
            QVERIFY2(exits.contains(meaning), meaning);

        // simplified() folds newlines and runs of spaces into single spaces, so a sentence wrapped
        // over lines compares equal to an unwrapped one. The lookbehind splits after ., ! or ?
        // followed by a space and keeps the punctuation with its sentence.
        QStringList sentences =
            text.simplified().split(QRegularExpression("(?<=[.!?]) "), Qt::SkipEmptyParts);
        // After sorting, identical sentences sit next to each other, so comparing neighbours finds
        // every repeat in one pass.
        sentences.sort();
        for (int i = 1; i < sentences.size(); ++i)
            QVERIFY2(sentences[i] != sentences[i - 1], qPrintable("twice: " + sentences[i]));
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
