// Drives the widget-free core as the window does, without a window: replies
// cut from a fuzzed byte stream pass the length rules to every decoder and
// text function, and the step machines (discovery, the communication cycle
// with the flash job and the file-info watch, the firmware transfer) tick
// between reads through hosts that check everything they send and show as it
// happens.
//
// Input: a count K, K operation bytes, two bytes of update file size (LE),
// then the cable's byte stream. An operation's low three bits say what
// happens (a read, a tick of one machine, a user action), the upper five its
// argument. Once the operations are used, the rest of the stream arrives in
// small reads with a tick of every machine after each.
#include "fuzzinput.h"
#include "commands.h"
#include "commcycle.h"
#include "discovery.h"
#include "filebrowser.h"
#include "firmwaretransfer.h"
#include "flashjob.h"
#include "flashprogramming.h"
#include "flashrules.h"
#include "frame.h"
#include "liveview.h"
#include "replies.h"
#include "statusbyte.h"
#include "statusview.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace valvora;
using namespace std::chrono_literals;

namespace
{


// A macro, so that the detail text is only built when the check fails.
#define CHECK(ok, ...)                                                                             \
    do {                                                                                           \
        if (!(ok))                                                                                 \
            fail(__VA_ARGS__);                                                                     \
    } while (false)

// Text checks by hand: a regular expression per text would cost more than
// the rest of a run.
constexpr char lowerHex[] = "0123456789abcdef";
constexpr char upperHex[] = "0123456789ABCDEF";

bool hexAt(const QString &s, int from, const quint8 *bytes, int count,
           const char *digits = lowerHex)
{
    if (from < 0 || from + 2 * count > s.size())
        return false;
    for (int i = 0; i < count; ++i) {
        if (s.at(from + 2 * i) != QLatin1Char(digits[bytes[i] >> 4]) ||
            s.at(from + 2 * i + 1) != QLatin1Char(digits[bytes[i] & 0x0F]))
            return false;
    }
    return true;
}

bool startsWith(const QString &s, const char *prefix)
{
    return s.startsWith(QLatin1String(prefix));
}

// The hex of four bytes and up to three suffix characters, ending at a zero.
int partNumberLength(const quint8 *bytes)
{
    int n = 8;
    for (int i = 4; i < 7 && bytes[i] != 0; ++i)
        ++n;
    return n;
}

void checkPartNumber(const QString &s, int from, const quint8 *bytes)
{
    CHECK(hexAt(s, from, bytes, 4), "part number digits", s);
    for (int i = 4; i < 7 && bytes[i] != 0; ++i)
        CHECK(s.at(from + 8 + i - 4) == QChar::fromLatin1(char(bytes[i])), "part number suffix", s);
}

// An optional run of spaces, an optional minus, digits, and `decimals`
// digits after a dot: a printf %f of any width.
bool isFixed(const QString &s, int end, int decimals)
{
    int i = 0;
    while (i < end && s.at(i) == QLatin1Char(' '))
        ++i;
    if (i < end && s.at(i) == QLatin1Char('-'))
        ++i;
    const int digitsFrom = i;
    while (i < end && s.at(i).isDigit())
        ++i;
    if (i == digitsFrom)
        return false;
    if (decimals == 0)
        return i == end;
    if (i >= end || s.at(i) != QLatin1Char('.'))
        return false;
    return end - i - 1 == decimals &&
           std::all_of(s.begin() + i + 1, s.begin() + end, [](QChar c) { return c.isDigit(); });
}

// A number text with its unit, standing for `value` to within half its last digit.
void checkValueText(const QString &s, const char *unit, int decimals, double value)
{
    const QLatin1String u(unit);
    CHECK(s.endsWith(u), "value unit", s);
    const int end = s.size() - u.size();
    CHECK(isFixed(s, end, decimals), "value digits", s);
    const double shown = s.leftRef(end).trimmed().toDouble();
    double halfDigit = 0.5;
    for (int i = 0; i < decimals; ++i)
        halfDigit /= 10;
    CHECK(std::abs(shown - value) <= halfDigit + 1e-9, "value text and value differ", s);
}

// `bytes` with zeros added up to `size` (QByteArray::resize leaves them unset).
QByteArray zeroFilled(const QByteArray &bytes, int size)
{
    return bytes + QByteArray(size - bytes.size(), '\0');
}

constexpr int maxUpdateFileBytes = 0x4000;

// The update file the transfer reads: its bytes never zero, so zero filling
// shows. Made once; each run takes as much of it as its size says.
QByteArray updateFileBytes(int size)
{
    static const QByteArray bytes = [] {
        QByteArray b(maxUpdateFileBytes, '\0');
        char *p = b.data();
        for (int i = 0; i < maxUpdateFileBytes; ++i)
            p[i] = char(1 + (i * 7 + i / 251) % 251);
        return b;
    }();
    return QByteArray::fromRawData(bytes.constData(), std::min(size, maxUpdateFileBytes));
}

// The window's state as its reply handlers leave it, with hosts for the
// machines that read and change it.
class Core final : public CommCycleHost, public DiscoveryHost
{
  public:
    explicit Core(int updateFileSize)
        : fileBytes(updateFileBytes(updateFileSize)),
          transfer({factor1, factor2, headerStatus, blockStatus, startRequested}, transferActions())
    {
        updateFile.close();
        updateFile.setData(fileBytes);
        updateFile.open(QIODevice::ReadOnly);
    }

    // --- reads and the reply dispatch ----------------------------------------
    // Bytes come only through an open port; the one the rig starts with is
    // the cable's, as after discovery.
    void receive(const QByteArray &bytes)
    {
        if (!portOpen)
            return;
        reader.feed(bytes, packet, [this] { dispatch(); });
    }

    // --- ticks and user actions ----------------------------------------------
    void tickCycle()
    {
        now += cycleInterval;
        cycle.step(*this);
        actOnJob(job.tick(now));
        const quint8 s = cycle.commStep();
        CHECK((s >= CommCycle::cableStatusStep && s <= CommCycle::readStep) ||
                  (s >= CommCycle::bootVersionStep && s <= CommCycle::writeStep),
              "cycle step out of its range", QString::number(s));
    }

    void tickTransfer()
    {
        if (!transfer.running())
            return;
        transfer.step();
        checkTransferState();
    }

    void tickDiscovery()
    {
        if (!detecting)
            return;
        discovery.step(*this, portList);
        switch (discovery.detectState()) {
        case Discovery::Start:
        case Discovery::ReportCable:
        case Discovery::Settle1:
        case Discovery::Settle2:
        case Discovery::Done:
        case Discovery::NoCable:
            break;
        case Discovery::Probe:
        case Discovery::CheckAnswer:
            CHECK(discovery.portIndex() < discovery.portCount(), "probing past the port list");
            break;
        default:
            fail("discovery state out of its range", QString::number(discovery.detectState()));
        }
    }

    // As the window's DeviceDetect: a running transfer ends with the link.
    void restartDiscovery(int ports, int failing)
    {
        transfer.stop(FirmwareTransfer::Stop::linkLost);
        // Lists made once and shared: a run copies none.
        static const std::array<QStringList, 8> lists = [] {
            const QStringList names{"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyUSB0", "/dev/ttyUSB1",
                                    "/dev/ttyUSB2", "/dev/ttyACM0", "/dev/ttyACM1"};
            std::array<QStringList, 8> l;
            for (int n = 0; n < 8; ++n)
                l[size_t(n)] = names.mid(0, n);
            return l;
        }();
        portList = lists[size_t(ports & 7)];
        failingPort = failing;
        discovery.restart();
        detecting = true;
        actOnJob(job.cableLost());
    }

    void userAction(int what)
    {
        switch (what & 7) {
        case 0:
            startRequested = 1;
            break;
        case 1:
            fileIndex_ = filebrowser::nextFile(fileIndex_, fileCount_);
            break;
        case 2:
            fileIndex_ = filebrowser::previousFile(fileIndex_);
            break;
        case 3:
            // The dialog left: the file closes under the transfer.
            updateFile.close();
            break;
        case 4:
            if (!updateFile.isOpen())
                updateFile.open(QIODevice::ReadOnly);
            break;
        case 5:
            send(plainRequest(Cmd::fileCountRequest));
            break;
        case 6:
            // READ (or CANCEL) pressed, or a write's warning accepted.
            if (what & 8) {
                warningAccepted();
            } else {
                const bool start = !(cableStatus_ & StatusBit::readingFlash);
                setBarMaximum(flash::readProgressMaximum);
                if (start)
                    checkJobLine(job.readStarted(now, etmConnected_));
                else
                    job.readCancelled();
                static const QDateTime date(QDate(2024, 2, 1), QTime(12, 34));
                send(flash::readFlashRequest(start, date));
            }
            break;
        default:
            if (what & 16) {
                // The box about an ETM found in boot mode answered: OK writes.
                const bool write = what & 8;
                job.bootModeAnswered(write, now, fileIndex_);
                if (!write)
                    send(flash::programModeRequest(false));
                break;
            }
            sliderValue = (what >> 3) * 250;
            CHECK(pwmText(sliderValue) == QString::asprintf("%2d  %%", sliderValue / 10),
                  "PWM text", pwmText(sliderValue));
            break;
        }
    }

    // The user looks at a tab, after a while away from the cycle's ticks.
    void setTab(int tab, int idleSeconds)
    {
        tab_ = tab;
        now += std::chrono::seconds(idleSeconds);
    }

    // --- CommCycleHost --------------------------------------------------------
    bool connected() const override { return connected_; }
    qint16 cableStatus() const override { return cableStatus_; }
    bool etmConnected() const override { return etmConnected_; }
    int currentTab() const override { return tab_; }
    quint16 fileCount() const override { return fileCount_; }
    void setFileCount(quint16 count) override { fileCount_ = count; }
    quint16 fileIndex() const override { return fileIndex_; }
    void setFileIndex(quint16 index) override { fileIndex_ = index; }
    bool chipIdReceived() const override { return chipIdReceived_; }
    void clearChipIdReceived() override { chipIdReceived_ = false; }
    bool writeDone() const override { return writeDone_; }
    bool writeStartAllowed() const override { return job.writeStartAllowed(); }
    void clearWriteDone() override { writeDone_ = false; }
    int progress() const override { return progress_; }
    void setProgress(int value) override { setBar(value); }

    void send(const Request &request) override
    {
        checkRequest(request.cmd, request.data);
        switch (request.cmd) {
        case Cmd::cableStatusRequest:
        case Cmd::etmIdent1Request:
        case Cmd::etmIdent2Request:
        case Cmd::etmIdent3Request:
        case Cmd::liveDataRequest:
        case Cmd::fileCountRequest:
        case Cmd::readFlashRequest: // and the progress request, without data
        case Cmd::bootVersionRequest:
        case Cmd::chipIdRequest:
            break;
        case Cmd::fileInfoRequest:
            // Never a request for the file before the first (0xFFFF on the wire).
            CHECK(fileIndex_ != 0 &&
                      quint16(quint8(request.data[0]) | quint8(request.data[1]) << 8) ==
                          quint16(fileIndex_ - 1),
                  "file info request for another file", QString::fromLatin1(toHex(request)));
            break;
        case Cmd::writeStart:
            if (!request.data.isEmpty())
                CHECK(chipIdReceived_ && job.writeStartAllowed(),
                      "write started unconfirmed or without the chip");
            break;
        case Cmd::programModeRequest:
            break;
        default:
            fail("the cycle sent a request it does not own", QString::fromLatin1(toHex(request)));
        }
    }

    void setInterval(std::chrono::milliseconds interval) override
    {
        cycleInterval = interval;
        CHECK(interval == CommCycle::identifyInterval || interval == CommCycle::pollInterval ||
                  interval == CommCycle::bootModeInterval,
              "cycle interval", QString::number(interval.count()));
    }

    // The views are pure functions of a few values: shown again unchanged
    // they add nothing but time, so each is checked once per new input.
    void refreshStatusView() override
    {
        if (statusShown && shownStatus == etmStatus && shownSwPart2 == swPart2Text &&
            shownCable == cableText)
            return;
        statusShown = true;
        shownStatus = etmStatus;
        shownSwPart2 = swPart2Text;
        shownCable = cableText;
        const StatusRows rows = statusRows(etmStatus, swPart2Text, cableText);
        for (int i = 0; i < statusRowCount; ++i) {
            const StatusRow &row = rows[size_t(i)];
            CHECK(int(row.field) == i, "status rows out of order");
            const QString &t = row.text;
            const bool red = row.styleSheet && *row.styleSheet == redField;
            const bool green = row.styleSheet && *row.styleSheet == greenField;
            CHECK(red || green || (row.field == StatusField::canComm && !row.styleSheet),
                  "status row colour", t);
            switch (row.field) {
            case StatusField::pwmControl:
                CHECK((t == QLatin1String("YES") && green) || (t == QLatin1String("NO") && red),
                      "PWM row", t);
                break;
            case StatusField::canComm:
                CHECK((t == QLatin1String("YES") && green) ||
                          (t == QLatin1String("NO") && (red || cableText == etm6CableText)),
                      "CAN row", t);
                break;
            default:
                CHECK((t == QLatin1String("NO") && green) || (t == QLatin1String("FAULT") && red),
                      "fault row", t);
                break;
            }
        }
    }

    void refreshLiveDataView() override
    {
        if (liveShown && shownLive == liveData)
            return;
        liveShown = true;
        shownLive = liveData;
        const LiveDataValues v = liveDataValues(liveData);
        const LiveDataTexts t = liveDataTexts(liveData);
        checkValueText(t.current, "  A", 2, v.currentAmps);
        checkValueText(t.analogInput, "  V", 2, v.analogVolts);
        checkValueText(t.supply, "  V", 2, v.supplyVolts);
        checkValueText(t.tps1Degrees, "  deg.", 2, v.tps1Degrees);
        checkValueText(t.tps2Degrees, "  deg.", 2, v.tps2Degrees);
        checkValueText(t.tpsDifference, "  deg.", 2, v.tpsDifferenceDegrees);
        checkValueText(t.targetAngle, "  deg.", 2, v.targetDegrees);
        checkValueText(t.actualAngle, "  deg.", 2, v.actualDegrees);
        checkValueText(t.app, "  %", 0, v.pedalPercent);
        // Millivolts are cut, not rounded.
        checkValueText(t.tps1Millivolts, "  mV", 0, int(v.tps1Millivolts));
        checkValueText(t.tps2Millivolts, "  mV", 0, int(v.tps2Millivolts));
        CHECK(v.currentAmps >= 0 && v.tpsDifferenceDegrees >= 0 && v.pedalPercent <= 100,
              "live value out of its range");
        CHECK(pwmText(sliderValue).endsWith(QLatin1String("  %")), "PWM text");
    }

    // As the window's on_Warning_Accepted: leave programming mode once the
    // write has ended (boot mode has disabled the write button by then).
    void warningAccepted() override
    {
        const bool enter = statusByteView(cableStatus_).writeEnabled;
        setBarMaximum(flash::writeProgressMaximum);
        if (enter) {
            setBar(0);
            const bool answers = cableStatus_ & (StatusBit::etmConnected | StatusBit::bootMode);
            checkJobLine(job.writeConfirmed(now, answers, fileIndex_));
        }
        send(flash::programModeRequest(enter));
    }

    void setFileLabel(const QString &text) override
    {
        char expected[24];
        std::snprintf(expected, sizeof expected, "File %d of %d", fileIndex_, fileCount_);
        CHECK(text == QLatin1String(expected), "file label", text);
    }

    void clearFileInfo() override {}
    void fileInfoAsked(quint16 index) override { watch.asked(index); }
    void fileInfoPass(quint16 index) override
    {
        if (watch.pass() == flash::FileInfoWatch::Pass::AskAgain)
            send(fileInfoRequest(index));
    }

    void appendInfo(const QString &line) override
    {
        CHECK(line == QLatin1String("ETM Flash read successful") ||
                  line == QLatin1String("File written in the last possition"),
              "cycle message", line);
    }

    // --- DiscoveryHost ---------------------------------------------------------
    bool cableAnswered() const override { return connected_; }
    void clearConnected() override { connected_ = false; }
    std::array<quint8, 8> cableSerialNumber() const override { return serialNumber; }

    bool openPort(const QString &path) override
    {
        const int index = portList.indexOf(path);
        CHECK(index >= 0, "opened a port that is not in the list", path);
        // A fresh port starts with nothing pending, as in the window.
        reader = FrameReader(replyLead);
        portOpen = index != failingPort;
        return portOpen;
    }
    void releasePort() override { portOpen = false; }

    void sendRequest(quint8 cmd) override
    {
        CHECK(cmd == Cmd::identificationProbe || cmd == Cmd::cableSerialRequest,
              "discovery sent a request it does not own", QString::number(cmd, 16));
        CHECK(portOpen, "discovery sent to a port that is not open");
    }

    void setStatusStyle(const QString &styleSheet) override
    {
        CHECK(styleSheet == Discovery::connectedStyle || styleSheet == Discovery::notConnectedStyle,
              "status bar style", styleSheet);
    }

    void showStatus(const QString &text) override
    {
        static const QLatin1String connectedPrefix("Device connected ! Serial no.: ");
        if (text.startsWith(connectedPrefix)) {
            CHECK(text.size() == connectedPrefix.size() + 16 &&
                      hexAt(text, connectedPrefix.size(), serialNumber.data(), 8),
                  "connected text", text);
            return;
        }
        // The port count, kept in eight bits like the index it bounds.
        char count[4];
        std::snprintf(count, sizeof count, "%d", quint8(portList.size()));
        CHECK(text == Discovery::notConnectedText || text == QLatin1String(count),
              "status bar text", text);
    }

    void startCommCycle(std::chrono::milliseconds interval) override
    {
        CHECK(interval == Discovery::firstCommInterval, "first cycle interval");
    }
    void stopDetection() override { detecting = false; }
    void disableDiagTabs() override {}
    void resetIndicators() override {}

  private:
    // What the window's process_rx_data does with each reply, widgets aside.
    void dispatch()
    {
        CHECK(packet.len <= maxFrameData, "reply longer than the packet buffer");
        const ReplyLengthRule rule = replyLengthRule(packet.cmd);
        const bool accepted = replyAccepted(packet.cmd, packet.len);
        switch (rule.kind) {
        case ReplyLengthRule::Unknown:
            CHECK(!accepted, "unknown reply accepted");
            return;
        case ReplyLengthRule::AnyLength:
            CHECK(accepted, "reply of any length refused");
            break;
        case ReplyLengthRule::AtLeast:
            CHECK(accepted == (packet.len >= rule.length), "reply length rule");
            break;
        case ReplyLengthRule::Exactly:
            CHECK(accepted == (packet.len == rule.length), "reply length rule");
            break;
        }
        if (!accepted)
            return;
        const quint8 *d = packet.data.data();
        switch (packet.cmd) {
        case Cmd::identificationProbe:
            connected_ = true;
            break;
        case Cmd::updateModeRequest:
            transfer.restart(&updateFile);
            resetBlockTrack();
            checkTransferState();
            break;
        case Cmd::updateSizeRequest:
            factor1 = littleEndian16(packet, 0);
            factor2 = littleEndian16(packet, 2);
            break;
        case Cmd::updateHeaderRequest:
            headerStatus = decodeStatusByte(d[0]);
            CHECK(headerStatus != FirmwareTransfer::noAnswer, "a status byte read as no answer");
            break;
        case Cmd::updateBlockRequest:
            blockStatus = decodeStatusByte(d[0]);
            CHECK(blockStatus != FirmwareTransfer::noAnswer, "a status byte read as no answer");
            if (blockOut && !decided &&
                (blockStatus == FirmwareTransfer::blockTaken ||
                 blockStatus == FirmwareTransfer::pageComplete ||
                 blockStatus == FirmwareTransfer::blockAgain))
                decided = blockStatus;
            transfer.blockAnswered();
            checkTransferState();
            break;
        case Cmd::cableStatusRequest:
            cableStatusReply();
            break;
        case Cmd::etmIdent1Request: {
            const EtmIdent1 ident = decodeEtmIdent1(packet);
            checkPartNumber(ident.hwPartText, 0, d);
            checkPartNumber(ident.diagSwPartText, 0, d + 7);
            CHECK(ident.hwPartText.size() == partNumberLength(d) &&
                      ident.diagSwPartText.size() == partNumberLength(d + 7),
                  "ident part number length", ident.hwPartText + ident.diagSwPartText);
            break;
        }
        case Cmd::etmIdent2Request: {
            const EtmIdent2 ident = decodeEtmIdent2(packet);
            checkAddressedPart(ident.swPart1Text, d);
            checkAddressedPart(ident.swPart2Text, d + 12);
            swPart2Text = ident.swPart2Text;
            break;
        }
        case Cmd::etmIdent3Request: {
            const QString serial = decodeEtmSerial(packet);
            CHECK(serial.size() == 12 && hexAt(serial, 0, d, 6), "ETM serial text", serial);
            break;
        }
        case Cmd::liveDataRequest:
            liveData = decodeLiveData(packet);
            CHECK(std::equal(liveData.begin(), liveData.end(), d), "live data block");
            break;
        case Cmd::fileCountRequest:
            fileCount_ = littleEndian16(packet, 0);
            fileIndex_ = filebrowser::selectionAfterCount(fileIndex_, fileCount_);
            if (const auto kept = job.takeKeptSelection(fileCount_))
                fileIndex_ = *kept;
            break;
        case Cmd::fileInfoRequest:
            fileInfoReply(d);
            break;
        case Cmd::readProgressRequest:
            setBar(littleEndian16(packet, 0));
            job.progressSeen(littleEndian16(packet, 0), now);
            break;
        case Cmd::bootVersionRequest: {
            const QString line = flash::bootVersionLine(d);
            CHECK(startsWith(line, "Bootloader ver.: ") && line.size() == 17 + 12 &&
                      hexAt(line, 17, d, 6),
                  "boot loader line", line);
            break;
        }
        case Cmd::chipIdRequest:
            chipIdReply(d);
            break;
        case Cmd::writeProgressRequest: {
            const bool carries = packet.len == CmdLen::progressReply;
            const flash::WriteProgress p =
                flash::writeProgressReply(packet.len, carries ? littleEndian16(packet, 0) : 0);
            CHECK(p.value.has_value() == carries, "write progress without its value");
            CHECK(!p.ended || *p.value == flash::writeProgressDone, "write ended short of its end");
            if (p.value) {
                setBar(*p.value);
                job.progressSeen(*p.value, now);
            }
            if (p.ended) {
                job.writeSucceeded();
                setBar(0);
                writeDone_ = true;
            }
            break;
        }
        case Cmd::cableSerialRequest:
            serialNumber = decodeCableSerial(packet);
            CHECK(std::equal(serialNumber.begin(), serialNumber.end(), d), "cable serial");
            break;
        default:
            fail("a reply the window does not handle was accepted",
                 QString::number(packet.cmd, 16));
        }
    }

    void cableStatusReply()
    {
        const quint8 *d = packet.data.data();
        const CableStatusReply r = decodeCableStatusReply(packet);
        const auto type = cableTypeText(r.cableType);
        CHECK(type.has_value() == (r.cableType <= 2), "cable type text");
        if (type)
            cableText = *type;
        CHECK(cablePicture(r.cableType)
                  .contains(QLatin1String(r.cableType == 1 || r.cableType == 2 ? "ok" : "nc")),
              "cable picture", cablePicture(r.cableType));
        const quint16 battery = quint16(d[2] | d[3] << 8);
        CHECK(r.battery == battery, "battery value");
        char text[40];
        std::snprintf(text, sizeof text, "Battery voltage: %d.%02d Volts", battery / 100,
                      battery % 100);
        CHECK(batteryText(battery) == QLatin1String(text), "battery text", batteryText(battery));
        const BatteryBand band = batteryBand(battery);
        const BatteryBand expected = battery > 1000 && battery < 1200     ? BatteryBand::Yellow
                                     : battery >= 1200 && battery <= 1500 ? BatteryBand::Green
                                                                          : BatteryBand::Red;
        CHECK(band == expected, "battery band", batteryText(battery));
        CHECK(
            batteryPicture(battery).contains(QLatin1String(band == BatteryBand::Green    ? "green"
                                                           : band == BatteryBand::Yellow ? "yellow"
                                                                                         : "red")),
            "battery picture", batteryPicture(battery));
        cableStatus_ = r.cableStatus;
        CHECK(cableStatus_ == qint8(d[1]), "status byte sign");
        etmStatus = r.etmStatus;
        const QString word = statusWordText(etmStatus);
        const quint8 wordBytes[2] = {quint8(etmStatus >> 8), quint8(etmStatus)};
        CHECK(word.size() == 4 && hexAt(word, 0, wordBytes, 2, upperHex), "status word", word);
        statusByte();
    }

    // As the window's process_statusbyte.
    void statusByte()
    {
        const int s = cableStatus_ & 0xFF;
        const StatusByteView v = statusByteView(cableStatus_);
        etmConnected_ = v.etmConnected;
        actOnJob(job.statusSeen(cableStatus_, now));
        CHECK(v.etmConnected == bool(s & StatusBit::etmConnected), "ETM indicator");
        CHECK((v.readText == QLatin1String(cancelButtonText)) == bool(s & StatusBit::readingFlash),
              "read button text", v.readText);
        const bool busy = s & (StatusBit::bootMode | StatusBit::readingFlash);
        const bool cardReady = (s & StatusBit::sdCardMask) == StatusBit::sdCardReady;
        CHECK(v.fileButtonsEnabled == !busy, "file buttons");
        CHECK(!v.writeEnabled || (cardReady && !busy),
              "write offered without a card or while busy");
        CHECK(!v.readEnabled || (cardReady && !(s & StatusBit::bootMode)), "read offered");
        CHECK(v.etmText == QLatin1String((s & StatusBit::bootMode) ? "ETM Boot mode"
                                         : v.etmConnected          ? "ETM connected"
                                                                   : "ETM not connected"),
              "ETM text", v.etmText);
    }

    // As the window's actOnFlashJob, the boot-mode box aside.
    void actOnJob(const flash::FlashJob::Outcome &outcome)
    {
        switch (outcome.event) {
        case flash::FlashJob::Event::Failed:
            CHECK(!outcome.line.isEmpty(), "a flash job failed without a word");
            setBar(0);
            if (outcome.leaveProgramming)
                send(flash::programModeRequest(false));
            break;
        case flash::FlashJob::Event::BootModeFound:
            CHECK(!job.writeStartAllowed(), "boot mode reported during a confirmed write");
            send(plainRequest(Cmd::fileCountRequest));
            break;
        case flash::FlashJob::Event::None:
            CHECK(outcome.line.isEmpty(), "a flash job line with no event", outcome.line);
            break;
        }
    }

    static void checkJobLine(const QString &line)
    {
        CHECK(line.isEmpty() || line == flash::FlashJob::noEtmLine, "flash job line", line);
    }

    void checkAddressedPart(const QString &s, const quint8 *d)
    {
        const int n = partNumberLength(d);
        checkPartNumber(s, 0, d);
        CHECK(s.size() == n + 4 + 8 && s.midRef(n, 4) == QLatin1String("    ") &&
                  hexAt(s, n + 4, d + 7, 4),
              "part number with address", s);
    }

    void fileInfoReply(const quint8 *d)
    {
        const FileInfoRecord r = FileInfoRecord::decode(d);
        if (r.clearsBox)
            watch.recordArrived();
        CHECK(r.clearsBox == (d[0] == 1), "file info record clears the box");
        switch (d[0]) {
        case 1:
            CHECK(r.lines.size() == 2 && r.lines[0].endsWith(partNumberText(d + 1)) &&
                      r.lines[1].endsWith(partNumberText(d + 8)),
                  "file info record 1", r.lines.join(QLatin1Char('|')));
            checkPartNumber(r.lines[0], r.lines[0].size() - partNumberLength(d + 1), d + 1);
            break;
        case 2:
        case 3: {
            CHECK(r.lines.size() == 1, "file info software record");
            const QString &line = r.lines[0];
            CHECK(line.size() > 8 && hexAt(line, line.size() - 8, d + 8, 4), "file info address",
                  line);
            checkPartNumber(line, line.size() - 8 - 3 - partNumberLength(d + 1), d + 1);
            break;
        }
        case 4: {
            CHECK(r.lines.size() == 2 && r.lines[0] == QLatin1String(" "), "file info date record");
            const QString &line = r.lines[1];
            int n = 0;
            while (n < 16 && d[1 + n] != 0)
                ++n;
            CHECK(startsWith(line, "Reading Date:") && !line.contains(QChar(0)) &&
                      line.endsWith(QString::fromLatin1(reinterpret_cast<const char *>(d + 1), n)),
                  "file info date", line);
            break;
        }
        default:
            CHECK(r.lines.isEmpty(), "file info record of an unknown number",
                  r.lines.join(QLatin1Char('|')));
        }
    }

    void chipIdReply(const quint8 *d)
    {
        const QStringList lines = flash::chipIdLines(d);
        CHECK(!lines.isEmpty() && startsWith(lines[0], "Flash Chip ID.: ") &&
                  lines[0].size() == 16 + 8 && hexAt(lines[0], 16, d, 4),
              "chip ID line", lines.value(0));
        const quint16 maker = quint16(d[0] << 8 | d[1]);
        const bool known = maker == 0x0020 || maker == 0x0001;
        CHECK(lines.size() == (known ? 3 : 1), "chip ID lines", lines.join(QLatin1Char('|')));
        if (known)
            CHECK(startsWith(lines[1], "Manufacturer ") && startsWith(lines[2], "Device ID: "),
                  "chip names", lines.join(QLatin1Char('|')));
        chipIdReceived_ = true;
    }

    // QProgressBar keeps its value when asked for one outside its range.
    void setBar(int value)
    {
        if (value >= 0 && value <= barMaximum)
            progress_ = value;
    }
    void setBarMaximum(int maximum)
    {
        barMaximum = maximum;
        if (progress_ > maximum)
            progress_ = -1;
    }

    // Every request of every machine fits a frame, with the data its code takes.
    void checkRequest(quint8 cmd, const QByteArray &data)
    {
        CHECK(data.size() <= maxFrameData, "request longer than a frame");
        int expected = 0;
        switch (cmd) {
        case Cmd::updateHeaderRequest:
            expected = CmdLen::updateHeader;
            break;
        case Cmd::updateBlockRequest:
            expected = CmdLen::updateBlock;
            break;
        case Cmd::fileInfoRequest:
            expected = CmdLen::fileInfoRequest;
            CHECK(data.size() == expected && data[2] == char(CmdLen::fileInfoRecordMarker),
                  "file info request");
            break;
        case Cmd::programModeRequest:
            expected = CmdLen::programMode;
            CHECK(data.size() == expected && quint8(data[0]) <= 1, "program mode request");
            break;
        case Cmd::readFlashRequest:
            expected = data.isEmpty() ? 0 : CmdLen::readFlashRequest;
            CHECK(data.isEmpty() || quint8(data[0]) <= 1, "read request");
            break;
        case Cmd::writeStart:
            expected = data.isEmpty() ? 0 : CmdLen::writeStart;
            CHECK(data.isEmpty() || data[0] == 1, "write start request");
            break;
        default:
            break;
        }
        CHECK(data.size() == expected, "request data length",
              QString::fromLatin1(toHex(Request{cmd, data})));
    }

    // --- the firmware transfer ---------------------------------------------------
    TransferActions transferActions()
    {
        TransferActions a;
        a.sendRequest = [this](quint8 cmd, const QByteArray &data) { transferSent(cmd, data); };
        a.setInterval = [](std::chrono::milliseconds interval) {
            CHECK(interval == FirmwareTransfer::checkInterval ||
                      interval == FirmwareTransfer::blockInterval,
                  "transfer interval", QString::number(interval.count()));
        };
        a.setProgressMax = [this](int max) {
            CHECK(max == (fileBytes.size() - FirmwareTransfer::headerSize) /
                             FirmwareTransfer::pageSize,
                  "progress maximum", QString::number(max));
        };
        a.setProgress = [this](int value) {
            CHECK(value == transfer.updatePageIndex(), "progress", QString::number(value));
        };
        a.showMessage = [this](const QString &text) { transferMessage(text); };
        a.enableUpdateButton = [](bool) {};
        a.sendingBody = [this](bool on) {
            CHECK(!(on && sendingBody), "sending told twice");
            sendingBody = on;
        };
        a.interrupted = [](const QString &text) {
            CHECK(startsWith(text, "The firmware update did not finish:\n"), "interruption text",
                  text);
        };
        return a;
    }

    void checkTransferState()
    {
        switch (transfer.state()) {
        case FirmwareTransfer::askFactors:
        case FirmwareTransfer::checkSize:
        case FirmwareTransfer::sendHeader:
        case FirmwareTransfer::awaitHeaderAnswer:
        case FirmwareTransfer::awaitStart:
        case FirmwareTransfer::beginBody:
        case FirmwareTransfer::layOutBlock:
        case FirmwareTransfer::sendBlock:
        case FirmwareTransfer::awaitBlockAnswer:
        case FirmwareTransfer::finished:
            break;
        default:
            fail("transfer state out of its range", QString::number(transfer.state()));
        }
        // The body's first step tells that it starts.
        CHECK(transfer.sendingBody() == sendingBody ||
                  transfer.state() == FirmwareTransfer::beginBody,
              "sending state told wrongly");
    }

    void resetBlockTrack()
    {
        blockOut = false;
        decided.reset();
        dataBlocks = 0;
    }

    int bodySize() const
    {
        return std::max(0, int(fileBytes.size()) - FirmwareTransfer::headerSize);
    }
    bool bodyAllSent() const { return dataBlocks * FirmwareTransfer::blockBodySize >= bodySize(); }

    void transferSent(quint8 cmd, const QByteArray &data)
    {
        checkRequest(cmd, data);
        CHECK(transfer.running(), "transfer sent while not running");
        switch (cmd) {
        case Cmd::updateSizeRequest:
            break;
        case Cmd::updateHeaderRequest: {
            const QByteArray header = zeroFilled(fileBytes.left(FirmwareTransfer::headerSize),
                                                 FirmwareTransfer::headerSize);
            CHECK(data == header, "header is not the file's first bytes",
                  QString::fromLatin1(data.toHex()));
            break;
        }
        case Cmd::updateBlockRequest:
            blockSent(data);
            break;
        default:
            fail("the transfer sent a request it does not own", QString::number(cmd, 16));
        }
    }

    // Each block follows from the first answer the cable gave to the one
    // before: the same again, the next in the page, or the first of the next
    // page; its body is the file's next bytes or, once they are all sent, the
    // last body again to fill the page.
    void blockSent(const QByteArray &block)
    {
        const auto page = [](const QByteArray &b) { return quint8(b[0]) | quint8(b[1]) << 8; };
        const QByteArray body = block.mid(3);
        if (blockOut) {
            CHECK(decided.has_value(), "block sent before the last was answered");
            if (*decided == FirmwareTransfer::blockAgain) {
                CHECK(block == lastBlock, "a block asked for again changed");
                decided.reset();
                return;
            }
            if (*decided == FirmwareTransfer::blockTaken)
                CHECK(page(block) == page(lastBlock) &&
                          quint8(block[2]) == quint8(lastBlock[2] + 1),
                      "block after a taken one", QString::fromLatin1(block.left(3).toHex()));
            else
                CHECK(page(block) == page(lastBlock) + 1 && block[2] == 0,
                      "block after a full page", QString::fromLatin1(block.left(3).toHex()));
        } else {
            CHECK(block.left(3) == QByteArray(3, '\0'), "first block is not page 0 block 0");
        }
        if (bodyAllSent()) {
            CHECK(blockOut && block[2] != 0 && body == lastBlock.mid(3), "padding block",
                  QString::fromLatin1(block.left(3).toHex()));
        } else {
            const int from =
                FirmwareTransfer::headerSize + dataBlocks * FirmwareTransfer::blockBodySize;
            const QByteArray expected =
                zeroFilled(fileBytes.mid(from, FirmwareTransfer::blockBodySize),
                           FirmwareTransfer::blockBodySize);
            CHECK(body == expected, "block body is not the file's next bytes",
                  QString::number(dataBlocks));
            ++dataBlocks;
        }
        lastBlock = block;
        blockOut = true;
        decided.reset();
    }

    void transferMessage(const QString &text)
    {
        if (text == QLatin1String("Update Successful !")) {
            CHECK(bodyAllSent(), "success before the whole file went out");
            CHECK(!blockOut || decided == FirmwareTransfer::pageComplete,
                  "success inside an open page");
        } else if (text == QLatin1String("Update error ! (0x02)")) {
            CHECK(fileBytes.size() > qint64(factor1) * factor2 + FirmwareTransfer::headerSize,
                  "size refused that fits");
        } else {
            CHECK(text == QLatin1String("Update error ! (0x03)") &&
                      headerStatus == FirmwareTransfer::headerRejected,
                  "transfer message", text);
        }
    }

    const QByteArray fileBytes;
    // One buffer for every run: a QObject made per run would cost more than
    // most runs do.
    static QBuffer &sharedBuffer()
    {
        static QBuffer buffer;
        return buffer;
    }
    QBuffer &updateFile = sharedBuffer();

    FrameReader reader{replyLead};
    Packet packet;

    // Link and discovery.
    Discovery discovery;
    QStringList portList;
    int failingPort = -1;
    bool detecting = false;
    bool portOpen = true;
    bool connected_ = false;
    std::array<quint8, 8> serialNumber{};

    // Diagnostics.
    CommCycle cycle;
    int tab_ = infoTab;
    qint16 cableStatus_ = 0;
    bool etmConnected_ = false;
    quint16 etmStatus = 0;
    QString cableText;
    QString swPart2Text;
    LiveDataBlock liveData{};
    int sliderValue = 0;
    bool statusShown = false;
    quint16 shownStatus = 0;
    QString shownSwPart2;
    QString shownCable;
    bool liveShown = false;
    LiveDataBlock shownLive{};

    // Programming.
    quint16 fileCount_ = 0;
    quint16 fileIndex_ = 0;
    bool chipIdReceived_ = false;
    flash::FlashJob job;
    flash::FileInfoWatch watch;
    std::chrono::milliseconds now{0};
    std::chrono::milliseconds cycleInterval = CommCycle::pollInterval;
    bool writeDone_ = false;
    int progress_ = 0;
    int barMaximum = flash::readProgressMaximum; // as the form sets it

    // Update.
    quint16 factor1 = 0;
    quint16 factor2 = 0;
    qint16 headerStatus = 0;
    qint16 blockStatus = 0;
    quint8 startRequested = 0;
    bool sendingBody = false;
    bool blockOut = false;
    std::optional<qint16> decided;
    int dataBlocks = 0;
    QByteArray lastBlock;
    FirmwareTransfer transfer;
};

enum Op { readOp, cycleOp, transferOp, discoveryOp, tabOp, userOp, portsOp, allOp };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The transfer watches its file through a signal connection.
    static int argc = 1;
    static char name[] = "fuzz_core";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const size_t opCount = std::min<size_t>(data[0], size - 1);
    const uint8_t *ops = data + 1;
    size_t pos = 1 + opCount;
    int fileSize = 0;
    if (pos + 2 <= size) {
        // Up to 16 KiB: a run's replies cannot take a larger body anyway.
        fileSize = (data[pos] | data[pos + 1] << 8) & (maxUpdateFileBytes - 1);
        pos += 2;
    }
    const char *stream = reinterpret_cast<const char *>(data + std::min(pos, size));
    const int streamSize = int(size - std::min(pos, size));

    Core core(fileSize);
    int read = 0;
    const auto readNext = [&](int count) {
        const int n = std::min(count, streamSize - read);
        if (n > 0)
            core.receive(QByteArray::fromRawData(stream + read, n));
        read += n;
    };
    const auto tickAll = [&core] {
        core.tickDiscovery();
        core.tickCycle();
        core.tickTransfer();
    };
    for (size_t i = 0; i < opCount; ++i) {
        const int arg = ops[i] >> 3;
        switch (Op(ops[i] & 7)) {
        case readOp:
            readNext(arg + 1);
            break;
        case cycleOp:
            core.tickCycle();
            break;
        case transferOp:
            core.tickTransfer();
            break;
        case discoveryOp:
            core.tickDiscovery();
            break;
        case tabOp:
            core.setTab(arg & 3, (arg >> 2) * 5);
            break;
        case userOp:
            core.userAction(arg);
            break;
        case portsOp:
            core.restartDiscovery(arg & 7, arg >> 3);
            break;
        case allOp:
            for (int n = 0; n <= (arg & 3); ++n)
                tickAll();
            break;
        }
    }
    while (read < streamSize) {
        readNext(32);
        tickAll();
    }
    return 0;
}
