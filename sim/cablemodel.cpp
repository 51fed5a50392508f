/*
 * Models the interface cable and the ETM behind it as a state machine driven by request packets
 * and by simulated time. handle() first answers the two requests that work in every mode, then
 * sends everything to update() once the cable's loader runs, and otherwise dispatches by code to
 * private handlers that each return zero or more reply packets. Read and write are long operations
 * kept as an Operation with a phase and start time; their progress is computed from now_, and
 * advance() finishes them when their time runs out. Setters for the plug, cable type and SD card
 * end the operations that can no longer go on.
 */
#include "cablemodel.h"

#include <QSaveFile>
#include <QtEndian>

namespace valvora::sim
{

namespace
{

// Request codes this cable understands.
enum Code : quint8 {
    // Outside update mode only updateModeCode among 0x0A..0x0F reaches update(); the others fall
    // to the default case in handle() and get no reply.
    identificationCode = 0x00,
    pwmCode = 0x01,
    updateExitCode = 0x0A,
    updateModeCode = 0x0B,
    updateSizeCode = 0x0C,
    updateHeaderCode = 0x0E,
    updateBlockCode = 0x0F,
    cableStatusCode = 0x10,
    etmIdent1Code = 0x11,
    etmIdent2Code = 0x12,
    etmIdent3Code = 0x13,
    liveDataCode = 0x20,
    fileCountCode = 0x30,
    fileInfoCode = 0x31,
    readFlashCode = 0x33,
    programModeCode = 0x40,
    bootVersionCode = 0x41,
    chipIdCode = 0x42,
    writeFlashCode = 0x43,
    cableSerialCode = 0xF0,
};

// Cable status byte.
constexpr quint8 etmPresentBit = 0x01;
constexpr quint8 bootModeBit = 0x02;
constexpr quint8 sdReadyBits = 0x04;
// The fault value sets 0x08 and also 0x04, the bit that stands for a ready card.
constexpr quint8 sdFaultBits = 0x0C;
constexpr quint8 readingBit = 0x80;

// Duty values outside this range are ignored by setDuty rather than clamped.
constexpr int minDuty = 50;
constexpr int maxDuty = 950;
// A file info request must name exactly this record count, and gets this many replies, numbered 1
// to 4.
constexpr int fileInfoRecords = 4;
// A read start request is one flag byte followed by this many date bytes, so 17 bytes long.
constexpr int dateLength = 16;

// Low byte first: 0x1234 becomes 0x34 0x12.
void appendLe16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

// High byte first, used only for the chip identity: 0x1234 becomes 0x12 0x34.
QByteArray be16(quint16 value)
{
    QByteArray out(2, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// Only the first len bytes of the fixed array are payload; the rest is ignored.
QByteArray dataOf(const Packet &p)
{
    return QByteArray(reinterpret_cast<const char *>(p.data.data()), p.len);
}

} // namespace

// The table is built once, on the first call. Its first entry is the default chip of CableConfig
// and of the --chip option, so the order matters.
const QVector<FlashChip> &flashChips()
{
    static const QVector<FlashChip> chips = {
        {"st-m29f200bb", 0x0020, 0x00D4, 256 * 1024},
        {"st-m29f200bt", 0x0020, 0x00D3, 256 * 1024},
        {"st-m29f100bb", 0x0020, 0x00D1, 128 * 1024},
        {"st-m29f100bt", 0x0020, 0x00D0, 128 * 1024},
        {"amd-am29f100bb", 0x0001, 0x22DF, 128 * 1024},
        {"amd-am29f100bt", 0x0001, 0x22D9, 128 * 1024},
        {"amd-am29f200bt", 0x0001, 0x2251, 256 * 1024},
        {"amd-am29f200bb", 0x0001, 0x2257, 256 * 1024},
    };
    return chips;
}

// Exact, case-sensitive match; the returned pointer points into the static table and stays valid
// for the program's life. Unknown names give nullptr.
const FlashChip *findFlashChip(const QString &name)
{
    for (const FlashChip &chip : flashChips())
        if (name == QLatin1String(chip.name))
            return &chip;
    return nullptr;
}

// Read and write times are kept at 1 ms or more because the progress computations divide by them.
CableModel::CableModel(const CableConfig &config)
    : serial_(config.serial), cableType_(config.cableType), battery_(config.battery),
      faultWord_(config.faultWord), etmPlugged_(config.etmPlugged), sd_(config.sd),
      card_(config.sdDirectory), readTimeMs_(qMax<qint64>(1, config.readTimeMs)),
      writeTimeMs_(qMax<qint64>(1, config.writeTimeMs)), chip_(config.chip), etm_(config.etm),
      flash_(makeFlash(config.etm, config.chip.size)), etmSerial_(config.etmSerial),
      bootVersion_(config.bootVersion), throttle_(config.seed), factor1_(config.updateFactor1),
      factor2_(config.updateFactor2), firmwareVersion_(config.firmwareVersion),
      firmwarePath_(config.firmwarePath)
{
    throttle_.setFaults(config.throttleFaults);
}

// Data longer than maxFrameData is cut to fit, so len always fits the packet's array and its
// quint8.
Packet CableModel::reply(quint8 code, const QByteArray &data)
{
    Packet p;
    p.cmd = code;
    p.len = quint8(qMin(data.size(), maxFrameData));
    std::copy_n(reinterpret_cast<const quint8 *>(data.constData()), p.len, p.data.begin());
    return p;
}

// Progress as a little-endian 16-bit value: 256 becomes 0x00 0x01.
Packet CableModel::progressReply(quint8 code, int progress)
{
    QByteArray data;
    appendLe16(data, quint16(progress));
    return reply(code, data);
}

// An empty vector means the cable stays silent. The identification and serial checks come before
// the update-mode test so that they still answer while the loader runs.
QVector<Packet> CableModel::handle(const Packet &request)
{
    const bool noData = request.len == 0;
    // The cable itself answers these in every mode, its loader included.
    if (noData && request.cmd == identificationCode)
        return {reply(identificationCode, {})};
    if (noData && request.cmd == cableSerialCode)
        return {reply(cableSerialCode, serial_)};
    // While updateMode_ is set every other request, cable status included, goes to update() and is
    // dropped unless it is a loader code.
    if (updateMode_ || request.cmd == updateModeCode)
        return update(request);
    // The ETM's application answers only while it runs, not in its boot loader.
    const bool etmRunning = etmReachable() && !bootMode_;
    switch (request.cmd) {
    case cableStatusCode:
        if (noData)
            return cableStatus();
        break;
    case pwmCode:
        // The drive request never gets a reply, whether setDuty accepts it or not.
        setDuty(request);
        break;
    case etmIdent1Code:
        if (noData && etmRunning)
            return {reply(etmIdent1Code, etm_.ident1())};
        break;
    case etmIdent2Code:
        if (noData && etmRunning)
            return {reply(etmIdent2Code, etm_.ident2())};
        break;
    case etmIdent3Code:
        if (noData && etmRunning)
            return {reply(etmIdent3Code, etmSerial_)};
        break;
    case liveDataCode:
        if (noData && etmRunning)
            return {reply(liveDataCode, throttle_.liveData(supplyVolts(), now_))};
        break;
    case fileCountCode:
        if (noData) {
            QByteArray data;
            // The count is clamped to 0xFFFF to fit the 16-bit field, and is 0 unless the card is
            // ready.
            appendLe16(data, quint16(sd_ == SdState::Ready ? qMin(card_.count(), 0xFFFF) : 0));
            return {reply(fileCountCode, data)};
        }
        break;
    case fileInfoCode:
        return fileInfo(request);
    case readFlashCode:
        return readFlash(request);
    case programModeCode:
        // Only a single byte of 0 or 1 switches the mode; it gets no reply either way.
        if (request.len == 1 && request.data[0] <= 1)
            setBootMode(request.data[0] == 1);
        break;
    case bootVersionCode:
        if (noData && bootMode_)
            return {reply(bootVersionCode, bootVersion_)};
        break;
    case chipIdCode:
        if (noData && bootMode_)
            return {reply(chipIdCode, be16(chip_.manufacturer) + be16(chip_.device))};
        break;
    case writeFlashCode:
        return writeFlash(request);
    default:
        break;
    }
    return {};
}

QVector<Packet> CableModel::update(const Packet &request)
{
    const bool noData = request.len == 0;
    // The receiver's state before this request lets keepFirmware react only to the request that
    // completes the firmware.
    const auto before = receiver_.state();
    switch (request.cmd) {
    case updateModeCode:
        if (noData) {
            // The cable's loader takes over: whatever ran on the ETM stops.
            throttle_.setDuty(0);
            abortOperations();
            updateMode_ = true;
            // The cast makes the product unsigned 32-bit: 256 * 512 gives 131072, and 65535 *
            // 65535 still fits.
            receiver_.start(quint32(factor1_) * factor2_);
            return {reply(updateModeCode, {})};
        }
        break;
    case updateSizeCode:
        if (noData) {
            QByteArray data;
            appendLe16(data, factor1_);
            appendLe16(data, factor2_);
            return {reply(updateSizeCode, data)};
        }
        break;
    case updateHeaderCode:
        if (request.len == UpdateHeader::size) {
            const bool accepted = receiver_.takeHeader(dataOf(request));
            keepFirmware(before);
            return {reply(updateHeaderCode, QByteArray(1, accepted ? 1 : 0))};
        }
        break;
    case updateBlockCode:
        if (request.len == FirmwareReceiver::blockRequestSize) {
            const auto answer = receiver_.takeBlock(dataOf(request));
            // No answer from the receiver means no reply packet at all.
            if (!answer)
                break;
            keepFirmware(before);
            return {reply(updateBlockCode, QByteArray(1, char(*answer)))};
        }
        break;
    case updateExitCode:
        // Leaving update mode is not acknowledged; the version only changes through keepFirmware.
        if (noData) {
            updateMode_ = false;
            receiver_.stop();
        }
        break;
    default:
        // The loader knows nothing else.
        break;
    }
    return {};
}

void CableModel::keepFirmware(FirmwareReceiver::State before)
{
    // Acts once, on the transition into Done; a request arriving while already Done writes nothing
    // again.
    if (before == FirmwareReceiver::State::Done ||
        receiver_.state() != FirmwareReceiver::State::Done)
        return;
    // With no path the firmware is only remembered by its version.
    if (!firmwarePath_.isEmpty()) {
        QSaveFile file(firmwarePath_);
        // Kept as an update file, so that it can be checked and its version read again.
        const QByteArray kept = receiver_.header().bytes() + receiver_.firmware();
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failure leaves any older kept file in place. On failure the version is not updated.
        if (!file.open(QIODevice::WriteOnly) || file.write(kept) < 0 || !file.commit()) {
            problem_ = QStringLiteral("cannot keep the firmware: %1").arg(file.errorString());
            return;
        }
    }
    firmwareVersion_ = receiver_.header().version();
}

void CableModel::setUpdateFactors(quint16 factor1, quint16 factor2)
{
    factor1_ = factor1;
    factor2_ = factor2;
}

// Six data bytes: cable type, status byte, battery and fault word, each little-endian; 1260
// centivolts goes out as 0xEC 0x04.
QVector<Packet> CableModel::cableStatus() const
{
    QByteArray data;
    data.append(char(cableType_));
    data.append(char(statusByte()));
    // The battery is sensed through the cable: without one there is nothing to measure.
    appendLe16(data, cableType_ == CableType::None ? 0 : battery_);
    appendLe16(data, etmReachable() ? faultWord_ : 0);
    return {reply(cableStatusCode, data)};
}

quint8 CableModel::statusByte() const
{
    quint8 status = 0;
    // The ETM counts as present only while its application runs, so boot mode clears this bit and
    // sets the next.
    if (etmReachable() && !bootMode_)
        status |= etmPresentBit;
    if (bootMode_)
        status |= bootModeBit;
    switch (sd_) {
    case SdState::Ready:
        status |= sdReadyBits;
        break;
    case SdState::Fault:
        status |= sdFaultBits;
        break;
    case SdState::Error:
        break;
    }
    // reading() is true for a Finished read too, so the bit stays set until reportRead has passed
    // the end on.
    if (reading())
        status |= readingBit;
    return status;
}

void CableModel::setDuty(const Packet &request)
{
    // Drive requests are ignored without a reachable ETM or in boot mode.
    if (!etmReachable() || bootMode_)
        return;
    if (request.len == 0) {
        throttle_.setDuty(0);
    } else if (request.len == 2) {
        // Little-endian: bytes 0xF4 0x01 give 500, which is accepted; 1000 is ignored and the duty
        // stays as it was.
        const int duty = request.data[0] | (request.data[1] << 8);
        if (duty >= minDuty && duty <= maxDuty)
            throttle_.setDuty(duty);
    }
}

QVector<Packet> CableModel::fileInfo(const Packet &request)
{
    // The request is a 16-bit little-endian file number followed by the record count.
    if (request.len != 3 || request.data[2] != fileInfoRecords || sd_ != SdState::Ready)
        return {};
    const int number = request.data[0] | (request.data[1] << 8);
    const QStringList files = card_.files();
    if (number >= files.size())
        return {};
    const auto image = card_.load(files.at(number), &problem_);
    if (!image)
        return {};
    // The choice changes only after the image loaded, so a failed request keeps the earlier choice
    // for the next write.
    chosenFile_ = files.at(number);
    QVector<Packet> replies;
    for (int r = 1; r <= fileInfoRecords; ++r)
        replies.append(reply(fileInfoCode, char(r) + image->record(r)));
    return replies;
}

int CableModel::readProgress() const
{
    switch (read_.phase) {
    case Phase::Running:
        // Multiplying before dividing keeps precision: 4000 ms into an 8000 ms read gives 4000 *
        // 256 / 8000 = 128; the cap holds it at 256 once time passes the end.
        return int(
            qMin<qint64>(readProgressEnd, (now_ - read_.startMs) * readProgressEnd / readTimeMs_));
    case Phase::Finished:
        return readProgressEnd;
    case Phase::Idle:
        break;
    }
    // Idle reports the value kept when the last read was stopped, reported or cancelled.
    return read_.lastProgress;
}

int CableModel::writeProgress() const
{
    switch (write_.phase) {
    case Phase::Running:
        // 3000 ms into a 12000 ms write gives 3000 * 224 / 12000 = 56.
        return int(qMin<qint64>(writeProgressEnd,
                                (now_ - write_.startMs) * writeProgressEnd / writeTimeMs_));
    case Phase::Finished:
        return writeProgressEnd;
    case Phase::Idle:
        break;
    }
    return write_.lastProgress;
}

Packet CableModel::reportRead()
{
    const int progress = readProgress();
    // The reading bit stays up until the program has been told the end: it
    // takes a bit that drops short of the full count for a failed reading.
    if (read_.phase == Phase::Finished) {
        // The end is reported once as Finished; the phase then goes Idle and later reports repeat
        // the same value from lastProgress.
        read_.phase = Phase::Idle;
        read_.lastProgress = progress;
    }
    return progressReply(readFlashCode, progress);
}

QVector<Packet> CableModel::readFlash(const Packet &request)
{
    // An empty request only asks for progress.
    if (request.len == 0)
        return {reportRead()};
    if (request.len != 1 + dateLength || request.data[0] > 1)
        return {};
    // Flag 0 cancels: the progress reached is kept and reported, and the reading bit drops.
    if (request.data[0] == 0) {
        read_.lastProgress = readProgress();
        read_.phase = Phase::Idle;
        return {progressReply(readFlashCode, read_.lastProgress)};
    }
    // A start while a read runs or has finished only reports; the date is taken at the real start.
    if (read_.phase == Phase::Idle) {
        if (!etmReachable() || bootMode_ || sd_ != SdState::Ready) {
            problem_ = QStringLiteral("read refused: no ETM, boot mode or SD card not ready");
            return {};
        }
        read_ = {Phase::Running, now_, 0};
        readDate_ = dataOf(request).mid(1, dateLength);
    }
    return {reportRead()};
}

void CableModel::finishRead()
{
    EtmImage image;
    image.identity = etm_;
    image.date = readDate_;
    image.flash = flash_;
    // An empty name from the card means no file was stored: the read goes back to Idle with
    // progress 0, which is what the next report shows.
    if (card_.add(image, &problem_).isEmpty()) {
        read_ = {};
        return;
    }
    read_.phase = Phase::Finished;
}

void CableModel::setBootMode(bool on)
{
    if (on == bootMode_)
        return;
    if (on) {
        // Boot mode is refused without a reachable ETM and while a read is pending.
        if (!etmReachable() || reading())
            return;
        throttle_.setDuty(0);
        bootMode_ = true;
    } else {
        // bootMode_ is cleared before setEtmPlugged, so the abortOperations it may call does not
        // come back here.
        bootMode_ = false;
        const bool vanish =
            write_.phase == Phase::Finished && writeOutcome_ == WriteOutcome::Vanish;
        // Leaving the boot loader ends a write, finished or not.
        write_ = {};
        if (vanish)
            setEtmPlugged(false);
    }
}

QVector<Packet> CableModel::writeFlash(const Packet &request)
{
    const bool start = request.len == 1 && request.data[0] == 1;
    // Only in boot mode, and only an empty progress request or a single start byte of 1.
    if (!bootMode_ || (request.len != 0 && !start))
        return {};
    // A start during a running write just reports; after a finished one it starts a new write. The
    // reply is the progress even if startWrite refused.
    if (start && write_.phase != Phase::Running)
        startWrite();
    return {progressReply(writeFlashCode, writeProgress())};
}

void CableModel::startWrite()
{
    // The file comes from the last successful file info request.
    if (chosenFile_.isEmpty()) {
        problem_ = QStringLiteral("write refused: no image file chosen");
        return;
    }
    if (sd_ != SdState::Ready) {
        problem_ = QStringLiteral("write refused: SD card not ready");
        return;
    }
    const auto image = card_.load(chosenFile_, &problem_);
    if (!image)
        return;
    // The image is copied now, so changes to the card during the write do not affect it.
    writeImage_ = *image;
    write_ = {Phase::Running, now_, 0};
}

void CableModel::finishWrite()
{
    // Take and Vanish both install the image; Keep leaves the old identity and flash.
    if (writeOutcome_ != WriteOutcome::Keep) {
        etm_ = writeImage_.identity;
        flash_ = writeImage_.flash;
    }
    write_.phase = Phase::Finished;
}

bool CableModel::haltWrite()
{
    if (write_.phase != Phase::Running)
        return false;
    // The phase goes Idle with the progress reached kept, so writing() turns false and
    // writeProgress keeps reporting that value; boot mode stays.
    write_ = {Phase::Idle, 0, writeProgress()};
    return true;
}

bool CableModel::haltRead()
{
    if (read_.phase != Phase::Running)
        return false;
    // Progress goes back to 0, unlike haltWrite.
    read_ = {};
    problem_ = QStringLiteral("read halted half way: no file written");
    return true;
}

void CableModel::powerOff()
{
    throttle_.setDuty(0);
    abortOperations();
    // A Finished read is cleared as well, which abortOperations leaves alone.
    read_ = {};
    updateMode_ = false;
    receiver_.stop();
}

void CableModel::abortOperations()
{
    // Only a running read is cut; a finished one waits to be reported. Leaving boot mode also ends
    // any write.
    if (read_.phase == Phase::Running)
        read_ = {};
    if (bootMode_)
        setBootMode(false);
}

void CableModel::advance(qint64 ms)
{
    if (ms <= 0)
        return;
    // Step to an operation's end first, so it sees the state of that moment.
    const qint64 target = now_ + ms;
    // With a read started at 0 lasting 8000 ms and advance(10000) from 0, the throttle moves 8000
    // ms, finishRead runs at 8000, then the remaining 2000 ms follow. A read end is handled before
    // a write end.
    if (read_.phase == Phase::Running && read_.startMs + readTimeMs_ <= target) {
        throttle_.advance(read_.startMs + readTimeMs_ - now_, supplyVolts());
        now_ = read_.startMs + readTimeMs_;
        finishRead();
    }
    if (write_.phase == Phase::Running && write_.startMs + writeTimeMs_ <= target) {
        throttle_.advance(write_.startMs + writeTimeMs_ - now_, supplyVolts());
        now_ = qMax(now_, write_.startMs + writeTimeMs_);
        finishWrite();
    }
    throttle_.advance(target - now_, supplyVolts());
    now_ = target;
}

void CableModel::setEtmPlugged(bool plugged)
{
    etmPlugged_ = plugged;
    // Whatever makes the ETM unreachable stops the drive and ends the operations it would need.
    if (!etmReachable()) {
        throttle_.setDuty(0);
        abortOperations();
    }
}

void CableModel::setCableType(CableType type)
{
    cableType_ = type;
    if (!etmReachable()) {
        throttle_.setDuty(0);
        abortOperations();
    }
}

void CableModel::setSdState(SdState state)
{
    sd_ = state;
    // Running read and write are cancelled without keeping progress; finished ones stay.
    if (sd_ != SdState::Ready) {
        if (read_.phase == Phase::Running)
            read_ = {};
        if (write_.phase == Phase::Running)
            write_ = {};
    }
}

QString CableModel::summary() const
{
    // These arrays are indexed by enum value, so their order must match the declarations of
    // CableType and SdState.
    static const char *const cableNames[] = {"none", "etm6", "obd"};
    static const char *const sdNames[] = {"ready", "error", "fault"};
    return QStringLiteral("cable=%1 etm=%2 status=%3 battery=%4 faults=%5 sd=%6 files=%7 "
                          "mode=%8 duty=%9 angle=%10 read=%11 write=%12 sw2=%13 serial=%14 "
                          "firmware=%15 %16")
        .arg(QLatin1String(cableNames[int(cableType_)]))
        .arg(etmPlugged_ ? QLatin1String("plugged") : QLatin1String("unplugged"))
        .arg(statusByte(), 2, 16, QLatin1Char('0'))
        .arg(battery_)
        .arg(faultWord_, 4, 16, QLatin1Char('0'))
        .arg(QLatin1String(sdNames[int(sd_)]))
        .arg(card_.count())
        .arg(updateMode_ ? QLatin1String("update")
             : bootMode_ ? QLatin1String("boot")
                         : QLatin1String("normal"))
        .arg(throttle_.duty())
        .arg(throttle_.angle(), 0, 'f', 1)
        .arg(QStringLiteral("%1/%2").arg(readProgress()).arg(readProgressEnd))
        .arg(QStringLiteral("%1/%2").arg(writeProgress()).arg(writeProgressEnd))
        .arg(etm_.software2.number)
        .arg(QString::fromLatin1(serial_.toHex()))
        .arg(firmwareVersion_)
        .arg(receiver_.describe());
}

} // namespace valvora::sim
