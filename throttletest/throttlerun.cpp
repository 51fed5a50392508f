#include "throttlerun.h"

#include "recording.h"
#include "sampler.h"

#include <QFile>

#include <cmath>

namespace valvora
{

ThrottleRun::ThrottleRun(Sampler *sampler, const ThrottleLimits &limits, QObject *parent)
    : QObject(parent), sampler_(sampler), session_(limits)
{
    connect(sampler_, &Sampler::sampled, &session_, &ThrottleTestSession::onSample);
    connect(sampler_, &Sampler::repliesRefused, &session_, &ThrottleTestSession::repliesRefused);
    // After the session has seen the first sample: a supply that its live
    // data shows out of range it refuses itself, with the reading in the
    // report; only then does the cable's own reading get its say.
    connect(sampler_, &Sampler::sampled, this, [this] {
        if (!refusal_.isEmpty() && session_.running())
            session_.refuse(refusal_);
        refusal_.clear();
    });
    connect(&session_, &ThrottleTestSession::dutyRequested, sampler_,
            [this](double percent) { sampler_->setDuty(quint16(std::lround(percent * 10))); });
    connect(&session_, &ThrottleTestSession::driveOffRequested, sampler_, &Sampler::driveOff);
    connect(&session_, &ThrottleTestSession::finished, this, &ThrottleRun::onFinished);
}

ThrottleRun::~ThrottleRun()
{
    // A run torn down mid-test (the window closed, the program quitting)
    // still leaves the plate undriven.
    if (claimed_) {
        sampler_->driveOff();
        sampler_->release(this);
    }
}

void ThrottleRun::start(const ReportHeader &header, std::optional<quint16> battery)
{
    header_ = header;
    claimed_ = true;
    sampler_->claim(this);
    refusal_ = battery ? batteryRefusal(*battery, session_.limits())
                       : QStringLiteral("no battery reading from the cable");
    session_.start();
}

void ThrottleRun::onFinished(const QVector<CheckResult> &checks, Verdict verdict,
                             const QString &note)
{
    // The session has switched the drive off already; this makes sure
    // nothing sent later turns it back on.
    sampler_->driveOff();
    if (claimed_) {
        claimed_ = false;
        sampler_->release(this);
    }
    header_.stopReason = note;
    checks_ = checks;
    verdict_ = verdict;
    const ThrottleRecord &run = session_.record();
    QString pdf;
    QString csv;
    QString error;
    if (!reportPath_.isEmpty()) {
        const ReportFiles files = freeReportFiles(reportPath_);
        pdf = files.pdf;
        csv = files.csv;
        error = writeReport(pdf, header_, run, session_.limits(), checks, verdict);
    } else {
        const SavedReport saved =
            saveReport(folder_, header_, run, session_.limits(), checks, verdict);
        pdf = saved.files.pdf;
        csv = saved.files.csv;
        error = saved.error;
    }
    if (error.isEmpty())
        error = writeSamples(csv);
    emit ended(verdictLines(checks, verdict), exitStatus(verdict), note, pdf, csv, error);
}

std::function<QString(QPagedPaintDevice &)> ThrottleRun::reportDrawer() const
{
    return [header = header_, run = session_.record(), limits = session_.limits(), checks = checks_,
            verdict = verdict_](QPagedPaintDevice &device) {
        return drawReport(device, header, run, limits, checks, verdict);
    };
}

QString ThrottleRun::writeSamples(const QString &path) const
{
    QString error;
    const auto writer = RecordingWriter::create(path, header_.origin, &error);
    if (!writer)
        return QStringLiteral("%1: %2").arg(path, error);
    for (const Sample &sample : session_.record().samples)
        writer->append(sample);
    if (writer->flush())
        return {};
    // A cut-off recording would pass for the whole run's samples.
    QFile::remove(path);
    return QStringLiteral("%1: %2").arg(path, writer->errorString());
}

} // namespace valvora
