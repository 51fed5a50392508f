/*
 * Turns what one link session and the front ends report into job records. Each job is written
 * through the Store when it starts (unfinished) and again under the same id when it ends. The
 * optional members hold a job's record between its start and end signals. A successful flash read
 * is written a third time, once the card's file count rises, to name the image it made. A newly
 * identified module triggers a look-up, and the answer comes back through Store::seen and is
 * matched by serial.
 */
#include "jobrecorder.h"
#include "historystore.h"

#include "linksession.h"
#include "recorder.h"
#include "throttlerun.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

namespace valvora
{
namespace history
{

namespace
{
// The raw serial bytes as lower-case hex, e.g. bytes 01 AB give "01ab".
QString cableSerialText(const LinkState &s)
{
    if (!s.serialNumberSeen)
        return {};
    const QByteArray bytes(reinterpret_cast<const char *>(s.serialNumber.data()),
                           int(s.serialNumber.size()));
    return QString::fromLatin1(bytes.toHex());
}

// Hundredths to units: 1234 gives 12.34.
double volts(quint16 hundredths)
{
    return hundredths / 100.0;
}
} // namespace

JobRecorder::JobRecorder(LinkSession &session, Store &store, QObject *parent)
    : QObject(parent), session_(session), store_(store)
{
    connect(&session, &LinkSession::identificationReceived, this, &JobRecorder::identified);
    // Forgetting the serial lets the same module count as a new visit when it comes back.
    connect(&session, &LinkSession::etmLost, this, [this] { moduleSerial_.clear(); });
    connect(&session, &LinkSession::cableRemoved, this, [this] { moduleSerial_.clear(); });
    connect(&session, &LinkSession::cableStatusReceived, this, &JobRecorder::supplySeen);
    // Two slots on one status signal: the lowest supply and a read still waiting for its image
    // count.
    connect(&session, &LinkSession::cableStatusReceived, this, &JobRecorder::readImageCounted);
    connect(&session, &LinkSession::cableRemoved, this, [this] { readAwaitingImage_.reset(); });
    connect(session.flash(), &FlashCoordinator::jobStarted, this, &JobRecorder::flashStarted);
    connect(session.flash(), &FlashCoordinator::jobEnded, this, &JobRecorder::flashEnded);
    connect(&store, &Store::seen, this, &JobRecorder::lookedUp);
}

Module JobRecorder::module() const
{
    const LinkState &s = session_.state();
    // Follows Module's field order, cable serial first.
    return {cableSerialText(s), s.etmSerialText, s.hwPartText,     s.diagSwPartText,
            s.swPart1Text,      s.swPart2Text,   s.bootLoaderText, s.chipIdText};
}

JobRecord JobRecorder::begin(const QString &kind)
{
    // The record is returned so the caller can pass it to finish; the same id makes the second
    // write replace the first.
    const JobRecord record = newRecord(kind, module());
    store_.begin(record);
    return record;
}

JobRecord JobRecorder::finish(JobRecord record, const QString &outcome, const QString &message)
{
    // The caller's copy is changed and written under the same id, so it replaces the unfinished
    // record.
    record.ended = QDateTime::currentDateTimeUtc();
    record.outcome = outcome;
    record.message = message;
    store_.finish(record);
    return record;
}

void JobRecorder::followThrottleRun(ThrottleRun *run)
{
    const JobRecord record = begin(Kind::throttleTest);
    connect(run, &ThrottleRun::ended, this,
            [this, record](const QStringList &lines, int, const QString &note, const QString &pdf,
                           const QString &csv, const QString &error) {
                JobRecord ended = record;
                const QString verdictPrefix = QStringLiteral("verdict: ");
                // A last line such as "verdict: PASS" stores "PASS" as the verdict.
                const QString verdict = lines.isEmpty() ? QString() : lines.last();
                if (verdict.startsWith(verdictPrefix))
                    ended.details.insert(QStringLiteral("verdict"),
                                         verdict.mid(verdictPrefix.size()));
                // Every line but the last becomes a check, even when the last is no verdict; an
                // empty list stays empty.
                ended.details.insert(QStringLiteral("checks"),
                                     QJsonArray::fromStringList(lines.mid(0, lines.size() - 1)));
                if (error.isEmpty()) {
                    ended.details.insert(QStringLiteral("report"), pdf);
                    ended.details.insert(QStringLiteral("samples"), csv);
                } else {
                    ended.details.insert(QStringLiteral("reportError"), error);
                }
                // Without a note the job is done and its message is the whole verdict line;
                // otherwise it failed with the note.
                finish(ended, note.isEmpty() ? Outcome::done : Outcome::failed,
                       note.isEmpty() ? verdict : note);
            });
}

void JobRecorder::followRecorder(Recorder *recorder)
{
    connect(recorder, &Recorder::started, this, [this](const QString &path) {
        // Each start replaces any recording job still held.
        recordingJob_ = begin(Kind::recording);
        recordingJob_->details.insert(QStringLiteral("path"), path);
    });
    // Shared by stopped and failed. The job is reset before it is written, so a second end signal
    // writes nothing; length and sample count are read from the recorder at the end.
    auto ended = [this, recorder](const QString &outcome, const QString &message) {
        if (!recordingJob_)
            return;
        JobRecord record = *recordingJob_;
        recordingJob_.reset();
        record.details.insert(QStringLiteral("lengthSeconds"), recorder->lengthSeconds());
        record.details.insert(QStringLiteral("samples"), recorder->samplesWritten());
        finish(record, outcome, message);
    };
    connect(recorder, &Recorder::stopped, this, [ended] { ended(Outcome::done, {}); });
    connect(recorder, &Recorder::failed, this,
            [ended, recorder] { ended(Outcome::failed, recorder->errorString()); });
}

void JobRecorder::updateStarted(const QString &filePath)
{
    // Built here rather than through begin(), so the file details are in the first write.
    JobRecord record = newRecord(Kind::firmwareUpdate, module());
    const QFileInfo info(filePath);
    record.details.insert(QStringLiteral("file"), info.fileName());
    record.details.insert(QStringLiteral("path"), info.absoluteFilePath());
    // Stored as a double because JSON numbers are doubles.
    record.details.insert(QStringLiteral("size"), double(info.size()));
    // Read again on its own: the hash tells which firmware went out even
    // when a file of the same name is replaced later.
    QFile file(filePath);
    QCryptographicHash sha(QCryptographicHash::Sha256);
    // A file that cannot be opened or read leaves the record without a hash.
    if (file.open(QIODevice::ReadOnly) && sha.addData(&file))
        record.details.insert(QStringLiteral("sha256"), QString::fromLatin1(sha.result().toHex()));
    updateJob_ = record;
    store_.begin(record);
}

void JobRecorder::updateEnded(bool succeeded, const QString &text)
{
    // An end with no update started is ignored.
    if (!updateJob_)
        return;
    JobRecord record = *updateJob_;
    updateJob_.reset();
    finish(record, succeeded ? Outcome::done : Outcome::failed, text);
}

void JobRecorder::supportLogSaved(const QString &path)
{
    JobRecord record = newRecord(Kind::supportLog, module());
    record.details.insert(QStringLiteral("path"), QFileInfo(path).absoluteFilePath());
    // Written finished at once, with no unfinished write before it.
    finish(record, Outcome::done, {});
}

void JobRecorder::identified()
{
    const QString serial = session_.state().etmSerialText;
    // Repeated identifications of the module already present, or one without a serial, write
    // nothing.
    if (!session_.etmIdentified() || serial.isEmpty() || serial == moduleSerial_)
        return;
    moduleSerial_ = serial;
    // Asked before this visit is written, so that it counts the earlier ones.
    store_.lookUp(serial);
    finish(newRecord(Kind::moduleSeen, module()), Outcome::done, {});
}

void JobRecorder::lookedUp(const QString &etmSerial, const Summary &summary)
{
    const QString text = seenBeforeText(summary);
    // An answer for a module no longer present, or for one never seen, is dropped.
    if (etmSerial == moduleSerial_ && !text.isEmpty())
        emit seenBefore(text);
}

void JobRecorder::flashStarted(bool write)
{
    JobRecord record = newRecord(write ? Kind::flashWrite : Kind::flashRead, module());
    const LinkState &s = session_.state();
    // Both start values are taken now: the supply (possibly unknown) and the card's file count
    // that a read must exceed.
    lowestSupply_ = s.battery;
    countAtStart_ = s.fileCount;
    // A new flash job drops any read still waiting for its image.
    readAwaitingImage_.reset();
    if (write) {
        // A write names the image it sends by the session's file index.
        record.imageFile = s.fileIndex;
        record.details.insert(QStringLiteral("imageRecords"), session_.flash()->fileInfoText());
        if (s.battery)
            record.details.insert(QStringLiteral("supplyAtStart"), volts(*s.battery));
    }
    flashJob_ = record;
    store_.begin(record);
}

void JobRecorder::supplySeen()
{
    const auto battery = session_.state().battery;
    // Only during a flash job; 12.10 then 11.85 leaves 11.85.
    if (flashJob_ && battery && (!lowestSupply_ || *battery < *lowestSupply_))
        lowestSupply_ = battery;
}

void JobRecorder::flashEnded(bool write, FlashCoordinator::JobEnd end, const QString &line)
{
    if (!flashJob_)
        return;
    JobRecord record = *flashJob_;
    flashJob_.reset();
    // The module as the session knows it at the end, which may include fields first seen during
    // the job.
    record.module = module();
    // The lowest supply is tracked for reads too but stored only for writes.
    if (write && lowestSupply_)
        record.details.insert(QStringLiteral("lowestSupply"), volts(*lowestSupply_));
    // Any end other than Done or Failed counts as canceled.
    const QString outcome = end == FlashCoordinator::JobEnd::Done     ? Outcome::done
                            : end == FlashCoordinator::JobEnd::Failed ? Outcome::failed
                                                                      : Outcome::canceled;
    const JobRecord ended = finish(record, outcome, line);
    // Checked at once in case the count has already risen; otherwise the next cable status does
    // it.
    if (!write && end == FlashCoordinator::JobEnd::Done) {
        readAwaitingImage_ = ended;
        readImageCounted();
    }
}

// The card's count after a read: the newest image is the one it made.
void JobRecorder::readImageCounted()
{
    const quint16 count = session_.state().fileCount;
    // Example: a count of 4 at the start and 5 now give imageFile 5, written again under the same
    // id.
    if (!readAwaitingImage_ || count <= countAtStart_)
        return;
    JobRecord record = *readAwaitingImage_;
    readAwaitingImage_.reset();
    record.imageFile = count;
    store_.finish(record);
}

} // namespace history
} // namespace valvora
