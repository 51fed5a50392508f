#pragma once

#include "etmidentity.h"
#include "etmimage.h"
#include "firmwareupdate.h"
#include "frame.h"
#include "sdcard.h"
#include "throttlemodel.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace valvora::sim
{

enum class CableType : quint8 { None = 0, Etm6 = 1, Obd = 2 };
enum class SdState { Ready, Error, Fault };

// A flash chip an ETM may carry, as its boot loader reports it.
struct FlashChip {
    const char *name;
    quint16 manufacturer;
    quint16 device;
    int size; // bytes
};
const QVector<FlashChip> &flashChips();
const FlashChip *findFlashChip(const QString &name);

struct CableConfig {
    QByteArray serial = QByteArray::fromHex("0123456789abcdef");
    CableType cableType = CableType::Etm6;
    quint16 battery = 1260;
    quint16 faultWord = 0;
    bool etmPlugged = true;
    SdState sd = SdState::Ready;
    QString sdDirectory; // the folder of image files; none: an empty card
    qint64 readTimeMs = 8000;
    qint64 writeTimeMs = 12000;
    FlashChip chip = flashChips().first();
    EtmIdentity etm = defaultEtmIdentity();
    QByteArray etmSerial = QByteArray::fromHex("140325004217");
    QByteArray bootVersion = QByteArray::fromHex("010400002011");
    quint32 seed = 1;
    // The update file may hold factor1 * factor2 bytes after its header.
    quint16 updateFactor1 = 256;
    quint16 updateFactor2 = 512;
    QString firmwareVersion = QStringLiteral("1.0");
    QString firmwarePath; // where a received firmware is kept; none: memory only
    ThrottleFaults throttleFaults;
};

// The interface cable with the ETM behind it, as a pure model: a request
// packet goes in, the reply packets come out. Time only moves through
// advance(), so tests and the executable drive the same code. Its only
// outside state is the SD card's folder.
class CableModel
{
  public:
    // Progress units of the cable's long operations.
    static constexpr int readProgressEnd = 256;
    static constexpr int writeProgressEnd = 224;

    explicit CableModel(const CableConfig &config = {});

    // Replies in the order a real cable sends them; none for requests it
    // does not answer (unknown codes, lengths out of range, no ETM, ...).
    QVector<Packet> handle(const Packet &request);

    void advance(qint64 ms);
    qint64 now() const { return now_; }

    // The cable loses power (pulled from the PC): a running read, the boot
    // and update modes and the drive end; the ETM and the card keep their data.
    void powerOff();

    void setBattery(quint16 centivolts) { battery_ = centivolts; }
    quint16 battery() const { return battery_; }
    void setFaultWord(quint16 word) { faultWord_ = word; }
    quint16 faultWord() const { return faultWord_; }
    void setEtmPlugged(bool plugged);
    bool etmPlugged() const { return etmPlugged_; }
    void setCableType(CableType type);
    CableType cableType() const { return cableType_; }
    void setSdState(SdState state);
    SdState sdState() const { return sd_; }
    void setSerial(const QByteArray &serial) { serial_ = serial; }
    QByteArray serial() const { return serial_; }
    // Another module on the bench: the serial number its next 0x13 answers.
    void setEtmSerial(const QByteArray &serial) { etmSerial_ = serial; }
    void setReadTime(qint64 ms) { readTimeMs_ = qMax<qint64>(1, ms); }
    void setWriteTime(qint64 ms) { writeTimeMs_ = qMax<qint64>(1, ms); }
    const SdCard &sdCard() const { return card_; }
    void setReaskEvery(int n) { receiver_.reaskEvery = qMax(0, n); }
    int reaskEvery() const { return receiver_.reaskEvery; }
    void setRejectHeaders(bool reject) { receiver_.rejectHeaders = reject; }
    bool rejectHeaders() const { return receiver_.rejectHeaders; }
    void setUpdateFactors(quint16 factor1, quint16 factor2);

    // The ETM answers only through a cable that reaches it.
    bool etmReachable() const { return etmPlugged_ && cableType_ != CableType::None; }
    bool bootMode() const { return bootMode_; }
    bool updateMode() const { return updateMode_; }
    const FirmwareReceiver &firmwareReceiver() const { return receiver_; }
    // The version of the cable's own firmware: the last one received whole.
    QString firmwareVersion() const { return firmwareVersion_; }
    bool reading() const { return read_.phase != Phase::Idle; }
    bool writing() const { return write_.phase == Phase::Running; }
    int readProgress() const;
    int writeProgress() const;
    const EtmIdentity &etmIdentity() const { return etm_; }
    const QByteArray &etmFlash() const { return flash_; }
    const ThrottleModel &throttle() const { return throttle_; }
    ThrottleModel &throttle() { return throttle_; }
    double supplyVolts() const { return battery_ / 100.0; }
    // The write under way stops where it is, as when the cable stops
    // feeding the ETM: the ETM stays in its boot loader with an incomplete
    // image, and progress stays at the value reached. False when no write runs.
    bool haltWrite();
    // The read under way stops half way, as when the cable gives up on the
    // ETM: the reading bit drops and no file is left. False when no read runs.
    bool haltRead();
    // What a write that reports its end leaves: the image in the ETM (Take),
    // the ETM's old software (Keep: the write did not take), or the image
    // and no ETM once programming mode is left (Vanish).
    enum class WriteOutcome { Take, Keep, Vanish };
    void setWriteOutcome(WriteOutcome outcome) { writeOutcome_ = outcome; }
    WriteOutcome writeOutcome() const { return writeOutcome_; }
    // The file the next write would take: the one last asked for with 0x31.
    QString chosenFile() const { return chosenFile_; }
    // Why the last read or write did not happen, if it did not.
    QString lastProblem() const { return problem_; }

    quint8 statusByte() const;
    QString summary() const;

  private:
    enum class Phase { Idle, Running, Finished };
    struct Operation {
        Phase phase = Phase::Idle;
        qint64 startMs = 0;
        int lastProgress = 0;
    };

    static Packet reply(quint8 code, const QByteArray &data);
    static Packet progressReply(quint8 code, int progress);
    QVector<Packet> cableStatus() const;
    QVector<Packet> fileInfo(const Packet &request);
    QVector<Packet> readFlash(const Packet &request);
    Packet reportRead();
    QVector<Packet> writeFlash(const Packet &request);
    void startWrite();
    void setDuty(const Packet &request);
    QVector<Packet> update(const Packet &request);
    void keepFirmware(FirmwareReceiver::State before);
    void setBootMode(bool on);
    void finishRead();
    void finishWrite();
    void abortOperations();

    qint64 now_ = 0;
    QByteArray serial_;
    CableType cableType_;
    quint16 battery_;
    quint16 faultWord_;
    bool etmPlugged_;
    SdState sd_;
    SdCard card_;
    qint64 readTimeMs_;
    qint64 writeTimeMs_;
    FlashChip chip_;
    EtmIdentity etm_;
    QByteArray flash_;
    QByteArray etmSerial_;
    QByteArray bootVersion_;
    ThrottleModel throttle_;
    bool bootMode_ = false;
    Operation read_;
    QByteArray readDate_;
    Operation write_;
    WriteOutcome writeOutcome_ = WriteOutcome::Take;
    EtmImage writeImage_;
    QString chosenFile_;
    QString problem_;
    bool updateMode_ = false;
    quint16 factor1_;
    quint16 factor2_;
    FirmwareReceiver receiver_;
    QString firmwareVersion_;
    QString firmwarePath_;
};

} // namespace valvora::sim
