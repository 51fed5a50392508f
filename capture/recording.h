#pragma once

#include "runorigin.h"
#include "sample.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

// Recordings of live data: one CSV file per recording, a comment line that
// says where it came from, a header of stable column names with units, one
// row per sample, an empty row where sampling stood still. Numbers always
// have a dot for the decimal separator, whatever the user's locale, so that
// files travel between workshops.
namespace valvora
{

// The column names in file order.
const QStringList &recordingColumns();

// The comment line: where the data came from.
QString recordingComment(const RunOrigin &origin);
QString recordingRow(const Sample &sample);

// "valvora_<ETM serial>_YYYY-MM-DD_HH-MM-SS.csv"
QString recordingFileName(const QString &etmSerial, const QDateTime &start);
// `name` in `folder`, or with _2, _3 ... before the suffix when taken.
QString freeRecordingPath(const QDir &folder, const QString &name);

// Writes one recording. Rows are buffered and reach the disk at least once a
// second, so a program killed mid-recording leaves whole rows. After the
// first failure it writes nothing more and errorString() says why.
class RecordingWriter
{
  public:
    // Takes an opened file and writes the comment and the header.
    RecordingWriter(std::unique_ptr<QFile> file, const RunOrigin &origin);
    ~RecordingWriter();

    // Creates a new file (never an existing one) and writes its head; null
    // with `error` set (and no file left) when that fails.
    static std::unique_ptr<RecordingWriter> create(const QString &path, const RunOrigin &origin,
                                                   QString *error);

    bool append(const Sample &sample);
    bool flush();
    bool failed() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }
    QString fileName() const { return file_->fileName(); }

  private:
    bool write(const QByteArray &bytes);

    std::unique_ptr<QFile> file_;
    std::optional<double> firstTime_;
    QByteArray pending_;
    QElapsedTimer sinceFlush_;
    QString error_;
};

// A recording read back: its comment, its samples up to the last good row
// (the one after an empty row marked as after a gap), and what stopped the
// reading early (empty when all of it was good).
struct Recording {
    QString comment;
    QVector<Sample> samples;
    QString problem;
};

// Files larger than this are not read at all.
constexpr qint64 maxRecordingBytes = 128LL * 1024 * 1024; // over an hour at 200 rows a second

// Told how far a reading has come, in bytes of `total`, now and then; the
// reading stops (as failed) when it returns false.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads a recording; `error` is set (and nothing returned) when it is not a
// recording at all: no comment, another header, too large, not a regular
// file, or the reading was stopped.
Recording readRecording(QIODevice &device, QString *error, const ReadProgress &progress = {});
Recording readRecordingFile(const QString &path, QString *error, const ReadProgress &progress = {});

} // namespace valvora
