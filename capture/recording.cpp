#include "recording.h"

#include "safefile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>

namespace valvora
{

namespace
{
constexpr qint64 flushIntervalMs = 500;
constexpr qint64 flushBytes = 64 * 1024;
constexpr double maxRecordedValue = 1e9;

struct Column {
    const char *name;
    double Sample::*field;
    // The first decimal place at which one step of the reading shows: every
    // step still reads apart, and no digit claims more than was measured.
    int decimals;
};

const std::array<Column, 13> &columns()
{
    static const std::array<Column, 13> c{{
        {"time [s]", &Sample::time, 3},                       // replies come ms apart
        {"duty [%]", &Sample::duty, 1},                       // 0.1 %
        {"TPS1 [mV]", &Sample::tps1Millivolts, 1},            // 0.3 mV
        {"TPS1 [deg]", &Sample::tps1Degrees, 3},              // 0.0066 deg
        {"TPS2 [mV]", &Sample::tps2Millivolts, 1},            // 0.3 mV
        {"TPS2 [deg]", &Sample::tps2Degrees, 3},              // 0.0066 deg
        {"TPS diff [deg]", &Sample::tpsDifferenceDegrees, 3}, // 0.0066 deg
        {"pedal [%]", &Sample::pedalPercent, 1},              // 0.39 %
        {"actual [deg]", &Sample::actualDegrees, 2},          // 0.02 deg
        {"target [deg]", &Sample::targetDegrees, 2},          // 0.02 deg
        {"analog [V]", &Sample::analogVolts, 2},              // 0.039 V
        {"supply [V]", &Sample::supplyVolts, 2},              // 0.053 V
        {"current [A]", &Sample::currentAmps, 4},             // 0.0008 A
    }};
    return c;
}
} // namespace

const QStringList &recordingColumns()
{
    static const QStringList names = [] {
        QStringList n;
        for (const Column &c : columns())
            n << QLatin1String(c.name);
        return n;
    }();
    return names;
}

QString recordingComment(const RunOrigin &o)
{
    // Commas would split the line for a spreadsheet that ignores '#'.
    auto clean = [](QString s) {
        return s.replace(QLatin1Char(','), QLatin1Char(' ')).simplified();
    };
    return QStringLiteral("# Valvora %1, cable %2, ETM %3, started %4")
        .arg(clean(o.programVersion), clean(o.cableSerial), clean(o.etmIdentification()),
             o.start.toString(Qt::ISODate));
}

QString recordingRow(const Sample &s)
{
    QString row;
    for (const Column &c : columns()) {
        if (!row.isEmpty())
            row += QLatin1Char(',');
        // QString::number ignores the locale: always a dot.
        QString value = QString::number(s.*c.field, 'f', c.decimals);
        // A small negative value rounds to "-0.00": written as plain zero, so
        // that a row reads back to the same text.
        if (value.startsWith(QLatin1Char('-')) &&
            std::none_of(value.cbegin(), value.cend(),
                         [](QChar ch) { return ch >= QLatin1Char('1') && ch <= QLatin1Char('9'); }))
            value.remove(0, 1);
        row += value;
    }
    return row;
}

QString recordingFileName(const QString &etmSerial, const QDateTime &start)
{
    QString serial;
    for (const QChar ch : etmSerial)
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            serial += ch;
    if (serial.isEmpty())
        serial = QStringLiteral("unknown");
    return QStringLiteral("valvora_%1_%2.csv")
        .arg(serial, start.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")));
}

QString freeRecordingPath(const QDir &folder, const QString &name)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString path = folder.filePath(name);
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder.filePath(QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix));
    return path;
}

RecordingWriter::RecordingWriter(std::unique_ptr<QFile> file, const RunOrigin &origin)
    : file_(std::move(file))
{
    sinceFlush_.start();
    write((recordingComment(origin) + QLatin1Char('\n') +
           recordingColumns().join(QLatin1Char(',')) + QLatin1Char('\n'))
              .toUtf8());
    flush();
}

RecordingWriter::~RecordingWriter()
{
    flush();
}

std::unique_ptr<RecordingWriter> RecordingWriter::create(const QString &path,
                                                         const RunOrigin &origin, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    // NewOnly: another program may have taken the name since it was chosen.
    if (!file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        *error = file->errorString();
        return nullptr;
    }
    auto writer = std::make_unique<RecordingWriter>(std::move(file), origin);
    if (writer->failed()) {
        *error = writer->errorString();
        // Ours, made just now: a head without its rows is not a recording.
        writer.reset();
        QFile::remove(path);
        return nullptr;
    }
    return writer;
}

bool RecordingWriter::append(const Sample &sample)
{
    if (failed())
        return false;
    // Time counts from this recording's first sample; the comment line holds
    // the wall-clock start.
    if (!firstTime_) {
        firstTime_ = sample.time;
    } else if (sample.gapBefore) {
        // An empty row: the reader and plotting tools take it as a break.
        pending_ += '\n';
    }
    Sample row = sample;
    row.time -= *firstTime_;
    pending_ += recordingRow(row).toLatin1();
    pending_ += '\n';
    if (pending_.size() >= flushBytes || sinceFlush_.elapsed() >= flushIntervalMs)
        return flush();
    return true;
}

bool RecordingWriter::flush()
{
    sinceFlush_.restart();
    if (failed() || pending_.isEmpty())
        return !failed();
    const QByteArray bytes = pending_;
    pending_.clear();
    return write(bytes);
}

bool RecordingWriter::write(const QByteArray &bytes)
{
    if (failed())
        return false;
    // Unbuffered: a write that returns is in the kernel.
    return writeAll(*file_, bytes, &error_);
}

namespace
{
bool parseRow(const QByteArray &line, Sample *s)
{
    const QList<QByteArray> cells = line.split(',');
    if (cells.size() != int(columns().size()))
        return false;
    for (int i = 0; i < cells.size(); ++i) {
        bool ok = false;
        // QByteArray::toDouble is C-locale; it takes no thousands separators.
        const double v = cells[i].trimmed().toDouble(&ok);
        // No reading comes near this; a larger number would not fit the
        // row's line again once written back.
        if (!ok || !qIsFinite(v) || std::abs(v) > maxRecordedValue)
            return false;
        s->*columns()[size_t(i)].field = v;
    }
    return true;
}

// The number of line ends from the device's position on, which is left
// where it was: room for that many samples is made at once, so that a long
// recording does not hold two copies of its samples while they grow.
qint64 countLines(QIODevice &device)
{
    const qint64 start = device.pos();
    qint64 lines = 0;
    constexpr qint64 chunk = 1024 * 1024;
    while (!device.atEnd()) {
        const QByteArray bytes = device.read(chunk);
        if (bytes.isEmpty())
            break;
        lines += bytes.count('\n');
    }
    device.seek(start);
    return lines;
}
} // namespace

Recording readRecording(QIODevice &device, QString *error, const ReadProgress &progress)
{
    Recording r;
    if (device.size() > maxRecordingBytes) {
        *error = QStringLiteral("The file is larger than %1 MB: not a recording.")
                     .arg(maxRecordingBytes / (1024 * 1024));
        return {};
    }
    // Lines are read with a bound so that a file without line ends cannot
    // take all memory.
    constexpr qint64 maxLine = 4096;
    const QByteArray comment = device.readLine(maxLine);
    if (!comment.startsWith('#')) {
        *error = QStringLiteral("The first line is not a recording's comment line.");
        return {};
    }
    r.comment = QString::fromUtf8(comment).trimmed();
    const QByteArray header = device.readLine(maxLine).trimmed();
    if (header != recordingColumns().join(QLatin1Char(',')).toLatin1()) {
        *error = QStringLiteral("The second line is not a recording's header.");
        return {};
    }
    // No row is shorter than its commas, a digit per value and its line end.
    const qint64 shortestRow = 2 * qint64(columns().size());
    if (!device.isSequential())
        r.samples.reserve(int(std::min(countLines(device), device.size() / shortestRow)));
    qint64 lineNumber = 2;
    bool gap = false;
    constexpr qint64 linesPerProgress = 8192;
    while (!device.atEnd()) {
        if (progress && lineNumber % linesPerProgress == 0 &&
            !progress(device.pos(), device.size())) {
            *error = QStringLiteral("The reading was stopped.");
            return {};
        }
        const QByteArray line = device.readLine(maxLine);
        ++lineNumber;
        Sample s;
        if (line.trimmed().isEmpty() && line.endsWith('\n')) {
            // Files written before gaps were marked have none in the middle.
            gap = !r.samples.isEmpty();
            continue;
        }
        if (!line.endsWith('\n') && !device.atEnd()) {
            r.problem = QStringLiteral("Line %1 is too long.").arg(lineNumber);
            break;
        }
        if (!line.endsWith('\n')) {
            // A recording cut off mid-row: the row is incomplete whatever it holds.
            r.problem = QStringLiteral("Line %1 is cut off.").arg(lineNumber);
            break;
        }
        if (!parseRow(line.trimmed(), &s)) {
            r.problem = QStringLiteral("Line %1 is not a row of values.").arg(lineNumber);
            break;
        }
        s.gapBefore = gap;
        gap = false;
        r.samples.append(s);
    }
    error->clear();
    return r;
}

Recording readRecordingFile(const QString &path, QString *error, const ReadProgress &progress)
{
    QFile file(path);
    *error = openRegularFile(file);
    if (!error->isEmpty())
        return {};
    return readRecording(file, error, progress);
}

} // namespace valvora
