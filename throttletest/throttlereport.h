#pragma once

#include "runorigin.h"
#include "throttlechecks.h"
#include "throttlelimits.h"
#include "throttleprocedure.h"

#include <QDateTime>
#include <QPagedPaintDevice>
#include <QString>

// The report that goes with the job: an A4 PDF of the run.
namespace valvora
{

// Who the report is for and from; each optional, left out when empty.
struct JobDetails {
    QString workshopName;
    QString workshopAddress; // lines separated by newlines
    QString workshopLogo;    // an image file
    QString jobNumber;
    QString customer;
    QString vin;
    QString technician;
};

struct ReportHeader {
    RunOrigin origin;
    QString stopReason; // why the run ended early; empty when it ran to its end
    JobDetails job;
};

// Where a run's files go: the report, and beside it the run's samples as a
// recording. Both names are free when chosen (valvora_<ETM serial>_<date>_
// <time>, then _2, _3, ...), so nothing earlier is overwritten.
struct ReportFiles {
    QString pdf;
    QString csv; // for the recording writer; this code never writes it
};
ReportFiles reportFiles(const QString &folder, const QString &etmSerial, const QDateTime &started);

// A report asked for by name and its samples, as one pair: `reportPath` and
// the same name with .csv, or, when either is taken, the first _2, _3, ...
// with both free ("r_2.pdf" with "r_2.csv"). Nothing is overwritten, and a
// report never sits beside another run's samples.
ReportFiles freeReportFiles(const QString &reportPath);

// Why a report could not be written at `reportPath` (its folder missing or
// not writable, the path a folder), or an empty string. Asked before a run,
// so that a run whose results would be lost is not driven at all.
QString reportPathProblem(const QString &reportPath);

// The report in `folder` (created when missing) under a free name. The run's
// samples belong in `files.csv`, beside it, in the recording format: the
// recording writer puts them there.
struct SavedReport {
    ReportFiles files;
    QString error; // empty when the report was written
};
SavedReport saveReport(const QString &folder, const ReportHeader &header, const ThrottleRecord &run,
                       const ThrottleLimits &limits, const QVector<CheckResult> &checks,
                       Verdict verdict);

// Draws the report onto `device` (A4 set here), page by page: the same
// document on paper as in the file. Returns why it could not, or an empty
// string.
QString drawReport(QPagedPaintDevice &device, const ReportHeader &header, const ThrottleRecord &run,
                   const ThrottleLimits &limits, const QVector<CheckResult> &checks,
                   Verdict verdict);

// Written whole under `path`, which must be a new name (neither a file nor a
// link is ever written over or through), or not at all. Returns an empty
// string, or why it failed, naming the file.
QString writeReport(const QString &path, const ReportHeader &header, const ThrottleRecord &run,
                    const ThrottleLimits &limits, const QVector<CheckResult> &checks,
                    Verdict verdict);

} // namespace valvora
