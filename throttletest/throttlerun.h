#pragma once

#include "throttlereport.h"
#include "throttletestsession.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace valvora
{

class Sampler;

// One throttle test over the fast sampler, from its start to its saved
// files: the session's drive commands go through the sampler, which is
// claimed while the test runs, and at the end the report and the run's
// samples (as a recording) are written. Shared by the window and the
// command line; nothing here knows about widgets or the port.
class ThrottleRun : public QObject
{
    Q_OBJECT
  public:
    ThrottleRun(Sampler *sampler, const ThrottleLimits &limits, QObject *parent = nullptr);
    ~ThrottleRun() override;

    ThrottleTestSession *session() { return &session_; }

    // The files go to `folder` under free names, or, with a report path,
    // there with the samples beside it as .csv; when either name is taken
    // both take the next free number (freeReportFiles).
    void saveInFolder(const QString &folder) { folder_ = folder; }
    void saveAs(const QString &reportPath) { reportPath_ = reportPath; }

    // `battery` is the cable's last reading, in hundredths of a volt; a run
    // is refused (at its first sample, before any drive) when it is
    // outside the supply limits.
    void start(const ReportHeader &header, std::optional<quint16> battery);
    void cancel() { session_.cancel(); }
    void linkLost(const QString &why) { session_.linkLost(why); }
    bool running() const { return session_.running(); }
    // Draws the ended run's report again, on paper: the same document as
    // its file.
    std::function<QString(QPagedPaintDevice &)> reportDrawer() const;

  signals:
    // `lines` say each check and the verdict, `note` why the run ended
    // early (empty when it ran to its end); the report and the samples went
    // to `pdf` and `csv`, unless `error` says why not.
    void ended(const QStringList &lines, int exitStatus, const QString &note, const QString &pdf,
               const QString &csv, const QString &error);

  private:
    void onFinished(const QVector<CheckResult> &checks, Verdict verdict, const QString &note);
    QString writeSamples(const QString &path) const;

    Sampler *sampler_;
    ThrottleTestSession session_;
    ReportHeader header_;
    QString folder_;
    QString reportPath_;
    bool claimed_ = false;
    QString refusal_;             // why the cable's battery reading forbids this run
    QVector<CheckResult> checks_; // as judged at the end
    Verdict verdict_ = Verdict::NotTested;
};

} // namespace valvora
