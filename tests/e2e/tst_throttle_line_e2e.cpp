// The throttle test as a bench line runs it: several virtual cables at once,
// and module after module on one cable, the program without a window judged
// by its printed lines, its exit status, its files and its JSON results
// (checked against their published schema).

#include "headlessprogram.h"
#include "recording.h"
#include "virtualcable.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace
{
// A whole run is about 17 s; a loaded machine, three at once, may stretch it a lot.
constexpr int runMs = 180000;
constexpr int waitMs = 30000;

// The program without a display, its output collected as it comes.
struct Program {
    explicit Program(const QStringList &arguments)
    {
        startWithoutWindow(process, QStringList{"--throttle-test"} + arguments);
    }
    QString out()
    {
        stdout_ += QString::fromLocal8Bit(process.readAllStandardOutput());
        return stdout_;
    }
    QString err()
    {
        stderr_ += QString::fromLocal8Bit(process.readAllStandardError());
        return stderr_;
    }
    int verdicts() { return out().count("verdict: "); }
    // Its exit status once it ended by itself, -1 otherwise.
    int finish()
    {
        if (!process.waitForFinished(runMs) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }

    QProcess process;
    QString stdout_;
    QString stderr_;
};

// Empty when `json` is valid by the schema in docs/, else why not.
QString schemaProblem(const QString &json)
{
    QProcess python;
    python.start("python3",
                 {"-c",
                  "import json, sys, jsonschema\n"
                  "schema = json.load(open(sys.argv[1]))\n"
                  "jsonschema.Draft7Validator.check_schema(schema)\n"
                  "jsonschema.validate(json.load(open(sys.argv[2])), schema)\n",
                  QStringLiteral(VALVORA_SOURCE_DIR "/docs/throttle-results.schema.json"), json});
    if (!python.waitForFinished(waitMs))
        return "python3 did not run: " + python.errorString();
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return QString::fromLocal8Bit(python.readAllStandardError());
    return {};
}

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                          : QJsonObject();
}

// A module's JSON entry, its report and its samples all name that module.
QString filesProblem(const QJsonObject &module, const QString &etmSerial)
{
    const QString report = module["report"].toString();
    QFile pdf(report);
    if (!QFileInfo(report).fileName().contains(etmSerial) || !pdf.open(QIODevice::ReadOnly) ||
        pdf.read(5) != "%PDF-")
        return "no report of its own: " + report;
    QString error;
    const valvora::Recording rec = valvora::readRecordingFile(module["samples"].toString(), &error);
    if (!error.isEmpty() || !rec.comment.contains("serial " + etmSerial))
        return "samples of another module: " + module["samples"].toString() + error + rec.comment;
    return {};
}

QJsonObject moduleOn(const QJsonArray &modules, const QString &port)
{
    for (const QJsonValue &m : modules)
        if (m["port"].toString() == port)
            return m.toObject();
    return {};
}

QString verdictOf(const QJsonObject &module, const QString &check)
{
    for (const QJsonValue &c : module["checks"].toArray())
        if (c["name"].toString() == check)
            return c["verdict"].toString();
    return {};
}
} // namespace

class TstThrottleLineE2e : public QObject
{
    Q_OBJECT

  private slots:
    // Three cables, three modules: a sound one, one whose motor draws too
    // much, and one whose cable is pulled mid-test. Each ends on its own,
    // every line and every result names its own port and module, and the
    // exit status is the worst verdict.
    void severalCablesAtOnce()
    {
        struct Bench {
            QString etmSerial;
            QString cableSerial;
            QStringList extra;
            QString verdict;
        };
        const QVector<Bench> benches = {
            {"111111111111", "1111111111111111", {}, "PASS"},
            {"222222222222", "2222222222222222", {"--throttle-fault", "motor 1.2"}, "FAIL"},
            {"333333333333", "3333333333333333", {}, "NOT TESTED"},
        };
        std::vector<std::unique_ptr<VirtualCable>> cables;
        QStringList arguments;
        for (const Bench &b : benches) {
            cables.push_back(std::make_unique<VirtualCable>(
                QStringList{"--etm-serial", b.etmSerial, "--serial", b.cableSerial} + b.extra));
            QVERIFY2(cables.back()->isReady(), qPrintable(cables.back()->errorString()));
            arguments << "--port" << cables.back()->linkPath();
        }
        QTemporaryDir folder;
        const QString results = folder.filePath("results.json");
        Program program(arguments +
                        QStringList{"--report", folder.filePath("m.pdf"), "--json", results});
        VirtualCable &pulled = *cables[2];
        QTRY_VERIFY_WITH_TIMEOUT(pulled.duty() > 300, waitMs);
        QCOMPARE(pulled.command("unplug"), "ok");

        const int status = program.finish();
        const QString out = program.out();
        const QString err = program.err();
        QVERIFY2(status >= 0, qPrintable(err));
        QVERIFY2(schemaProblem(results).isEmpty(), qPrintable(schemaProblem(results)));

        QStringList prefixes;
        for (size_t i = 0; i < cables.size(); ++i)
            prefixes << cables[i]->linkPath() + " " + benches[int(i)].etmSerial + ": ";
        for (const QString &line : out.split('\n', Qt::SkipEmptyParts)) {
            const bool named =
                std::any_of(prefixes.begin(), prefixes.end(),
                            [&line](const QString &p) { return line.startsWith(p); });
            QVERIFY2(named, qPrintable(line));
        }
        const QJsonArray modules = readJson(results)["modules"].toArray();
        QCOMPARE(modules.size(), 3);
        // Three runs' sampling at once on a busy machine may leave a plate
        // sampled too sparsely to judge: the program says so and leaves that
        // module NOT TESTED, its honest answer. The exit status is the worst
        // verdict given either way.
        bool anyFailed = false;
        for (size_t i = 0; i < cables.size(); ++i) {
            const Bench &b = benches[int(i)];
            const QJsonObject m = moduleOn(modules, cables[i]->linkPath());
            const QString verdict = m["verdict"].toString();
            const QString lines = out.split('\n').filter(prefixes[int(i)]).join('\n');
            const bool sparse =
                verdict == "NOT TESTED" &&
                lines.contains(QRegularExpression("samples too far apart|a gap in sampling"));
            QVERIFY2(verdict == b.verdict || sparse, qPrintable(lines + "\n" + err));
            QVERIFY2(lines.endsWith(prefixes[int(i)] + "verdict: " + verdict), qPrintable(lines));
            QCOMPARE(m["etm"]["serial"].toString(), b.etmSerial);
            QCOMPARE(m["cableSerial"].toString().toLower(), b.cableSerial);
            QVERIFY2(filesProblem(m, b.etmSerial).isEmpty(),
                     qPrintable(filesProblem(m, b.etmSerial)));
            anyFailed = anyFailed || verdict == "FAIL";
        }
        QCOMPARE(status, anyFailed ? 1 : 2);
        const QJsonObject faulty = moduleOn(modules, cables[1]->linkPath());
        if (faulty["verdict"].toString() == "FAIL")
            QCOMPARE(verdictOf(faulty, "Actuator current"), "FAIL");
        QVERIFY2(err.contains(prefixes[2] + "not tested to the end: the cable was unplugged"),
                 qPrintable(err));
        QCOMPARE(cables[0]->duty(), 0);
        QCOMPARE(cables[1]->duty(), 0);
    }

    // One cable, three modules one after the other: each is tested once,
    // only after the one before it was unplugged, with a report of its own;
    // Ctrl+C during the third ends it not tested with the drive off, and
    // the bench with its summary.
    void moduleAfterModule()
    {
        VirtualCable cable({"--etm-serial", "111111111111"});
        QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
        QTemporaryDir folder;
        const QString results = folder.filePath("results.json");
        Program program({"--repeat", "--port", cable.linkPath(), "--report",
                         folder.filePath("m.pdf"), "--json", results});
        const QStringList nextModules[] = {
            {"etm serial 222222222222", "throttle motor 1.2"},
            {"etm serial 333333333333", "throttle off"},
        };
        for (int done = 1; done <= 2; ++done) {
            QTRY_VERIFY_WITH_TIMEOUT(program.verdicts() == done, runMs);
            QCOMPARE(cable.command("etm unplug"), "ok");
            // A module is out for as long as a hand takes: the program sees it gone.
            QVERIFY(cable.clearLog());
            QTRY_VERIFY_WITH_TIMEOUT(cable.requests(0x10).size() >= 2, waitMs);
            for (const QString &command : nextModules[done - 1])
                QCOMPARE(cable.command(command), "ok");
            QCOMPARE(cable.command("etm plug"), "ok");
        }
        QTRY_VERIFY_WITH_TIMEOUT(cable.duty() > 300, waitMs);
        QCOMPARE(::kill(pid_t(program.process.processId()), SIGINT), 0);

        const int status = program.finish();
        const QString out = program.out();
        QVERIFY2(status == 1, qPrintable(QString::number(status) + out + program.err()));
        QVERIFY2(
            out.trimmed().endsWith("summary: 3 modules tested, 1 passed, 1 failed, 1 not tested"),
            qPrintable(out));
        QCOMPARE(program.verdicts(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(cable.duty(), 0, waitMs);
        QVERIFY2(schemaProblem(results).isEmpty(), qPrintable(schemaProblem(results)));

        const QJsonArray modules = readJson(results)["modules"].toArray();
        const QStringList serials = {"111111111111", "222222222222", "333333333333"};
        const QStringList verdicts = {"PASS", "FAIL", "NOT TESTED"};
        QCOMPARE(modules.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QJsonObject m = modules[i].toObject();
            QCOMPARE(m["etm"]["serial"].toString(), serials[i]);
            QCOMPARE(m["verdict"].toString(), verdicts[i]);
            QVERIFY2(
                out.contains(cable.linkPath() + " " + serials[i] + ": verdict: " + verdicts[i]),
                qPrintable(out));
            QVERIFY2(filesProblem(m, serials[i]).isEmpty(),
                     qPrintable(filesProblem(m, serials[i])));
        }
        // A failed check names its likely cause as the check lines do; the
        // checks that passed have none.
        QStringList diagnoses;
        for (int i = 0; i < 2; ++i)
            for (const QJsonValue &c : modules[i]["checks"].toArray()) {
                const QJsonValue diagnosis = c["diagnosis"];
                if (c["verdict"] != "FAIL")
                    QVERIFY(diagnosis.isNull());
                if (!diagnosis.isNull())
                    diagnoses << diagnosis.toString();
            }
        QVERIFY(!diagnoses.isEmpty());
        for (const QString &diagnosis : diagnoses)
            QVERIFY2(out.contains("  diagnosis: " + diagnosis), qPrintable(diagnosis));
        QCOMPARE(modules[2]["stopReason"].toString(), "cancelled");
        QCOMPARE(readJson(results).value("summary")["tested"].toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(TstThrottleLineE2e)
#include "tst_throttle_line_e2e.moc"
