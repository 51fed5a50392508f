#pragma once

#include "flashcoordinator.h"
#include "jobrecord.h"

#include <QObject>

#include <optional>

namespace valvora
{

class LinkSession;
class Recorder;
class ThrottleRun;

namespace history
{

class Store;

// Keeps the history of what happens over one link session: a module seen
// (its first identification since it came), flash reads and writes, and the
// jobs that front ends tell it of. It only listens: nothing here waits for
// the store or changes what the session does.
class JobRecorder : public QObject
{
    Q_OBJECT

  public:
    JobRecorder(LinkSession &session, Store &store, QObject *parent = nullptr);

    // The module and cable as the session knows them now.
    Module module() const;

    // Jobs that run outside the session's own coordinators.
    JobRecord begin(const QString &kind);
    // The record as written.
    JobRecord finish(JobRecord record, const QString &outcome, const QString &message);
    // A throttle test from its start to its verdict, checks and files.
    void followThrottleRun(ThrottleRun *run);
    // Each recording `recorder` makes, from its file's start to its end.
    void followRecorder(Recorder *recorder);
    // A cable firmware update: the file whose body went out, then how it
    // ended and what the user was told.
    void updateStarted(const QString &filePath);
    void updateEnded(bool succeeded, const QString &text);
    // A support log was saved at `path`: a job of the module present, so
    // that its log is found with its other jobs.
    void supportLogSaved(const QString &path);

  signals:
    // "Seen before: ...", once for each module plugged in that the store knows.
    void seenBefore(const QString &text);

  private:
    void identified();
    void flashStarted(bool write);
    void flashEnded(bool write, FlashCoordinator::JobEnd end, const QString &line);
    void supplySeen();
    void readImageCounted();
    void lookedUp(const QString &etmSerial, const Summary &summary);

    LinkSession &session_;
    Store &store_;
    QString moduleSerial_; // the module identified since it came
    std::optional<JobRecord> flashJob_;
    quint16 countAtStart_ = 0;
    // A read that ended well, until the card's count names the image it made.
    std::optional<JobRecord> readAwaitingImage_;
    std::optional<JobRecord> updateJob_;
    std::optional<JobRecord> recordingJob_;
    std::optional<quint16> lowestSupply_;
};

} // namespace history
} // namespace valvora
