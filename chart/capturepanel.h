#pragma once

#include "recording.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace valvora
{

class ChartWindow;

class Recorder;
class Sampler;

// The Live Data tab's buttons for the chart and for recordings, and what
// they start: the chart window and the recorder, both fed by the sampler,
// which runs while either of them needs it.
class CapturePanel : public QWidget
{
    Q_OBJECT

  public:
    // Where the recordings go unless the user has chosen a folder.
    static QString defaultFolder();
    static QString recordingsFolder();
    static void setRecordingsFolder(const QString &folder);

    CapturePanel(valvora::Sampler *sampler, QWidget *parent);
    ~CapturePanel() override;

    // Asked at the start of each recording: what its comment line and file
    // name say about the cable and the ETM; the ETM serial goes in the name.
    using OriginSource = std::function<valvora::RunOrigin()>;
    void setOriginSource(OriginSource source) { originSource_ = std::move(source); }

    // The cable is gone: a recording ends cleanly with what it has.
    void cableLost();

    // Null until the chart is first opened or sampling first runs.
    ChartWindow *chart() const { return chart_; }
    valvora::Recorder *recorder() const { return recorder_; }

  private:
    void toggleRecording();
    void makeChart();
    void placeChart();
    void showProblem(const QString &text);
    void showRecordingState();

    valvora::Sampler *sampler_;
    valvora::Recorder *recorder_;
    ChartWindow *chart_ = nullptr;
    QPushButton *chartButton_;
    QPushButton *recordButton_;
    QLabel *recordLabel_;
    QString savedFile_; // the recording last saved, until the next starts
    OriginSource originSource_;
};

} // namespace valvora
