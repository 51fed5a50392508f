#pragma once

#include "discovery.h"
#include "frame.h"
#include "portenumerator.h"
#include "sampler.h"
#include "throttlelimits.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

class SerialPort;
namespace valvora
{
class ThrottleRun;
}

// The throttle test without a window, for benches that test module after
// module: finds the cable as the window does (or on the ports it is given),
// waits for an identified ETM, runs the test over the sampler and writes the
// report. Reports the lines to print and the exit status through `done`.
class HeadlessThrottleTest : public QObject, private DiscoveryHost
{
    Q_OBJECT
  public:
    // Exit status when no cable or no identified ETM turned up in time.
    static constexpr int notFoundStatus = 3;
    // Exit status when the test ran but its report could not be written.
    static constexpr int reportFailedStatus = 4;
    static constexpr std::chrono::milliseconds searchLimit{10000};

    HeadlessThrottleTest(const valvora::ThrottleLimits &limits, const QString &reportPath,
                         QObject *parent = nullptr);
    ~HeadlessThrottleTest() override;

    void start();

  signals:
    // `out` for standard output (the checks, then the verdict), `err` for
    // standard error (why it was not tested, where the files went).
    void done(int exitStatus, const QStringList &out, const QStringList &err);

  private:
    // DiscoveryHost
    bool cableAnswered() const override { return connected_; }
    void clearConnected() override { connected_ = false; }
    std::array<quint8, 8> cableSerialNumber() const override { return cableSerial_; }
    bool openPort(const QString &path) override;
    void releasePort() override;
    void sendRequest(quint8 cmd) override;
    void setStatusStyle(const QString &) override {}
    void showStatus(const QString &) override {}
    void startCommCycle(std::chrono::milliseconds) override;
    void stopDetection() override { detectTimer_.stop(); }
    void disableDiagTabs() override {}
    void resetIndicators() override {}

    void discoveryTick();
    void identifyTick();
    void send(const QByteArray &frame);
    void onReadyRead();
    void onReply();
    void onPortFailed();
    void startRun();
    void giveUp();
    void finish(int status, const QStringList &out, const QStringList &err);

    valvora::ThrottleLimits limits_;
    QString reportPath_;
    PortEnumerator enumerator_;
    Discovery discovery_;
    QStringList ports_;
    std::unique_ptr<SerialPort> port_;
    valvora::FrameReader reader_{valvora::replyLead};
    valvora::Packet packet_;
    QTimer detectTimer_;
    QTimer identifyTimer_;
    QTimer searchTimer_;
    valvora::Sampler sampler_;
    QPointer<valvora::ThrottleRun> run_;

    bool connected_ = false;
    std::array<quint8, 8> cableSerial_{};
    std::optional<quint16> battery_;
    bool etmPresent_ = false;
    QString hwPart_, swPart1_, swPart2_, etmSerial_;
    bool ident1_ = false, ident2_ = false, ident3_ = false;
    bool finished_ = false;
};
