#pragma once

#include "recording.h"
#include "sample.h"

#include <QPointF>
#include <QVector>
#include <QWidget>

#include <atomic>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QThread;
class QTimer;

namespace QtCharts
{
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

namespace valvora
{

// The chart of live data, or of a recording opened again: the chosen
// channels over a rolling time window. Fed samples by whoever samples; it
// never talks to the link. Drawing happens at most about 30 times a second
// and only as many points as the plot has pixels.
class ChartWindow : public QWidget
{
    Q_OBJECT

  public:
    explicit ChartWindow(QWidget *parent = nullptr);
    ~ChartWindow() override;

    void addSample(const valvora::Sample &sample);
    // Reads a recording file off the window's thread, with its progress in
    // the message, and shows it instead of live data; recordingOpened tells
    // when it is shown, or refused (the message says why). One at a time:
    // false while another is being read.
    bool openRecording(const QString &path);

    int shownSamples() const { return reviewing_ ? review_.size() : live_.size(); }
    const QVector<valvora::Sample> &reviewSamples() const { return review_; }
    QString message() const;
    // The points of each line drawn for a channel (its checkbox's key, e.g.
    // "tps1"): more than one where the data has gaps.
    QVector<QVector<QPointF>> drawnLines(const QString &key) const;

  signals:
    void visibilityChanged(bool visible);
    void recordingOpened(bool shown);

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    struct Channel;
    QtCharts::QLineSeries *line(Channel *c, int index);
    void chooseRecording();
    void showRecording(const QString &name, valvora::Recording r, const QString &error);
    void showLive();
    void setPaused(bool paused);
    void redraw();
    void windowChanged();
    double windowSeconds() const;
    void updateScrollBar();

    QtCharts::QChart *chart_ = nullptr;
    QtCharts::QChartView *view_ = nullptr;
    QtCharts::QValueAxis *timeAxis_ = nullptr;
    QVector<Channel *> channels_;
    QComboBox *windowBox_ = nullptr;
    QPushButton *pauseButton_ = nullptr;
    QPushButton *liveButton_ = nullptr;
    QScrollBar *scroll_ = nullptr;
    QLabel *message_ = nullptr;
    QPushButton *openButton_ = nullptr;
    QThread *reader_ = nullptr;
    std::atomic<bool> stopReading_{false};
    QTimer *frameTimer_ = nullptr;

    QVector<valvora::Sample> live_;
    QVector<valvora::Sample> review_;
    bool reviewing_ = false;
    bool paused_ = false;
    bool dirty_ = false;
};

} // namespace valvora
