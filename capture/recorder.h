#pragma once

#include "recording.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace valvora
{

// One recording at a time: a new file for each, the samples appended as
// they come, the rows flushed at least once a second even while no samples
// arrive. A write error ends the recording and says which file and why.
class Recorder : public QObject
{
    Q_OBJECT

  public:
    explicit Recorder(QObject *parent = nullptr);
    ~Recorder() override;

    // Starts a recording in `folder` (made when missing). False with
    // errorString() set when no file could be made.
    bool start(const QString &folder, const QString &etmSerial, const RunOrigin &origin);
    void stop();
    bool isRecording() const { return bool(writer_); }
    QString fileName() const;
    QString errorString() const { return error_; }
    // What the last recording (or the one running) holds so far: its rows,
    // and the time from its first sample to its last, in seconds.
    int samplesWritten() const { return samples_; }
    double lengthSeconds() const { return samples_ ? lastTime_ - firstTime_ : 0.0; }

    void append(const valvora::Sample &sample);

  signals:
    void started(const QString &fileName);
    // Ended by stop() or by the link going away; the file is complete.
    void stopped(const QString &fileName);
    void failed(const QString &fileName, const QString &cause);

  private:
    void flush();
    void fail();

    std::unique_ptr<RecordingWriter> writer_;
    QTimer flushTimer_;
    QString error_;
    int samples_ = 0;
    double firstTime_ = 0;
    double lastTime_ = 0;
};

} // namespace valvora
