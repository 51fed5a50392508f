// Drives the program's own link session without a window or a device: a
// scripted port delivers the fuzzed cable byte stream in small reads, records
// every frame the session writes, and can refuse to open or fail; the
// session's timers are replaced by calls of their ticks, one at a time, so a
// run depends on its input alone. The fuzz target is the front end: it shows
// what the session reports (every signal is checked as it comes), hands it
// the user's actions, and runs the firmware transfer as the update dialog
// does. Every frame on the wire must be a valid request of a code that the
// step under way may send.
//
// Input: a count K, K operation bytes, two bytes of update file size (LE),
// then the cable's byte stream. An operation's low three bits say what
// happens (a read, a tick of one machine, a user action, a new port list),
// the upper five its argument. Once the operations are used, the rest of the
// stream arrives in reads of 32 bytes with a tick of every machine after each.
#include "commands.h"
#include "commcycle.h"
#include "discovery.h"
#include "filebrowser.h"
#include "firmwaretransfer.h"
#include "flashcoordinator.h"
#include "flashjob.h"
#include "flashprogramming.h"
#include "flashrules.h"
#include "frame.h"
#include "fuzzinput.h"
#include "linksession.h"
#include "linksessionprobe.h"
#include "liveview.h"
#include "plausibility.h"
#include "port.h"
#include "replies.h"
#include "sampler.h"
#include "statusbyte.h"
#include "statusview.h"

#include <QBuffer>
#include <QCoreApplication>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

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

void checkAddressedPart(const QString &s, const quint8 *d)
{
    const int n = partNumberLength(d);
    checkPartNumber(s, 0, d);
    CHECK(s.size() == n + 4 + 8 && s.midRef(n, 4) == QLatin1String("    ") &&
              hexAt(s, n + 4, d + 7, 4),
          "part number with address", s);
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

// The request codes a step may send, by what can act during it.
using Codes = std::bitset<256>;

Codes codes(std::initializer_list<quint8> list)
{
    Codes c;
    for (const quint8 code : list)
        c.set(code);
    return c;
}

const Codes noCodes;
const Codes discoveryCodes = codes({Cmd::identificationProbe, Cmd::cableSerialRequest});
// The sampler asks for status and live data while it owns the link, and
// sends the drive's duty.
const Codes samplerCodes = codes({Cmd::cableStatusRequest, Cmd::liveDataRequest, Cmd::setPwmDuty});
// The flash jobs: the count and records of the image files, leaving
// programming mode when a job fails.
const Codes flashCodes =
    codes({Cmd::fileCountRequest, Cmd::fileInfoRequest, Cmd::programModeRequest});
const Codes cycleCodes =
    codes({Cmd::cableStatusRequest, Cmd::etmIdent1Request, Cmd::etmIdent2Request,
           Cmd::etmIdent3Request, Cmd::liveDataRequest, Cmd::readProgressRequest,
           Cmd::bootVersionRequest, Cmd::chipIdRequest, Cmd::writeStart}) |
    flashCodes | samplerCodes;
// A block answer lets the transfer's next block leave at once.
const Codes replyCodes = flashCodes | samplerCodes | codes({Cmd::updateBlockRequest});
const Codes transferCodes =
    codes({Cmd::updateSizeRequest, Cmd::updateHeaderRequest, Cmd::updateBlockRequest});
// The user's buttons, one request each.
const Codes updateExitCodes = codes({Cmd::updateExitNotice});
const Codes updateModeCodes = codes({Cmd::updateModeRequest});
const Codes fileCountCodes = codes({Cmd::fileCountRequest});
const Codes readCodes = codes({Cmd::readFlashRequest});
const Codes programModeCodes = codes({Cmd::programModeRequest});

class Rig;
Rig *rig = nullptr; // the run under way: its ports report to it

// A port with the fuzzed cable behind it.
class ScriptedPort final : public Port
{
  public:
    ScriptedPort(const QString &path, bool opens) : path_(path), opens_(opens) {}
    ~ScriptedPort() override;

    bool open() override
    {
        open_ = opens_;
        return open_;
    }
    bool isOpen() const override { return open_; }
    QString portName() const override { return path_; }
    qint64 write(const QByteArray &bytes) override;
    QByteArray readAll() override;
    bool flush(int) override { return true; }
    void close() override
    {
        open_ = false;
        pending_.clear();
    }

    // Bytes from the cable, as one read.
    void deliver(const QByteArray &bytes)
    {
        pending_ += bytes;
        emit readyRead();
    }
    // The device vanished: closed, and said once.
    void breakDown()
    {
        close();
        emit failed();
    }

  private:
    QString path_;
    bool opens_;
    bool open_ = false;
    QByteArray pending_;
};

// One run: the session with its scripted ports, and the front end around it.
class Rig
{
  public:
    explicit Rig(int updateFileSize)
        : session(
              nullptr, [this](const QString &path) { return makePort(path); },
              [this] { return portList; }),
          probe{session}, st(session.state()), flash(*session.flash()),
          fileBytes(updateFileBytes(updateFileSize)),
          transfer(session.transferInputs(), transferActions())
    {
        rig = this;
        updateFile.close();
        updateFile.setData(fileBytes);
        updateFile.open(QIODevice::ReadOnly);
        session.sampler()->setClock([this] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(session.now()).count();
        });
        connectSession();
        // As the window starts: one port, searched at once.
        setPorts(1, -1);
    }
    ~Rig() { rig = nullptr; }
    Rig(const Rig &) = delete;
    Rig &operator=(const Rig &) = delete;

    // --- what the rig does ---------------------------------------------------
    // Bytes come only through an open port; with none they are lost.
    void read(const QByteArray &bytes)
    {
        if (!port || !port->isOpen())
            return;
        {
            const Acting acting(*this, replyCodes);
            port->deliver(bytes);
            // The box about an ETM found in boot mode opens after the reply
            // that completes its records, as the event loop would run it.
            QCoreApplication::sendPostedEvents(&flash, QEvent::MetaCall);
        }
        checkPacket();
    }

    void tickDiscovery()
    {
        if (!probe.detectTimer()->isActive())
            return;
        probe.advanceClock(Discovery::tickInterval);
        {
            const Acting acting(*this, discoveryCodes);
            probe.discoveryTick();
        }
        const Discovery &d = session.discovery();
        switch (d.detectState()) {
        case Discovery::Start:
        case Discovery::ReportCable:
        case Discovery::Settle1:
        case Discovery::Settle2:
        case Discovery::Done:
        case Discovery::NoCable:
            break;
        case Discovery::Probe:
        case Discovery::CheckAnswer:
            CHECK(d.portIndex() < d.portCount(), "probing past the port list");
            break;
        default:
            fail("discovery state out of its range", QString::number(d.detectState()));
        }
    }

    void tickCycle()
    {
        QTimer *timer = probe.commTimer();
        if (!timer->isActive())
            return;
        probe.advanceClock(std::chrono::milliseconds(timer->interval()));
        {
            const Acting acting(*this, cycleCodes);
            probe.cycleTick();
        }
        const int interval = timer->interval();
        CHECK(interval == CommCycle::identifyInterval.count() ||
                  interval == CommCycle::pollInterval.count() ||
                  interval == CommCycle::bootModeInterval.count() ||
                  interval == Discovery::firstCommInterval.count(),
              "cycle interval", QString::number(interval));
        const quint8 s = session.cycle().commStep();
        CHECK((s >= CommCycle::cableStatusStep && s <= CommCycle::readStep) ||
                  (s >= CommCycle::bootVersionStep && s <= CommCycle::writeStep),
              "cycle step out of its range", QString::number(s));
    }

    void tickTransfer()
    {
        if (!updateTimerActive || !transfer.running())
            return;
        {
            const Acting acting(*this, transferCodes);
            transfer.step();
        }
        checkTransferState();
    }

    void tickLinkLoss()
    {
        if (!probe.linkLossTimer()->isActive())
            return;
        probe.advanceClock(Discovery::tickInterval);
        const Acting acting(*this, flashCodes);
        probe.followLinkLoss();
    }

    void tickAll()
    {
        tickDiscovery();
        tickCycle();
        tickTransfer();
        tickLinkLoss();
    }

    // A new list of `count` ports, the one at `failing` refusing to open,
    // and a search over it.
    void setPorts(int count, int failing)
    {
        // Lists made once and shared: a run copies none. The paths cannot
        // exist: the session diagnoses a port that does not open by opening
        // its path, and no device of this machine may be touched.
        static const std::array<QStringList, 8> lists = [] {
            QStringList names;
            for (const char *name :
                 {"ttyS0", "ttyS1", "ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyACM0", "ttyACM1"})
                names << QLatin1String("/dev/null/") + QLatin1String(name);
            std::array<QStringList, 8> l;
            for (int n = 0; n < 8; ++n)
                l[size_t(n)] = names.mid(0, n);
            return l;
        }();
        portList = lists[size_t(count & 7)];
        failingPort = failing;
        const Acting acting(*this, noCodes);
        session.restartDiscovery();
    }

    // The user looks at a tab, after a while away from the cycle's ticks.
    void setTab(int tab, int idleSeconds)
    {
        session.setShownTab(tab);
        probe.advanceClock(std::chrono::seconds(idleSeconds));
    }

    void userAction(int what)
    {
        const bool alt = what & 8;
        const bool alt2 = what & 16;
        switch (what & 7) {
        case 0: {
            const Acting acting(*this, noCodes);
            session.requestUpdateStart();
            break;
        }
        case 1: {
            const Acting acting(*this, samplerCodes);
            if (alt2) {
                session.sampler()->replyMissing();
            } else if (alt) {
                // The chart or a recording starts or stops sampling.
                samplerClaimed = !samplerClaimed;
                if (samplerClaimed)
                    session.sampler()->claim(this);
                else
                    session.sampler()->release(this);
            } else {
                flash.selectNextFile();
            }
            break;
        }
        case 2: {
            const Acting acting(*this, samplerCodes);
            if (alt)
                session.sampler()->driveOff();
            else
                flash.selectPreviousFile();
            break;
        }
        case 3: {
            // The update dialog's file closes under the transfer; with the
            // dialog itself the cable is told to leave update mode.
            const Acting acting(*this, updateExitCodes);
            updateFile.close();
            if (alt) {
                updateTimerActive = false;
                session.leaveUpdateMode();
            }
            break;
        }
        case 4: {
            if (alt) {
                const Acting acting(*this, flashCodes);
                if (port && port->isOpen())
                    port->breakDown();
                break;
            }
            // A file opened in the update dialog asks the cable into update mode.
            const Acting acting(*this, updateModeCodes);
            if (!updateFile.isOpen())
                updateFile.open(QIODevice::ReadOnly);
            session.requestUpdateMode();
            break;
        }
        case 5: {
            if (alt) {
                // F5 or a click on the status bar.
                const Acting acting(*this, noCodes);
                session.searchRequested();
                break;
            }
            const Acting acting(*this, fileCountCodes);
            session.send(Cmd::fileCountRequest);
            break;
        }
        case 6: {
            if (alt) {
                // WRITE pressed and its warning accepted.
                const Acting acting(*this, programModeCodes);
                if (flash.writeMayBeAsked())
                    flash.warningAccepted();
                break;
            }
            // READ, or CANCEL while the cable reads: the button's text says which.
            const Acting acting(*this, readCodes);
            flash.readPressed(statusByteView(st.cableStatus).readText !=
                              QLatin1String(cancelButtonText));
            break;
        }
        default: {
            if (alt2) {
                // The box about an ETM found in boot mode answered: OK writes.
                const Acting acting(*this, programModeCodes);
                flash.answerBootMode(alt);
                break;
            }
            const int sliderValue = (what >> 3) * 250;
            CHECK(pwmText(sliderValue) == QString::asprintf("%2d  %%", sliderValue / 10),
                  "PWM text", pwmText(sliderValue));
            const Acting acting(*this, samplerCodes);
            session.sampler()->setDuty(quint16(sliderValue));
            break;
        }
        }
    }

    // --- what the session writes ---------------------------------------------
    // Every live-data reply as the session will cut it from the same bytes,
    // with its time: also those it refuses, which it never reports.
    struct LiveReply {
        LiveDataBlock block;
        double seconds;
    };
    void tapReplies(const QByteArray &bytes)
    {
        replyTap.feed(bytes, tapPacket, [this] {
            if (tapPacket.cmd == Cmd::liveDataRequest && tapPacket.len == CmdLen::liveDataReply)
                liveReplies.push_back({decodeLiveData(tapPacket), probe.nowSeconds()});
        });
    }

    void written(const ScriptedPort &to, const QByteArray &frame)
    {
        CHECK(owned != nullptr, "a frame written outside every step");
        CHECK(&to == port && to.isOpen(), "a frame written to a port not the session's or closed");
        CHECK(frame.size() >= frameOverhead && quint8(frame[0]) == requestLead &&
                  frame.size() == frameOverhead + quint8(frame[2]),
              "not one whole request frame", QString::fromLatin1(frame.toHex()));
        quint8 sum = 0;
        for (const char c : frame)
            sum = quint8(sum + quint8(c));
        CHECK(sum == 0, "request checksum", QString::fromLatin1(frame.toHex()));
        const quint8 cmd = quint8(frame[1]);
        const QByteArray data = frame.mid(3, quint8(frame[2]));
        CHECK(owned->test(cmd), "a request its sender does not own",
              QString::fromLatin1(frame.toHex()));
        checkRequest(cmd, data);
        switch (cmd) {
        case Cmd::fileInfoRequest:
            // Never a request for the file before the first (0xFFFF on the wire).
            CHECK(st.fileIndex != 0 &&
                      quint16(quint8(data[0]) | quint8(data[1]) << 8) == quint16(st.fileIndex - 1),
                  "file info request for another file", QString::fromLatin1(frame.toHex()));
            break;
        case Cmd::writeStart:
            if (!data.isEmpty())
                CHECK(st.chipIdReceived && flash.job().writeStartAllowed(),
                      "write started unconfirmed or without the chip");
            break;
        default:
            break;
        }
    }

    ScriptedPort *port = nullptr; // the session's port, while it has one

  private:
    // The codes a step may send, for as long as it runs.
    class Acting
    {
      public:
        Acting(Rig &r, const Codes &codes) : r_(r), before_(r.owned) { r.owned = &codes; }
        // Kept by address: a set made on the spot would be gone before its step ends.
        Acting(Rig &r, Codes &&codes) = delete;
        ~Acting() { r_.owned = before_; }
        Acting(const Acting &) = delete;
        Acting &operator=(const Acting &) = delete;

      private:
        Rig &r_;
        const Codes *before_;
    };

    std::unique_ptr<Port> makePort(const QString &path)
    {
        const int index = portList.indexOf(path);
        CHECK(index >= 0, "opened a port that is not in the list", path);
        auto p = std::make_unique<ScriptedPort>(path, index != failingPort);
        port = p.get();
        // The session cuts a new port's bytes afresh, and so does the tap.
        replyTap = FrameReader(replyLead);
        return p;
    }

    // --- the front end's side of every signal -------------------------------
    void connectSession()
    {
        LinkSession *s = &session;
        QObject::connect(s, &LinkSession::discoveryRestarting, s, [this] {
            lastReported.reset();
            transfer.stop(FirmwareTransfer::Stop::linkLost);
            updateTimerActive = false;
        });
        QObject::connect(s, &LinkSession::searchStarted, s, [this](int count) {
            CHECK(count == quint8(portList.size()), "port count shown", QString::number(count));
        });
        QObject::connect(s, &LinkSession::cableFound, s, [this] {
            CHECK(st.connected, "cable found but not connected");
            static const QLatin1String connectedPrefix("Device connected ! Serial no.: ");
            // The serial number as it came, or unknown: never one from before.
            const QString text = session.connectedLine().english();
            CHECK(st.serialNumberSeen
                      ? text.startsWith(connectedPrefix) &&
                            text.size() == connectedPrefix.size() + 16 &&
                            hexAt(text, connectedPrefix.size(), st.serialNumber.data(), 8)
                      : text == connectedPrefix + Discovery::unknownSerialText,
                  "connected text", text);
        });
        QObject::connect(s, &LinkSession::noCableFound, s, [this] {
            lastReported.reset();
            CHECK(!st.battery.has_value(), "a battery reading stands with no cable");
        });
        QObject::connect(s, &LinkSession::cableRemoved, s, [this] {
            lastReported.reset();
            CHECK(!st.connected, "cable removed but connected");
            transfer.stop(FirmwareTransfer::Stop::linkLost);
        });
        QObject::connect(s, &LinkSession::portProblem, s, [this](const ComposedLine &problem) {
            const QString text = problem.english();
            CHECK(std::any_of(portList.begin(), portList.end(),
                              [&text](const QString &p) { return text.startsWith(p); }),
                  "port problem text", text);
        });
        QObject::connect(s, &LinkSession::cableStatusReceived, s,
                         [this](const CableStatusReply &r) { cableStatusReply(r); });
        QObject::connect(s, &LinkSession::statusApplied, s, [this] { statusByte(); });
        QObject::connect(s, &LinkSession::etmLost, s, [this] {
            lastReported.reset();
            CHECK(!st.etmStatusFresh && !st.liveDataFresh, "values of a lost ETM shown as live");
        });
        QObject::connect(s, &LinkSession::identificationReceived, s,
                         [this](quint8 cmd) { identification(cmd); });
        QObject::connect(s, &LinkSession::liveDataReceived, s, [this] {
            const Packet &p = probe.packet();
            CHECK(p.cmd == Cmd::liveDataRequest &&
                      std::equal(st.liveData.begin(), st.liveData.end(), p.data.begin()),
                  "live data block");
            liveDataReported();
        });
        QObject::connect(s, &LinkSession::infoLine, s,
                         [this](const QString &line) { infoLine(line); });
        QObject::connect(s, &LinkSession::composedInfoLine, s,
                         [this](const ComposedLine &line) { infoLine(line.english()); });
        QObject::connect(s, &LinkSession::statusViewDue, s, [this] { refreshStatusView(); });
        QObject::connect(s, &LinkSession::liveDataViewDue, s, [this] { refreshLiveDataView(); });
        QObject::connect(s, &LinkSession::fileLabelChanged, s, [this](const ComposedLine &label) {
            const QString text = label.english();
            char expected[24];
            std::snprintf(expected, sizeof expected, "File %d of %d", st.fileIndex, st.fileCount);
            CHECK(text == QLatin1String(expected), "file label", text);
        });
        QObject::connect(s, &LinkSession::updateModeEntered, s, [this] {
            transfer.restart(&updateFile);
            updateTimerActive = true;
            resetBlockTrack();
            checkTransferState();
        });
        QObject::connect(s, &LinkSession::updateBlockAnswered, s, [this] {
            const qint16 status = st.updateBlockStatus;
            CHECK(status != FirmwareTransfer::noAnswer, "a status byte read as no answer");
            if (blockOut && !decided &&
                (status == FirmwareTransfer::blockTaken ||
                 status == FirmwareTransfer::pageComplete ||
                 status == FirmwareTransfer::blockAgain))
                decided = status;
            transfer.blockAnswered();
            checkTransferState();
        });

        QObject::connect(&flash, &FlashCoordinator::progressChanged, s, [](int value, int maximum) {
            CHECK(value >= -1 && value <= maximum, "progress outside its bar",
                  QStringLiteral("%1 of %2").arg(value).arg(maximum));
        });
        QObject::connect(&flash, &FlashCoordinator::fileInfoChanged, s,
                         [this](const QString &text) { fileInfoShown(text); });
        QObject::connect(
            &flash, &FlashCoordinator::bootModeQuestion, s, [this](const ComposedLine &line) {
                const QString text = line.english();
                CHECK(
                    text.contains(
                        QStringLiteral("image file %1 of %2").arg(st.fileIndex).arg(st.fileCount)),
                    "boot mode question", text);
            });
    }

    // Nothing the hardware cannot report is reported: each block lies within
    // its ranges, and the plate could have gone there from the block reported
    // before it, or from a reply that came between them (a jump the module
    // confirmed).
    void liveDataReported()
    {
        const LiveDataValues x = liveDataValues(st.liveData);
        CHECK(liveDataPlausible(x), "live data the hardware cannot report",
              QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(st.liveData.data()),
                                             int(st.liveData.size()))
                                      .toHex()));
        auto reaches = [&x](const LiveReply &from, double seconds) {
            return withinPlateReach(liveDataValues(from.block), x, seconds - from.seconds);
        };
        std::vector<LiveReply> between;
        std::optional<LiveReply> now;
        while (!now && !liveReplies.empty()) {
            if (liveReplies.front().block == st.liveData)
                now = liveReplies.front();
            else
                between.push_back(liveReplies.front());
            liveReplies.pop_front();
        }
        CHECK(now.has_value(), "live data reported that no reply carried");
        if (!now)
            return;
        bool reached = !lastReported || reaches(*lastReported, now->seconds);
        for (const LiveReply &r : between)
            reached = reached || reaches(r, now->seconds);
        // Blocks alike stand where this one stands.
        reached = reached || (!liveReplies.empty() && liveReplies.front().block == st.liveData);
        CHECK(reached, "live data jumped further than a plate moves");
        lastReported = now;
    }

    // Nothing read past the packet buffer.
    void checkPacket() const
    {
        CHECK(probe.packet().len <= maxFrameData, "reply longer than the packet buffer");
    }

    // The reply being dispatched, when the signal at hand comes from one.
    const Packet *replyOf(quint8 cmd) const
    {
        checkPacket();
        const Packet &p = probe.packet();
        return owned == &replyCodes && p.cmd == cmd ? &p : nullptr;
    }

    void cableStatusReply(const CableStatusReply &r)
    {
        const Packet *p = replyOf(Cmd::cableStatusRequest);
        CHECK(p != nullptr, "a cable status not from its reply");
        const quint8 *d = p->data.data();
        const auto type = cableTypeText(r.cableType);
        CHECK(type.has_value() == (r.cableType <= 2), "cable type text");
        // The window keeps the last text a known type gave.
        if (type)
            cableText = *type;
        CHECK(cablePicture(r.cableType)
                  .contains(QLatin1String(r.cableType == 1 || r.cableType == 2 ? "ok" : "nc")),
              "cable picture", cablePicture(r.cableType));
        const quint16 battery = quint16(d[2] | d[3] << 8);
        CHECK(r.battery == battery && st.battery == battery, "battery value");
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
        CHECK(r.cableStatus == qint8(d[1]) && st.cableStatus == r.cableStatus, "status byte sign");
        const QString word = statusWordText(r.etmStatus);
        const quint8 wordBytes[2] = {quint8(r.etmStatus >> 8), quint8(r.etmStatus)};
        CHECK(word.size() == 4 && hexAt(word, 0, wordBytes, 2, upperHex), "status word", word);
    }

    // As the window's process_statusbyte.
    void statusByte()
    {
        const int s = st.cableStatus & 0xFF;
        const StatusByteView v = statusByteView(st.cableStatus);
        CHECK(v.etmConnected == st.etmConnected, "ETM connection held");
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

    void identification(quint8 cmd)
    {
        const Packet *p = replyOf(cmd);
        CHECK(p != nullptr, "an identification not from its reply", QString::number(cmd, 16));
        const quint8 *d = p->data.data();
        switch (cmd) {
        case Cmd::etmIdent1Request:
            checkPartNumber(st.hwPartText, 0, d);
            checkPartNumber(st.diagSwPartText, 0, d + 7);
            CHECK(st.hwPartText.size() == partNumberLength(d) &&
                      st.diagSwPartText.size() == partNumberLength(d + 7),
                  "ident part number length", st.hwPartText + st.diagSwPartText);
            break;
        case Cmd::etmIdent2Request:
            checkAddressedPart(st.swPart1Text, d);
            checkAddressedPart(st.swPart2Text, d + 12);
            break;
        case Cmd::etmIdent3Request:
            CHECK(st.etmSerialText.size() == 12 && hexAt(st.etmSerialText, 0, d, 6),
                  "ETM serial text", st.etmSerialText);
            break;
        default:
            fail("an identification of another code", QString::number(cmd, 16));
        }
    }

    // The lines the Information box is given: those from a reply stand for
    // its bytes; none is empty or carries a zero.
    void infoLine(const QString &line)
    {
        CHECK(!line.isEmpty() && !line.contains(QChar(0)), "information line", line);
        if (startsWith(line, "Flash Chip ID.: ")) {
            const Packet *p = replyOf(Cmd::chipIdRequest);
            CHECK(p && line.size() == 16 + 8 && hexAt(line, 16, p->data.data(), 4), "chip ID line",
                  line);
        } else if (startsWith(line, "Bootloader ver.: ")) {
            const Packet *p = replyOf(Cmd::bootVersionRequest);
            CHECK(p && line.size() == 17 + 12 && hexAt(line, 17, p->data.data(), 6),
                  "boot loader line", line);
        } else if (startsWith(line, "Manufacturer ") || startsWith(line, "Device ID: ")) {
            const Packet *p = replyOf(Cmd::chipIdRequest);
            const quint16 maker = p ? quint16(p->data[0] << 8 | p->data[1]) : 0;
            CHECK(maker == 0x0020 || maker == 0x0001, "chip names of an unknown maker", line);
        }
    }

    // The views are pure functions of a few values: shown again unchanged
    // they add nothing but time, so each is checked once per new input.
    void refreshStatusView()
    {
        if (statusShown && shownStatus == st.etmStatus && shownSwPart2 == st.swPart2Text &&
            shownCable == cableText)
            return;
        statusShown = true;
        shownStatus = st.etmStatus;
        shownSwPart2 = st.swPart2Text;
        shownCable = cableText;
        const StatusRows rows = statusRows(st.etmStatus, st.swPart2Text, cableText);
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

    void refreshLiveDataView()
    {
        if (liveShown && shownLive == st.liveData)
            return;
        liveShown = true;
        shownLive = st.liveData;
        const LiveDataValues v = liveDataValues(st.liveData);
        const LiveDataTexts t = liveDataTexts(st.liveData);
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
    }

    // The file-info box: empty, the words for records that never came, or
    // the lines of the records read, each standing for its bytes.
    void fileInfoShown(const QString &text)
    {
        if (text.isEmpty() || text == flash::FileInfoWatch::unreadableText)
            return;
        const Packet *p = replyOf(Cmd::fileInfoRequest);
        CHECK(p != nullptr, "file information not from a record", text);
        const quint8 *d = p->data.data();
        const FileInfoRecord r = FileInfoRecord::decode(d);
        CHECK(!r.lines.isEmpty() &&
                  std::any_of(r.lines.begin(), r.lines.end(),
                              [&text](const QString &l) { return text.endsWith(l); }),
              "file info box and its record", text);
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
            fail("file information from a record of an unknown number", text);
        }
    }

    // Every request fits a frame, with the data its code takes.
    static void checkRequest(quint8 cmd, const QByteArray &data)
    {
        CHECK(data.size() <= maxFrameData, "request longer than a frame");
        int expected = 0;
        switch (cmd) {
        case Cmd::setPwmDuty:
            expected = data.isEmpty() ? 0 : CmdLen::setPwmDuty;
            break;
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

    // --- the firmware transfer, as the update dialog runs it -----------------
    TransferActions transferActions()
    {
        TransferActions a;
        a.sendRequest = [this](quint8 cmd, const QByteArray &data) {
            transferSent(cmd, data);
            session.send(Request{cmd, data});
        };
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
        CHECK(transfer.running(), "transfer sent while not running");
        switch (cmd) {
        case Cmd::updateSizeRequest:
            CHECK(data.isEmpty(), "size request with data");
            break;
        case Cmd::updateHeaderRequest: {
            const QByteArray header = zeroFilled(fileBytes.left(FirmwareTransfer::headerSize),
                                                 FirmwareTransfer::headerSize);
            CHECK(data == header, "header is not the file's first bytes",
                  QString::fromLatin1(data.toHex()));
            break;
        }
        case Cmd::updateBlockRequest:
            CHECK(data.size() == CmdLen::updateBlock, "block length");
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
            CHECK(fileBytes.size() >
                      qint64(st.updateFactor1) * st.updateFactor2 + FirmwareTransfer::headerSize,
                  "size refused that fits");
        } else {
            CHECK(text == QLatin1String("Update error ! (0x03)") &&
                      st.updateHeaderStatus == FirmwareTransfer::headerRejected,
                  "transfer message", text);
        }
    }

    // One buffer for every run: a QObject made per run would cost more than
    // most runs do.
    static QBuffer &sharedBuffer()
    {
        static QBuffer buffer;
        return buffer;
    }

    QStringList portList;
    int failingPort = -1;
    const Codes *owned = nullptr;

    LinkSession session;
    LinkSessionProbe probe;
    const LinkState &st;
    FlashCoordinator &flash;
    bool samplerClaimed = false;

    // What the window shows beside the session's state.
    QString cableText;
    bool statusShown = false;
    quint16 shownStatus = 0;
    QString shownSwPart2;
    QString shownCable;
    bool liveShown = false;
    LiveDataBlock shownLive{};
    FrameReader replyTap{replyLead};
    Packet tapPacket;
    std::deque<LiveReply> liveReplies; // cut from the stream, not yet reported
    std::optional<LiveReply> lastReported;

    // The update dialog.
    const QByteArray fileBytes;
    QBuffer &updateFile = sharedBuffer();
    bool updateTimerActive = false;
    bool sendingBody = false;
    bool blockOut = false;
    std::optional<qint16> decided;
    int dataBlocks = 0;
    QByteArray lastBlock;
    FirmwareTransfer transfer;
};

ScriptedPort::~ScriptedPort()
{
    if (rig && rig->port == this)
        rig->port = nullptr;
}

QByteArray ScriptedPort::readAll()
{
    QByteArray bytes;
    bytes.swap(pending_);
    rig->tapReplies(bytes);
    return bytes;
}

qint64 ScriptedPort::write(const QByteArray &bytes)
{
    rig->written(*this, bytes);
    return bytes.size();
}

enum Op { readOp, cycleOp, transferOp, discoveryOp, tabOp, userOp, portsOp, allOp };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The transfer watches its file through a signal connection, and the
    // session's timers want a dispatcher even though they never fire here.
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

    Rig r(fileSize);
    int read = 0;
    const auto readNext = [&](int count) {
        const int n = std::min(count, streamSize - read);
        if (n > 0)
            r.read(QByteArray::fromRawData(stream + read, n));
        read += n;
    };
    for (size_t i = 0; i < opCount; ++i) {
        const int arg = ops[i] >> 3;
        switch (Op(ops[i] & 7)) {
        case readOp:
            readNext(arg + 1);
            break;
        case cycleOp:
            r.tickCycle();
            break;
        case transferOp:
            r.tickTransfer();
            break;
        case discoveryOp:
            r.tickDiscovery();
            break;
        case tabOp:
            r.setTab(arg & 3, (arg >> 2) * 5);
            break;
        case userOp:
            r.userAction(arg);
            break;
        case portsOp:
            r.setPorts(arg & 7, arg >> 3);
            break;
        case allOp:
            for (int n = 0; n <= (arg & 3); ++n)
                r.tickAll();
            break;
        }
    }
    while (read < streamSize) {
        readNext(32);
        r.tickAll();
    }
    return 0;
}
