/*
 * Drives one RecordingWriter at a time. start() ends any running recording, makes the folder and a
 * file under a free name, then starts a timer that flushes every 500 ms. append() passes samples
 * on and tracks the first and last sample times. stop() flushes and emits stopped, while any write
 * failure goes through fail(), which drops the writer and emits failed instead.
 */
#include "recorder.h"

#include <QDir>

#include <chrono>

namespace valvora
{

namespace
{
constexpr std::chrono::milliseconds flushInterval{500};
}

Recorder::Recorder(QObject *parent) : QObject(parent)
{
    flushTimer_.setInterval(flushInterval);
    connect(&flushTimer_, &QTimer::timeout, this, &Recorder::flush);
}

Recorder::~Recorder() = default;

bool Recorder::start(const QString &folder, const QString &etmSerial, const RunOrigin &origin)
{
    // A failed flush here drops the old writer through fail(), so the new recording starts either
    // way.
    stop();
    error_.clear();
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        error_ = QStringLiteral("Cannot make the folder %1.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QString path = freeRecordingPath(dir, recordingFileName(etmSerial, origin.start));
    QString cause;
    writer_ = RecordingWriter::create(path, origin, &cause);
    if (!writer_) {
        error_ = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), cause);
        return false;
    }
    samples_ = 0;
    flushTimer_.start();
    emit started(path);
    return true;
}

QString Recorder::fileName() const
{
    return writer_ ? writer_->fileName() : QString();
}

void Recorder::stop()
{
    if (!writer_)
        return;
    flushTimer_.stop();
    if (!writer_->flush()) {
        fail();
        return;
    }
    const QString name = writer_->fileName();
    writer_.reset();
    emit stopped(name);
}

void Recorder::append(const Sample &sample)
{
    if (!writer_)
        return;
    if (!writer_->append(sample)) {
        fail();
        return;
    }
    if (samples_++ == 0)
        firstTime_ = sample.time;
    lastTime_ = sample.time;
}

void Recorder::flush()
{
    if (writer_ && !writer_->flush())
        fail();
}

// Callers reach this only with a writer, since it reads the name and the cause before dropping it.
void Recorder::fail()
{
    flushTimer_.stop();
    const QString name = writer_->fileName();
    const QString cause = writer_->errorString();
    error_ = QStringLiteral("Recording stopped: cannot write %1: %2")
                 .arg(QDir::toNativeSeparators(name), cause);
    writer_.reset();
    emit failed(name, cause);
}

} // namespace valvora
