// Workshop safety against the virtual cable: the supply guard before a
// write, the time left beside the bar, the support log with the frames on
// the line, and the drive switched off when the program closes.

#include "heldport.h"
#include "linksession.h"
#include "updatedialog.h"
#include "windowbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include <csignal>

using namespace valvora;

namespace
{
constexpr int waitMs = 30000;

// Answers the modal windows that come up, one step each, in order. A step
// gets the active modal window and says whether it was the one it expected.
class ModalScript
{
  public:
    using Step = std::function<bool(QWidget *)>;

    explicit ModalScript(QList<Step> steps) : steps(std::move(steps))
    {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == last || done >= this->steps.size())
                return;
            if (this->steps[done](modal)) {
                last = modal;
                ++done;
            }
        });
        poll.start();
    }
    bool finished() const { return done == steps.size(); }

    // A message box: its objectName or, when it has none, its title, then
    // its text are recorded, and `button` is pressed; a write's warning is
    // answered for the write alone, without a backup first.
    static Step answerBox(QMessageBox::StandardButton button, QStringList *seen)
    {
        return [button, seen](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return false;
            *seen << (box->objectName().isEmpty() ? box->windowTitle() : box->objectName())
                  << box->text();
            if (QCheckBox *backup = box->checkBox())
                backup->setChecked(false);
            box->button(button)->click();
            return true;
        };
    }

  private:
    QList<Step> steps;
    QTimer poll;
    QWidget *last = nullptr;
    int done = 0;
};

class Bench : public WindowBench
{
  public:
    using WindowBench::WindowBench;

    bool etmReady()
    {
        return cable.isReady() &&
               QTest::qWaitFor([&] { return text("etm_lineEdit") == "ETM connected"; }, waitMs) &&
               QTest::qWaitFor([&] { return !text("hardwarePartNumberLineEdit").isEmpty(); },
                               waitMs);
    }
    // The cycle follows reads and writes on the Programming tab, clicked the
    // way the user does it.
    bool openProgrammingTab()
    {
        if (!etmReady())
            return false;
        auto *tabs = widget<QTabWidget>("diag_tabWidget");
        QTabBar *bar = tabs->findChild<QTabBar *>();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        return tabs->currentIndex() == 3;
    }
    // File 2 of the card, read from this ETM's hardware: a write of it asks
    // nothing about the image.
    bool chooseImageOfThisEtm()
    {
        auto *down = widget<QToolButton>("filedown_toolButton");
        return QTest::qWaitFor([&] { return text("file_count_label") == "File 3 of 3"; }, waitMs) &&
               QTest::qWaitFor([&] { return down->isEnabled(); }, waitMs) &&
               (down->click(), QTest::qWaitFor(
                                   [&] {
                                       return text("file_count_label") == "File 2 of 3" &&
                                              widget<QPlainTextEdit>("File_info_textEdit")
                                                  ->toPlainText()
                                                  .contains("30785421 AB");
                                   },
                                   waitMs));
    }
    // WRITE Flash is offered: enabled, with the chosen file's records shown.
    bool writeOffered()
    {
        return QTest::qWaitFor(
            [&] {
                return widget<QPushButton>("WriteFlash_pushButton")->isEnabled() &&
                       !widget<QPlainTextEdit>("File_info_textEdit")->toPlainText().isEmpty();
            },
            waitMs);
    }
    bool batteryShows(const QString &volts)
    {
        return QTest::qWaitFor(
            [&] { return text("battery_lineEdit") == "Battery voltage: " + volts + " Volts"; },
            waitMs);
    }
    bool letCycleRun(int passes)
    {
        const int target = count(0x10) + passes;
        return QTest::qWaitFor([&] { return count(0x10) >= target; }, waitMs);
    }
    QStringList infoLines() const
    {
        const QString t = widget<QPlainTextEdit>("info_plainTextEdit")->toPlainText();
        return t.isEmpty() ? QStringList() : t.split('\n');
    }
};

} // namespace

class tst_SafetyE2e : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs); }
    void supplyGuard_data();
    void supplyGuard();
    void supplyDropDuringWrite();
    void timeLeftMovesDuringRead();
    void timeLeftInUpdateDialog();
    void supportLog_data();
    void supportLog();
    void exitSwitchesDriveOff_data();
    void exitSwitchesDriveOff();
    void signalEndsLikeExit_data();
    void signalEndsLikeExit();
    void portProblemShown();
};

void tst_SafetyE2e::supplyGuard_data()
{
    QTest::addColumn<QString>("centivolts");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("entersProgramming");

    const QString warning = "   Warning !!!";
    QTest::newRow("10.50 V: refused") << "1050"
                                      << "10.50" << QList<int>{QMessageBox::Ok}
                                      << QStringList{"supplyRefused_messageBox"} << false;
    QTest::newRow("11.50 V: confirmed, then the usual warning")
        << "1150"
        << "11.50" << QList<int>{QMessageBox::Ok, QMessageBox::Ok}
        << QStringList{"supplyLow_messageBox", warning} << true;
    QTest::newRow("11.50 V: declined") << "1150"
                                       << "11.50" << QList<int>{QMessageBox::Cancel}
                                       << QStringList{"supplyLow_messageBox"} << false;
    QTest::newRow("12.60 V: only the usual warning")
        << "1260"
        << "12.60" << QList<int>{QMessageBox::Ok} << QStringList{warning} << true;
    QTest::newRow("15.20 V: refused") << "1520"
                                      << "15.20" << QList<int>{QMessageBox::Ok}
                                      << QStringList{"supplyRefused_messageBox"} << false;
}

void tst_SafetyE2e::supplyGuard()
{
    QFETCH(QString, centivolts);
    QFETCH(QString, shown);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(bool, entersProgramming);

    Bench b;
    QVERIFY(b.openProgrammingTab());
    QCOMPARE(b.cable.command("battery " + centivolts), QString("ok"));
    QVERIFY(b.batteryShows(shown));
    QVERIFY(b.chooseImageOfThisEtm());
    auto *write = b.widget<QPushButton>("WriteFlash_pushButton");
    QVERIFY(b.writeOffered());
    b.cable.clearLog();

    QStringList seen;
    QList<ModalScript::Step> steps;
    for (int answer : answers)
        steps << ModalScript::answerBox(QMessageBox::StandardButton(answer), &seen);
    ModalScript script(steps);
    write->click();
    QVERIFY(script.finished());
    QStringList names;
    for (int i = 0; i < seen.size(); i += 2)
        names << seen[i];
    QCOMPARE(names, boxes);
    // Every supply message names the voltage read.
    if (boxes.first().startsWith("supply"))
        QVERIFY2(seen[1].contains(shown + " V"), qPrintable(seen[1]));

    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.data(0x40), entersProgramming ? QStringList{"01"} : QStringList{});
}

// A running write is never stopped for the supply, but the user is told.
void tst_SafetyE2e::supplyDropDuringWrite()
{
    Bench b({"--write-time", "20"});
    QVERIFY(b.openProgrammingTab());
    // The oldest image, whose software differs from the ETM's.
    auto *down = b.widget<QToolButton>("filedown_toolButton");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), QString("File 3 of 3"), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(down->isEnabled(), waitMs);
    down->click();
    down->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), QString("File 1 of 3"), waitMs);
    auto *write = b.widget<QPushButton>("WriteFlash_pushButton");
    QVERIFY(b.writeOffered());
    QStringList seen;
    ModalScript script({ModalScript::answerBox(QMessageBox::Ok, &seen)});
    write->click();
    QVERIFY(script.finished());
    QTRY_VERIFY_WITH_TIMEOUT(b.widget<QProgressBar>("progressBar")->value() > 0, waitMs);

    QCOMPARE(b.cable.command("battery 1040"), QString("ok"));
    const QString warning = "WARNING: the supply has dropped to 10.40 V during the write.";
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().filter(warning).size() == 1, waitMs);
    QVERIFY(b.letCycleRun(5));
    QCOMPARE(b.infoLines().filter("WARNING").size(), 1);
    QVERIFY(b.cable.state("write") != "0/224");
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), 60000);
}

void tst_SafetyE2e::timeLeftMovesDuringRead()
{
    Bench b({"--read-time", "10"});
    QVERIFY(b.openProgrammingTab());
    auto *read = b.widget<QPushButton>("ReadFlash_pushButton");
    QTRY_VERIFY_WITH_TIMEOUT(read->isEnabled(), waitMs);
    auto *bar = b.widget<QProgressBar>("progressBar");
    const QString format = bar->format();
    auto *label = b.widget<QLabel>("timeLeft_label");
    QCOMPARE(label->text(), QString());

    read->click();
    const QRegularExpression shape("^\\d+:\\d\\d elapsed, about \\d+:\\d\\d left$");
    QTRY_VERIFY_WITH_TIMEOUT(shape.match(label->text()).hasMatch(), waitMs);
    const QString first = label->text();
    QTRY_VERIFY_WITH_TIMEOUT(label->text() != first && shape.match(label->text()).hasMatch(),
                             waitMs);
    // The bar itself is the job's alone.
    QCOMPARE(bar->maximum(), 256);
    QCOMPARE(bar->format(), format);
}

// The update dialog's bar has its own line, which follows what the transfer
// sets and empties when the bar is reset for the next file.
void tst_SafetyE2e::timeLeftInUpdateDialog()
{
    WindowUnderTest w;
    w.open({});
    auto *dialog = w.window->findChild<UpdateDialog *>();
    QVERIFY(dialog);
    auto *label = dialog->findChild<QLabel *>("update_timeLeft_label");
    QVERIFY(label);
    dialog->SetProgressMax(2048);
    dialog->SetProgress(300);
    QVERIFY2(QRegularExpression("^0:0\\d elapsed").match(label->text()).hasMatch(),
             qPrintable(label->text()));
    dialog->Init();
    QCOMPARE(label->text(), QString());
    QCOMPARE(dialog->findChild<QProgressBar *>("update_progressBar")->format(), QString("%p %"));
}

void tst_SafetyE2e::supportLog_data()
{
    QTest::addColumn<bool>("fromAbout");
    QTest::newRow("Ctrl+Shift+L") << false;
    QTest::newRow("About box") << true;
}

void tst_SafetyE2e::supportLog()
{
    QFETCH(bool, fromAbout);
    Bench b;
    QVERIFY(b.etmReady());
    // A message of two lines, as the flash jobs post them: the info box shows
    // it as it is, the log with its time.
    emit b.window->session()->infoLine("Flash write failed:\nno answer from the ETM");
    QVERIFY(b.widget<QPlainTextEdit>("info_plainTextEdit")
                ->toPlainText()
                .endsWith("Flash write failed:\nno answer from the ETM"));
    const QDir dir(b.cable.directory());
    // A file of the name chosen is there already, and stays as it is.
    const QString wanted = dir.filePath("support.txt");
    {
        QFile existing(wanted);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine\n");
    }

    QStringList seen;
    QString contents; // what the log holds, as the user was told before saving
    QList<ModalScript::Step> steps;
    if (fromAbout)
        steps << [](QWidget *w) {
            auto *save = w->findChild<QPushButton *>("supportLog_pushButton");
            if (!save)
                return false;
            QTimer::singleShot(0, save, &QPushButton::click);
            return true;
        };
    steps << [&contents](QWidget *w) {
        // A chooser without the box before it: every dialog open is closed,
        // so that the click returns and the wait below fails.
        if (qobject_cast<QFileDialog *>(w)) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
                    QTimer::singleShot(0, dialog, &QDialog::reject);
            return false;
        }
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box || box->objectName() != "supportLogContents_messageBox")
            return false;
        contents = box->text();
        QTimer::singleShot(0, box->button(QMessageBox::Save), &QPushButton::click);
        return true;
    };
    // The user takes a while over the name: at least into the next second.
    qint64 chooserSeen = 0;
    QDateTime chosenAt;
    steps << [&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        if (!chooser)
            return false;
        if (chooserSeen == 0) {
            chooserSeen = QDateTime::currentSecsSinceEpoch();
            seen << chooser->selectedFiles().value(0);
            chooser->selectFile(wanted);
        }
        if (QDateTime::currentSecsSinceEpoch() == chooserSeen)
            return false;
        chosenAt = QDateTime::currentDateTime();
        chosenAt.setTime(
            QTime(chosenAt.time().hour(), chosenAt.time().minute(), chosenAt.time().second()));
        QTimer::singleShot(0, chooser, [chooser] { static_cast<QDialog *>(chooser)->accept(); });
        return true;
    };
    steps << ModalScript::answerBox(QMessageBox::Ok, &seen);
    if (fromAbout)
        steps << [](QWidget *w) {
            if (!w->findChild<QPushButton *>("supportLog_pushButton"))
                return false;
            QTimer::singleShot(0, w, [w] { static_cast<QDialog *>(w)->accept(); });
            return true;
        };
    ModalScript script(steps);
    if (fromAbout)
        b.widget<QPushButton>("pushButton")->click();
    else
        QTest::keyClick(b.window.get(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(script.finished(), waitMs);

    for (const char *held : {"serial and part numbers", "port names", "user and machine names"})
        QVERIFY2(contents.contains(held), qPrintable(held + ("\n" + contents)));

    // The chooser offered a dated name; the log went beside the existing file.
    QVERIFY2(
        QRegularExpression("valvora-support-\\d{8}-\\d{6}\\.txt$").match(seen.value(0)).hasMatch(),
        qPrintable(seen.value(0)));
    const QString written = dir.filePath("support-2.txt");
    QCOMPARE(seen.value(1), QString("supportLogSaved_messageBox"));
    QVERIFY2(seen.value(2).endsWith(written), qPrintable(seen.value(2)));
    QFile kept(wanted);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine\n"));

    QFile log(written);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Its time is when it was written, not when the saving began.
    const QDateTime writtenAt = QDateTime::fromString(
        QRegularExpression("^Written: (.*)$", QRegularExpression::MultilineOption)
            .match(text)
            .captured(1),
        Qt::ISODate);
    QVERIFY2(writtenAt.isValid() && writtenAt >= chosenAt,
             qPrintable(writtenAt.toString(Qt::ISODate) + " < " + chosenAt.toString(Qt::ISODate)));
    for (const QString &part :
         {QString("> e0 00 00 20"), QString("< 06 00 00 fa"), QString("> e0 f0 00 30"),
          QString("> e0 10 00 10"), b.cable.linkPath() + ": opened; the cable answered here",
          QString("Serial number: 0123456789abcdef"),
          "Hardware part number: " + b.text("hardwarePartNumberLineEdit"),
          QString("Qt: ") + qVersion()})
        QVERIFY2(text.contains(part), qPrintable(part + "\n---\n" + text.left(3000)));
    // Every frame line carries its time: "2026-12-13 04:10:02.125 > e0 ...".
    const QRegularExpression frameLine(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} [<>]( [0-9a-f]{2})+$",
        QRegularExpression::MultilineOption);
    QVERIFY(frameLine.match(text).hasMatch());
    // The messages, and the cable and the ETM arriving, each with its time;
    // each value named once.
    const QString time = "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ";
    QVERIFY2(QRegularExpression("== Messages ==\\n(.*\\n)*" + time +
                                "Flash write failed:\\n +no answer from the ETM\\n")
                 .match(text)
                 .hasMatch(),
             qPrintable(text.left(3000)));
    for (const QString &event :
         {"cable connected on " + QRegularExpression::escape(b.cable.linkPath()),
          QString("ETM connected")})
        QVERIFY2(QRegularExpression("== Connections ==\\n(.*\\n)*" + time + event + "\\n")
                     .match(text)
                     .hasMatch(),
                 qPrintable(event + "\n---\n" + text.left(3000)));
    QVERIFY2(text.contains("\n" + b.text("battery_lineEdit") + "\n") &&
                 !text.contains("Battery: Battery"),
             qPrintable(text.left(3000)));
}

void tst_SafetyE2e::exitSwitchesDriveOff_data()
{
    QTest::addColumn<int>("duty");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QStringList>("sentOnExit");

    QTest::newRow("driven at 40 %") << 400 << "" << QStringList{""};
    QTest::newRow("never driven") << -1 << "" << QStringList{};
    QTest::newRow("switched off by the user") << 400 << "off" << QStringList{};
    // A stray frame must not reach a cable that is writing the ETM.
    QTest::newRow("driven, then a write runs") << 400 << "write" << QStringList{};
}

void tst_SafetyE2e::exitSwitchesDriveOff()
{
    QFETCH(int, duty);
    QFETCH(QString, then);
    QFETCH(QStringList, sentOnExit);

    Bench b;
    QVERIFY(b.openProgrammingTab());
    if (duty >= 0) {
        b.widget<QSlider>("verticalSlider")->setValue(duty);
        QTRY_COMPARE_WITH_TIMEOUT(b.cable.state("duty"), QString::number(duty), waitMs);
    }
    if (then == "off") {
        b.widget<QPushButton>("pwm_off_pushButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(b.cable.state("duty"), QString("0"), waitMs);
    } else if (then == "write") {
        QVERIFY(b.chooseImageOfThisEtm());
        auto *write = b.widget<QPushButton>("WriteFlash_pushButton");
        QVERIFY(b.writeOffered());
        QStringList seen;
        ModalScript script({ModalScript::answerBox(QMessageBox::Ok, &seen)});
        write->click();
        QVERIFY(script.finished());
        QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), QString("ETM Boot mode"), waitMs);
    }
    QVERIFY(b.letCycleRun(2));
    b.cable.clearLog();

    b.widget<QPushButton>("exit_pushButton")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!b.window->isVisible(), waitMs);
    b.window.reset();

    QTRY_COMPARE_WITH_TIMEOUT(b.data(0x01), sentOnExit, waitMs);
    QCOMPARE(b.cable.state("duty"), QString("0"));
}

void tst_SafetyE2e::signalEndsLikeExit_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("end of session (SIGTERM)") << int(SIGTERM);
    QTest::newRow("terminal closed (SIGHUP)") << int(SIGHUP);
    QTest::newRow("Ctrl+C (SIGINT)") << int(SIGINT);
}

// The real program, ended by a signal, leaves through its event loop like
// Exit does (the window's destructor runs, with its drive-off), instead of
// being cut off where it stands.
void tst_SafetyE2e::signalEndsLikeExit()
{
    QFETCH(int, signal);
    VirtualCable cable;
    QVERIFY2(cable.isReady(), qPrintable(cable.errorString()));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VALVORA_PORTS", cable.linkPath());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("VALVORA_BINARY_DIR") + "/valvora", QStringList());
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!cable.requests(0x10).isEmpty(), waitMs);

    QCOMPARE(::kill(pid_t(program.processId()), signal), 0);
    QVERIFY(program.waitForFinished(waitMs));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// The only port is held by another program: the line under the indicators
// says which, while the status bar keeps its own words.
void tst_SafetyE2e::portProblemShown()
{
    Pty pty;
    QVERIFY(!pty.path.isEmpty());
    LockHolder holder(pty.path);
    if (holder.lockPath.isEmpty())
        QSKIP("no lock directory this user may write to");
    QVERIFY2(holder.held, qPrintable(holder.lockPath));

    WindowUnderTest w;
    w.open({pty.path});
    auto *line = w.widget<QLabel>("portProblem_label");
    const QString expected = QStringLiteral("%1 is in use by another program: sleep (pid %2).")
                                 .arg(pty.path)
                                 .arg(holder.process.processId());
    QTRY_VERIFY_WITH_TIMEOUT(line->isVisible() && line->text().startsWith(expected), waitMs);
    QCOMPARE(line->toolTip(), line->text());
    QTRY_COMPARE_WITH_TIMEOUT(w.window->statusBar()->currentMessage(),
                              QString("Device not connected !"), waitMs);
}

QTEST_MAIN(tst_SafetyE2e)
#include "tst_safety_e2e.moc"
