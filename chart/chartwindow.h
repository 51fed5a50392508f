#pragma once

#include "sample.h"

#include <QPointF>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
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
    // Shows a recording file instead of live data; false when it was refused
    // (the message says why).
    bool openRecording(const QString &path);

    int shownSamples() const { return reviewing_ ? review_.size() : live_.size(); }
    const QVector<valvora::Sample> &reviewSamples() const { return review_; }
    QString message() const;
    // The points of each line drawn for a channel (its checkbox's key, e.g.
    // "tps1"): more than one where the data has gaps.
    QVector<QVector<QPointF>> drawnLines(const QString &key) const;

  signals:
    void visibilityChanged(bool visible);

  protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    struct Channel;
    QtCharts::QLineSeries *line(Channel *c, int index);
    void chooseRecording();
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
    QTimer *frameTimer_ = nullptr;

    QVector<valvora::Sample> live_;
    QVector<valvora::Sample> review_;
    bool reviewing_ = false;
    bool paused_ = false;
    bool dirty_ = false;
};

} // namespace valvora
