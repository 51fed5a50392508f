// Fast sampling, the chart and recordings as the user meets them: the real
// window, offscreen, against the virtual cable on a pseudo-terminal.

#include "capturepanel.h"
#include "chartwindow.h"
#include "filechooser.h"
#include "filesizelimit.h"
#include "recording.h"
#include "sampler.h"
#include "windowbench.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QtTest>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace valvora;

using valvora::Sample;

namespace
{
constexpr int waitMs = 20000;
// Waits for a number of samples: a count, not a moment. A sanitizer build on
// a loaded machine took 20.4 s for 200 of them, so the limit is far above.
constexpr int samplesWaitMs = 120000;

class Bench : public WindowBench
{
  public:
    Bench() { CapturePanel::setRecordingsFolder(folder.filePath("recordings")); }

    bool identified()
    {
        if (!cable.isReady())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (text("etm_lineEdit") != "ETM connected" || count(0x30) == 0 || count(0x10) < 3) {
            if (waited.elapsed() > waitMs)
                return false;
            QTest::qWait(20);
        }
        return true;
    }
    valvora::Sampler *sampler() const { return window->findChild<valvora::Sampler *>(); }
    ChartWindow *chart() const { return window->findChild<ChartWindow *>(); }
    void click(const char *button)
    {
        QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
    }
    QStringList recordings() const
    {
        return QDir(folder.filePath("recordings")).entryList({"*.csv"}, QDir::Files, QDir::Name);
    }
    QString recordingPath(const QString &name) const
    {
        return QDir(folder.filePath("recordings")).filePath(name);
    }
    QMessageBox *messageBox() const
    {
        return window->findChild<QMessageBox *>("record_messageBox");
    }

    QTemporaryDir folder;
};

// Samples 10 ms apart over [from, to], the first after a gap when asked.
QVector<Sample> stretch(double from, double to, bool afterGap)
{
    QVector<Sample> samples;
    for (double t = from; t <= to + 1e-9; t += 0.01) {
        Sample s;
        s.time = t;
        s.tps1Degrees = 20 + t;
        samples.append(s);
    }
    samples.first().gapBefore = afterGap;
    return samples;
}

// Opens a recording in the chart and waits until it is shown or refused.
bool openRecording(ChartWindow *chart, const QString &path)
{
    QSignalSpy opened(chart, &ChartWindow::recordingOpened);
    if (!chart->openRecording(path) || !opened.wait(waitMs))
        return false;
    return opened.first().first().toBool();
}

// Takes the URLs the program asks the desktop to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void open(const QUrl &url) { opened << url; }
};

// The codes of the cycle's passes, from the first live-data request after a
// status request on: the sampler's last request may still reach the cable
// after the log was cleared (a sanitizer build on a busy machine showed it).
QString codesOfCyclePasses(Bench &b)
{
    const QStringList codes = b.codes();
    return codes.mid(codes.indexOf("10") + 1).join("");
}
} // namespace

class TstCaptureE2e : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    void chartRunsTheSamplerAndHandsBack();
    void recordingReopensWithTheSameValues();
    void writeErrorStopsRecording();
    void unplugEndsRecording();
    void lostEtmValuesAreCleared();
    void lostLinkSwitchesTheControlOff_data();
    void lostLinkSwitchesTheControlOff();
    void openRecordingStartsInTheRecordingsFolder();
    void openRecordingOfAPipeHoldsNothingUp();
    void chartBreaksTheLineAtAGap_data();
    void chartBreaksTheLineAtAGap();
    void chartShowsWhatIsGoodOfAFile_data();
    void chartShowsWhatIsGoodOfAFile();
};

void TstCaptureE2e::chartRunsTheSamplerAndHandsBack()
{
    Bench b;
    QVERIFY(b.identified());
    b.widget<QTabWidget>("diag_tabWidget")->setCurrentIndex(2);
    QCOMPARE(b.text("chart_pushButton"), "Chart");
    b.click("chart_pushButton");
    QVERIFY(b.chart()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(b.sampler()->isRunning(), waitMs);
    QVERIFY(b.cable.clearLog());
    // The plate driven from the control group while the chart runs.
    b.widget<QSlider>("verticalSlider")->setValue(300);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x20) >= 200, samplesWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.chart()->shownSamples() >= 200, samplesWaitMs);
    QCOMPARE(b.data(0x01), QStringList({"2c01"}));
    // Back to back: live-data requests follow one another with no status
    // request between them, which the cycle's pass, one of each in turn,
    // never sends (see the end of this test). How many come per status
    // request is the machine's speed, not the program's behaviour. Status
    // still comes, so the indicators stay live.
    const QStringList sent = b.codes();
    int backToBack = 0;
    for (int i = 1; i < sent.size(); ++i)
        backToBack += sent[i] == "20" && sent[i - 1] == "20";
    QVERIFY2(b.count(0x10) >= 2 && backToBack > 0,
             qPrintable(QString("%1 live-data requests right after another, %2 status requests")
                            .arg(backToBack)
                            .arg(b.count(0x10))));
    const QSet<QString> codes(sent.begin(), sent.end());
    QCOMPARE(codes, QSet<QString>({"01", "10", "20"}));
    // The tab's fields still follow: the plate has opened from its rest.
    QTRY_VERIFY_WITH_TIMEOUT(b.text("LiveData_ACTANG_lineEdit")
                                     .section(' ', 0, 0, QString::SectionSkipEmpty)
                                     .toDouble() > 15,
                             waitMs);

    // Closed: the cycle's pass again, one status and one live-data request.
    b.chart()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!b.sampler()->isRunning(), waitMs);
    QVERIFY(b.cable.clearLog());
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x20) >= 6, waitMs);
    QString pass = codesOfCyclePasses(b);
    pass.chop(pass.size() % 4);
    QCOMPARE(pass, QString("2010").repeated(pass.size() / 4));
}

void TstCaptureE2e::recordingReopensWithTheSameValues()
{
    Bench b;
    QVERIFY(b.identified());
    // Names of the next few seconds taken already: none is overwritten.
    const QDateTime now = QDateTime::currentDateTime();
    QVERIFY(QDir().mkpath(b.folder.filePath("recordings")));
    for (int s = 0; s < 10; ++s) {
        QFile taken(b.recordingPath(valvora::recordingFileName("140325004217", now.addSecs(s))));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("keep");
    }
    QSignalSpy sampled(b.sampler(), &valvora::Sampler::sampled);
    b.click("record_pushButton");
    QCOMPARE(b.text("record_pushButton"), "Stop recording");
    QTRY_VERIFY_WITH_TIMEOUT(sampled.size() >= 300, samplesWaitMs);
    b.click("record_pushButton");
    QCOMPARE(b.text("record_pushButton"), "Record");
    QVERIFY(!b.sampler()->isRunning());

    const QStringList files = b.recordings();
    QCOMPARE(files.size(), 11);
    QString made;
    for (const QString &f : files) {
        QFile file(b.recordingPath(f));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        if (content != "keep") {
            QVERIFY2(made.isEmpty(), "one new file");
            made = f;
        }
    }
    QVERIFY2(made.endsWith("_2.csv"), qPrintable(made));

    // The window says where the file went, and opens its folder.
    auto *label = b.widget<QLabel>("record_label");
    const QString folder = QDir::toNativeSeparators(b.folder.filePath("recordings"));
    const QString shown =
        QTextDocumentFragment::fromHtml(label->text()).toPlainText().remove(QChar(0x200B));
    QCOMPARE(shown, QString("Saved as %1 in %2").arg(made, folder));
    QCOMPARE(label->toolTip(), QDir::toNativeSeparators(b.recordingPath(made)));
    UrlCatcher desktop;
    QDesktopServices::setUrlHandler("file", &desktop, "open");
    const QString link = QRegularExpression("href=\"([^\"]*)\"").match(label->text()).captured(1);
    emit label->linkActivated(link);
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(desktop.opened, QList<QUrl>({QUrl::fromLocalFile(b.folder.filePath("recordings"))}));

    QVERIFY(openRecording(b.chart(), b.recordingPath(made)));
    const QVector<Sample> read = b.chart()->reviewSamples();
    QCOMPARE(read.size(), sampled.size());
    // Its time counts from its first sample.
    const double start = sampled.first().first().value<Sample>().time;
    QVERIFY(start > 0);
    for (int i = 0; i < read.size(); ++i) {
        Sample s = sampled[i].first().value<Sample>();
        s.time -= start;
        QCOMPARE(valvora::recordingRow(read[i]), valvora::recordingRow(s));
    }
    QCOMPARE(b.chart()->message(), QString("%1: %2 samples").arg(made).arg(read.size()));
}

void TstCaptureE2e::writeErrorStopsRecording()
{
    Bench b;
    QVERIFY(b.identified());
    // Files of this process may not grow beyond 4 KiB from now on (the
    // cable, started before, is not bound by it): a disk that fills up.
    FileSizeLimit limit(4096);
    QVERIFY(limit.isSet());
    b.click("record_pushButton");
    QCOMPARE(b.text("record_pushButton"), "Stop recording");
    QTRY_VERIFY_WITH_TIMEOUT(b.messageBox(), waitMs);
    limit.lift();
    const QString file = QDir::toNativeSeparators(b.recordingPath(b.recordings().value(0)));
    QCOMPARE(b.messageBox()->text(),
             QString("Recording stopped: cannot write %1: File too large").arg(file));
    QCOMPARE(b.text("record_pushButton"), "Record");
    b.messageBox()->accept();
    // The program goes on: the cycle's pass runs again.
    QTRY_VERIFY_WITH_TIMEOUT(!b.sampler()->isRunning(), waitMs);
    QVERIFY(b.cable.clearLog());
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= 3, waitMs);
    // What reached the file is whole rows.
    QString error;
    const valvora::Recording r = valvora::readRecordingFile(file, &error);
    QCOMPARE(error, QString());
    QVERIFY(!r.samples.isEmpty());
}

void TstCaptureE2e::unplugEndsRecording()
{
    Bench b;
    QVERIFY(b.identified());
    QSignalSpy sampled(b.sampler(), &valvora::Sampler::sampled);
    b.click("record_pushButton");
    QTRY_VERIFY_WITH_TIMEOUT(sampled.size() >= 100, samplesWaitMs);
    QCOMPARE(b.cable.command("unplug"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("record_pushButton"), "Record", waitMs);
    QVERIFY(!b.sampler()->isRunning());
    QVERIFY(!b.messageBox());
    QString error;
    const valvora::Recording r =
        valvora::readRecordingFile(b.recordingPath(b.recordings().value(0)), &error);
    QCOMPARE(error, QString());
    QCOMPARE(r.problem, QString());
    QCOMPARE(r.samples.size(), sampled.size());
    // Back to discovery, which finds the cable when it is plugged in again.
    QCOMPARE(b.cable.command("replug"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
}

void TstCaptureE2e::lostEtmValuesAreCleared()
{
    Bench b;
    QVERIFY(b.identified());
    auto *tabs = b.widget<QTabWidget>("diag_tabWidget");
    tabs->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("status_pot1_lineEdit"), "NO", waitMs);
    tabs->setCurrentIndex(2);
    QTRY_VERIFY_WITH_TIMEOUT(!b.text("LiveData_ACTANG_lineEdit").isEmpty(), waitMs);

    QCOMPARE(b.cable.command("etm unplug"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM not connected", waitMs);
    QVERIFY(b.cable.clearLog());
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x10) >= 4, waitMs); // passes go on
    for (const char *field :
         {"LiveData_ACTANG_lineEdit", "LiveData_TPS1DEG_lineEdit", "LiveData_CURR_lineEdit",
          "status_pot1_lineEdit", "status_pwm_lineEdit"})
        QVERIFY2(b.text(field).isEmpty(), field);
    QCOMPARE(b.text("control_pwm_Edit"), " 5  %");

    QCOMPARE(b.cable.command("etm plug"), "ok");
    QTRY_VERIFY_WITH_TIMEOUT(!b.text("LiveData_ACTANG_lineEdit").isEmpty(), waitMs);
    tabs->setCurrentIndex(1);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("status_pot1_lineEdit"), "NO", waitMs);

    // The cable gone: the SD card's picture goes idle with the others.
    QCOMPARE(b.style("SDC_widget"), "image: url(:/images/images/SD_OK.png);");
    QCOMPARE(b.cable.command("unplug"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.style("etm_widget"), "image: url(:/images/images/throttle.bmp)",
                              waitMs);
    QCOMPARE(b.style("SDC_widget"), "image: url(:/images/images/SD_ERR.png);");
    QVERIFY(b.text("status_pot1_lineEdit").isEmpty());
}

void TstCaptureE2e::lostLinkSwitchesTheControlOff_data()
{
    QTest::addColumn<QString>("lose");
    QTest::addColumn<QString>("back");
    QTest::newRow("cable replugged") << "unplug"
                                     << "replug";
    QTest::newRow("ETM replugged") << "etm unplug"
                                   << "etm plug";
}

// The cable switches the drive off when it loses its power or the ETM. The
// control then shows it off, nothing is sent to switch it on again, and a
// recording made afterwards says the duty in force: none.
void TstCaptureE2e::lostLinkSwitchesTheControlOff()
{
    QFETCH(QString, lose);
    QFETCH(QString, back);
    Bench b;
    QVERIFY(b.identified());
    b.widget<QTabWidget>("diag_tabWidget")->setCurrentIndex(2);
    auto *slider = b.widget<QSlider>("verticalSlider");
    slider->setValue(477);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("control_pwm_Edit"), "47  %", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.cable.duty(), 477, waitMs);
    QVERIFY(b.cable.clearLog());

    QCOMPARE(b.cable.command(lose), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 50, waitMs);
    QCOMPARE(b.text("control_pwm_Edit"), " 5  %");
    // The loss is seen: no poll reaches the cable until the link is back.
    const int pollsBefore = b.count(0x20);
    QCOMPARE(b.cable.command(back), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
    // Polling again on the link that came back; the text above may still be
    // the one from before the loss.
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x20) > pollsBefore, waitMs);
    QCOMPARE(b.cable.duty(), 0);

    QSignalSpy sampled(b.sampler(), &valvora::Sampler::sampled);
    b.click("record_pushButton");
    QTRY_VERIFY_WITH_TIMEOUT(sampled.size() >= 50, samplesWaitMs);
    b.click("record_pushButton");
    QString error;
    const valvora::Recording r =
        valvora::readRecordingFile(b.recordingPath(b.recordings().value(0)), &error);
    QCOMPARE(error, QString());
    QVERIFY(!r.samples.isEmpty());
    for (const Sample &s : r.samples)
        QCOMPARE(s.duty, 0.0);
    QCOMPARE(slider->value(), 50);
    QCOMPARE(b.text("control_pwm_Edit"), " 5  %");
    QCOMPARE(b.count(0x01), 0);
    QCOMPARE(b.cable.duty(), 0);
}

// The chooser opens where the recordings are, wherever the program started.
void TstCaptureE2e::openRecordingStartsInTheRecordingsFolder()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("my recordings");
    QVERIFY(QDir().mkpath(folder));
    CapturePanel::setRecordingsFolder(folder);
    ChartWindow chart;
    chart.show();
    QString started;
    answerFileChooser([&started](QFileDialog *chooser) {
        started = chooser->directory().absolutePath();
        chooser->reject();
    });
    QTest::mouseClick(chart.findChild<QPushButton *>("chart_open_pushButton"), Qt::LeftButton);
    QCOMPARE(started, QDir(folder).absolutePath());
}

// A named pipe chosen as a recording is refused at once: opening it to read
// would wait for a writer, and the window and the link with it.
void TstCaptureE2e::openRecordingOfAPipeHoldsNothingUp()
{
    Bench b;
    QVERIFY(b.identified());
    b.click("chart_pushButton");
    QTRY_VERIFY_WITH_TIMEOUT(b.sampler()->isRunning(), waitMs);
    const QString pipe = b.folder.filePath("pipe.csv");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // A program that waits in the open is let go after a while, so that the
    // test fails instead of hanging: the other end is opened and closed.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread release([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (done.wait_for(lock, std::chrono::milliseconds(waitMs), [&] { return finished; }))
            return;
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
    const auto letGo = qScopeGuard([&] {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        release.join();
    });

    answerFileChooser([pipe](QFileDialog *chooser) {
        chooser->selectFile(pipe);
        static_cast<QDialog *>(chooser)->accept(); // public as a QDialog
    });
    b.click("chart_open_pushButton");
    QTRY_COMPARE_WITH_TIMEOUT(b.chart()->message(),
                              QString("pipe.csv not opened: not a regular file"), waitMs);
    const int before = b.count(0x20);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x20) > before + 20, waitMs);
    QVERIFY(b.widget<QPushButton>("chart_open_pushButton")->isEnabled());
}

void TstCaptureE2e::chartBreaksTheLineAtAGap_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("live") << false;
    QTest::newRow("recording") << true;
}

// Twelve seconds without samples: two lines, none across the gap, whether
// the samples come live or from a recording written with the gap.
void TstCaptureE2e::chartBreaksTheLineAtAGap()
{
    QFETCH(bool, fromFile);
    const QVector<Sample> samples = stretch(0, 1, false) + stretch(13, 14, true);
    ChartWindow chart;
    chart.show();
    chart.findChild<QComboBox *>("chart_window_comboBox")->setCurrentIndex(1); // 60 s
    QTemporaryDir dir;
    if (fromFile) {
        QString error;
        {
            auto writer = valvora::RecordingWriter::create(dir.filePath("r.csv"), {}, &error);
            QVERIFY2(writer, qPrintable(error));
            for (const Sample &s : samples)
                QVERIFY(writer->append(s));
        }
        QVERIFY(openRecording(&chart, dir.filePath("r.csv")));
    } else {
        for (const Sample &s : samples)
            chart.addSample(s);
    }
    QTRY_COMPARE_WITH_TIMEOUT(chart.drawnLines("tps1").size(), 2, waitMs);
    const QVector<QVector<QPointF>> lines = chart.drawnLines("tps1");
    QCOMPARE(lines[0].first().x(), 0.0);
    QVERIFY(qAbs(lines[0].last().x() - 1) < 1e-6);
    QVERIFY(qAbs(lines[1].first().x() - 13) < 1e-6);
    QVERIFY(qAbs(lines[1].last().x() - 14) < 1e-6);
}

void TstCaptureE2e::chartShowsWhatIsGoodOfAFile_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("message");
    Sample s;
    s.time = 1;
    const QByteArray one = valvora::recordingRow(s).toLatin1() + '\n';
    s.time = 0.5;
    const QByteArray earlier = valvora::recordingRow(s).toLatin1() + '\n';
    QTest::newRow("good") << one << 1 << "r.csv: 1 samples";
    QTest::newRow("cut off") << one + earlier.left(9) << 1
                             << "r.csv: shown up to its last good row (1 samples). "
                                "Line 4 is cut off.";
    QTest::newRow("back in time") << one + earlier << 1
                                  << "r.csv: shown up to its last good row (1 samples). "
                                     "Row 2 goes back in time.";
}

// A file that is not a recording is refused; a damaged one is shown up to
// its last good row, and the message says which.
void TstCaptureE2e::chartShowsWhatIsGoodOfAFile()
{
    QFETCH(QByteArray, rows);
    QFETCH(int, samples);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile file(dir.filePath("r.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Valvora\n" + valvora::recordingColumns().join(',').toLatin1() + '\n' + rows);
    file.close();
    ChartWindow chart;
    chart.show();
    QVERIFY(openRecording(&chart, file.fileName()));
    QCOMPARE(chart.reviewSamples().size(), samples);
    QCOMPARE(chart.message(), message);

    QVERIFY(!openRecording(&chart, dir.filePath("missing.csv")));
    QCOMPARE(chart.message(), "missing.csv not opened: No such file or directory");
}

QTEST_MAIN(TstCaptureE2e)
#include "tst_capture_e2e.moc"
