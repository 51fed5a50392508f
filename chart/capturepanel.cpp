#include "capturepanel.h"

#include "appsettings.h"
#include "chartwindow.h"
#include "recorder.h"
#include "sampler.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace valvora
{

using valvora::Recorder;
using valvora::Sampler;

namespace
{
// Rich text that the narrow column may wrap inside a path or a file name.
QString breakable(const QString &text)
{
    QString html = text.toHtmlEscaped();
    for (const QChar mark : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('_')})
        html.replace(mark, QString(mark) + QChar(0x200B));
    return html;
}
} // namespace

QString CapturePanel::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Valvora"));
}

QString CapturePanel::recordingsFolder()
{
    const QString folder = AppSettings::chosenFolder(AppSettings::Folder::Recordings);
    return folder.isEmpty() ? defaultFolder() : folder;
}

void CapturePanel::setRecordingsFolder(const QString &folder)
{
    AppSettings::setFolder(AppSettings::Folder::Recordings, folder);
}

CapturePanel::CapturePanel(Sampler *sampler, QWidget *parent)
    : QWidget(parent), sampler_(sampler), recorder_(new Recorder(this))
{
    setObjectName(QStringLiteral("capture_panel"));
    chartButton_ = new QPushButton(tr("Chart"), this);
    chartButton_->setObjectName(QStringLiteral("chart_pushButton"));
    //: Button: starts recording the live data into a CSV file
    recordButton_ = new QPushButton(tr("Record"), this);
    recordButton_->setObjectName(QStringLiteral("record_pushButton"));
    recordLabel_ = new QLabel(this);
    recordLabel_->setObjectName(QStringLiteral("record_label"));
    recordLabel_->setWordWrap(true);
    recordLabel_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                          Qt::LinksAccessibleByKeyboard);
    connect(recordLabel_, &QLabel::linkActivated, this,
            [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chartButton_);
    layout->addWidget(recordButton_);
    layout->addWidget(recordLabel_);
    layout->addStretch();

    connect(chartButton_, &QPushButton::clicked, this, [this] {
        makeChart();
        if (!chart_->isVisible())
            placeChart();
        chart_->show();
        chart_->raise();
        chart_->activateWindow();
    });
    connect(recordButton_, &QPushButton::clicked, this, &CapturePanel::toggleRecording);

    // The chart keeps what was sampled while it was closed, so it must be
    // there before the first sample.
    connect(sampler_, &Sampler::runningChanged, this, [this](bool running) {
        if (running)
            makeChart();
    });
    connect(sampler_, &Sampler::sampled, recorder_, &Recorder::append);
    connect(recorder_, &Recorder::stopped, this, [this](const QString &fileName) {
        savedFile_ = fileName;
        showRecordingState();
    });
    connect(recorder_, &Recorder::failed, this, [this] { showProblem(recorder_->errorString()); });
}

// The chart goes with the panel; its hiding then is no user's doing.
CapturePanel::~CapturePanel()
{
    if (chart_)
        disconnect(chart_, nullptr, this, nullptr);
}

// Made when first needed: a connected program that never samples keeps the
// chart's widgets and the chart library's pages out of its memory.
void CapturePanel::makeChart()
{
    if (chart_)
        return;
    chart_ = new ChartWindow(this);
    connect(chart_, &ChartWindow::visibilityChanged, this, [this](bool visible) {
        if (visible)
            sampler_->claim(chart_);
        else
            sampler_->release(chart_);
    });
    connect(sampler_, &Sampler::sampled, chart_, &ChartWindow::addSample);
}

void CapturePanel::toggleRecording()
{
    if (recorder_->isRecording()) {
        recorder_->stop();
        return;
    }
    const valvora::RunOrigin origin = originSource_ ? originSource_() : valvora::RunOrigin{};
    savedFile_.clear();
    if (!recorder_->start(recordingsFolder(), origin.etmSerial, origin)) {
        showProblem(recorder_->errorString());
        return;
    }
    sampler_->claim(recorder_);
    showRecordingState();
}

void CapturePanel::cableLost()
{
    recorder_->stop();
}

void CapturePanel::showRecordingState()
{
    const bool on = recorder_->isRecording();
    if (!on)
        sampler_->release(recorder_);
    recordButton_->setText(on ? tr("Stop recording") : tr("Record"));
    if (on) {
        // The column is narrow: the file's name is the label's tool tip.
        recordLabel_->setText(tr("Recording..."));
        recordLabel_->setToolTip(QDir::toNativeSeparators(recorder_->fileName()));
    } else if (!savedFile_.isEmpty()) {
        // Where the file went, and its folder a click away.
        const QFileInfo saved(savedFile_);
        recordLabel_->setText(tr("Saved as %1 in <a href=\"%2\">%3</a>")
                                  .arg(breakable(saved.fileName()),
                                       QUrl::fromLocalFile(saved.absolutePath()).toString(),
                                       breakable(QDir::toNativeSeparators(saved.absolutePath()))));
        recordLabel_->setToolTip(QDir::toNativeSeparators(saved.absoluteFilePath()));
    } else {
        recordLabel_->clear();
        recordLabel_->setToolTip(QString());
    }
}

// The recording has already ended (or never began); the program goes on.
void CapturePanel::showProblem(const QString &text)
{
    showRecordingState();
    recordLabel_->setText(tr("Not recording"));
    recordLabel_->setToolTip(text);
    auto *box =
        new QMessageBox(QMessageBox::Warning, tr("Recording"), text, QMessageBox::Ok, window());
    box->setObjectName(QStringLiteral("record_messageBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Beside or below the main window, so that the control group stays in view
// while the plate is driven; a short screen gets a shorter chart.
void CapturePanel::placeChart()
{
    constexpr int minimumHeight = 320;
    const QRect main = window()->frameGeometry();
    const QRect screen = window()->screen()->availableGeometry();
    QSize size = chart_->size();
    QPoint at(main.right() + 1, main.top());
    if (at.x() + size.width() > screen.right()) {
        at = QPoint(main.left(), main.bottom() + 1);
        size.setHeight(std::max(minimumHeight, std::min(size.height(), screen.bottom() - at.y())));
        at.setY(std::min(at.y(), screen.bottom() - size.height()));
    }
    chart_->resize(size);
    chart_->move(at);
}

} // namespace valvora
