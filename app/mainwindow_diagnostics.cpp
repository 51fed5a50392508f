#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "capturepanel.h"
#include "commands.h"
#include "liveview.h"
#include "replies.h"
#include "sampler.h"
#include "serialport.h"
#include "statusbyte.h"
#include "statusview.h"
#include "throttletestlauncher.h"

#include <QDateTime>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

using namespace valvora;

namespace {
// Qt re-polishes a widget and loads its picture again on every setStyleSheet,
// even with the same text, and keeps some memory each time; the status reply
// comes up to ten times a second, so a sheet is only replaced when it changes.
void replaceStyleSheet(QWidget *widget, const QString &styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}
} // namespace

// The communication cycle acting on this window.
class MainWindow::CycleHost final : public CommCycleHost
{
public:
    explicit CycleHost(MainWindow &window) : w(window) {}

    bool connected() const override { return w.connected; }
    qint16 cableStatus() const override { return w.cableStatus; }
    bool etmConnected() const override { return w.etmConnected; }
    int currentTab() const override { return w.ui->diag_tabWidget->currentIndex(); }
    quint16 fileCount() const override { return w.fileCount; }
    void setFileCount(quint16 count) override { w.fileCount = count; }
    quint16 fileIndex() const override { return w.fileIndex; }
    void setFileIndex(quint16 index) override { w.fileIndex = index; }
    bool chipIdReceived() const override { return w.chipIdReceived; }
    void clearChipIdReceived() override { w.chipIdReceived = 0; }
    bool writeDone() const override { return w.writeDone; }
    bool writeStartAllowed() const override { return w.flashJob.writeStartAllowed(); }
    void clearWriteDone() override { w.writeDone = 0; }
    int progress() const override { return w.ui->progressBar->value(); }
    void setProgress(int value) override { w.ui->progressBar->setValue(value); }

    // While the sampler runs, the status and live-data requests are its own.
    void send(const Request &request) override
    {
        if (!w.sampler->ownsRequest(request.cmd))
            w.sendRequest(request);
    }
    void setInterval(std::chrono::milliseconds interval) override { w.commTimer->setInterval(interval); }
    void refreshStatusView() override { w.refreshStatusView(); }
    void refreshLiveDataView() override { w.refreshLiveDataView(); }
    void warningAccepted() override { w.on_Warning_Accepted(); }
    void setFileLabel(const QString &text) override { w.ui->file_count_label->setText(text); }
    void clearFileInfo() override { w.ui->File_info_textEdit->clear(); }
    void appendInfo(const QString &line) override { w.appendInfo(line); }
    void fileInfoAsked(quint16 index) override { w.fileInfoWatch.asked(index); }
    void fileInfoPass(quint16 index) override { w.followFileInfo(index); }

private:
    MainWindow &w;
};

void MainWindow::main_comm_flow()
{
    CycleHost host(*this);
    commCycle.step(host);
    actOnFlashJob(flashJob.tick(linkNow()));
    if (bootImageWait.waiting())
        followBootImage();
    updateSamplerLink();
}

// The sampler may run once an identified ETM answers in normal mode and the
// cycle has reached its polling loop; a change of mode hands the link back.
void MainWindow::updateSamplerLink()
{
    const quint8 step = commCycle.commStep();
    const bool polling = step >= CommCycle::liveDataStep && step <= CommCycle::readStep;
    sampler->setLinkReady(connected && etmConnected
                          && (cableStatus & StatusBit::modeMask) == StatusBit::etmConnected
                          && commCycle.lastMode() == StatusBit::etmConnected && polling);
}

void MainWindow::setUpCapture()
{
    sampler = new Sampler(this);
    connect(sampler, &Sampler::request, this, [this](const Request &r) { sendRequest(r); });
    capturePanel = new CapturePanel(sampler, ui->liveData);
    // Free space right of the slider, under the step boxes; what is below
    // it stays free for more buttons.
    capturePanel->setGeometry(622, 124, 145, 96);
    capturePanel->setOriginSource([this](QString *etmSerial) {
        *etmSerial = etmSerialText;
        RecordingOrigin o;
        o.programVersion = QStringLiteral(VALVORA_VERSION);
        o.cableSerial = hexText(serialNumber.data(), int(serialNumber.size()));
        o.etmIdentification =
            (etmPartsText(hwPartText, swPart1Text, swPart2Text) +
             QStringLiteral(" serial %1").arg(etmSerialText))
                .simplified();
        o.start = QDateTime::currentDateTime();
        return o;
    });
    ThrottleTestLauncher::Sources sources;
    sources.header = [this] {
        ReportHeader h;
        h.etmIdentification = etmPartsText(hwPartText, swPart1Text, swPart2Text);
        h.etmSerial = etmSerialText;
        h.cableSerial = hexText(serialNumber.data(), int(serialNumber.size()));
        h.started = QDateTime::currentDateTime();
        h.programVersion = QStringLiteral(VALVORA_VERSION);
        return h;
    };
    sources.battery = [this] { return batteryReading; };
    throttleTest = new ThrottleTestLauncher(sampler, ui->liveData, sources);
    throttleTest->button()->setGeometry(622, 226, 145, 28);
}

void MainWindow::sendRequest(const Request &request)
{
    const int len = std::min(int(request.data.size()), maxFrameData);
    std::copy_n(request.data.constData(), len, reinterpret_cast<char *>(packet.data.data()));
    sendRequest(request.cmd, quint8(len));
}

void MainWindow::on_diag_tabWidget_tabBarClicked(int index)
{
    if (index == programmingTab)
        sendRequest(plainRequest(Cmd::fileCountRequest));
}

// Every reply the cable sends passes here. Replies too short for the fields
// their handler reads, of a wrong exact length or of an unknown code are
// dropped before any handler sees them, so each handler reads its fixed
// positions safely.
void MainWindow::process_rx_data()
{
    if (!replyAccepted(packet.cmd, packet.len))
        return;
    switch (packet.cmd) {
    case Cmd::identificationProbe:
        connected = 1;
        connectedPortName = port ? port->portName() : QString();
        clearPortProblem();
        break;
    case Cmd::updateModeRequest:
        handleUpdateModeReply();
        break;
    case Cmd::updateSizeRequest:
        handleUpdateSizeReply();
        break;
    case Cmd::updateHeaderRequest:
        handleUpdateHeaderReply();
        break;
    case Cmd::updateBlockRequest:
        handleUpdateBlockReply();
        break;
    case Cmd::cableStatusRequest:
        handleCableStatusReply();
        break;
    case Cmd::etmIdent1Request:
    case Cmd::etmIdent2Request:
    case Cmd::etmIdent3Request:
        handleEtmIdentReply();
        break;
    case Cmd::liveDataRequest:
        liveData = decodeLiveData(packet);
        liveDataFresh = true;
        sampler->liveDataArrived(liveData);
        break;
    case Cmd::fileCountRequest:
        handleFileCountReply();
        break;
    case Cmd::fileInfoRequest:
        handleFileInfoReply();
        break;
    case Cmd::readProgressRequest:
        handleReadProgressReply();
        break;
    case Cmd::bootVersionRequest:
        handleBootVersionReply();
        break;
    case Cmd::chipIdRequest:
        handleChipIdReply();
        break;
    case Cmd::writeProgressRequest:
        handleWriteProgressReply();
        break;
    case Cmd::cableSerialRequest:
        serialNumber = decodeCableSerial(packet);
        break;
    default:
        break;
    }
}

void MainWindow::handleCableStatusReply()
{
    const CableStatusReply reply = decodeCableStatusReply(packet);
    if (const auto text = cableTypeText(reply.cableType))
        ui->cable_lineEdit->setText(*text);
    replaceStyleSheet(ui->cable_widget, cablePicture(reply.cableType));
    cableStatus = reply.cableStatus;
    ui->battery_lineEdit->setText(batteryText(reply.battery));
    noteBatteryReading(reply.battery);
    replaceStyleSheet(ui->battery_widget, batteryPicture(reply.battery));
    etmStatus = reply.etmStatus;
    ui->status_label->setText(statusWordText(etmStatus));
    process_statusbyte();
    sampler->statusArrived();
}

void MainWindow::handleEtmIdentReply()
{
    switch (packet.cmd) {
    case Cmd::etmIdent1Request: {
        const EtmIdent1 ident = decodeEtmIdent1(packet);
        hwPartText = ident.hwPartText;
        diagSwPartText = ident.diagSwPartText;
        ui->hardwarePartNumberLineEdit->setText(hwPartText);
        ui->diagnosticSoftwareNumberLineEdit->setText(diagSwPartText);
        break;
    }
    case Cmd::etmIdent2Request: {
        const EtmIdent2 ident = decodeEtmIdent2(packet);
        swPart1Text = ident.swPart1Text;
        swPart2Text = ident.swPart2Text;
        ui->SW6000PartNumberStartAddrLineEdit->setText(swPart1Text);
        ui->SW8000PartNumberStartAddrLineEdit->setText(swPart2Text);
        break;
    }
    case Cmd::etmIdent3Request:
        etmSerialText = decodeEtmSerial(packet);
        ui->serialNumberLineEdit->setText(etmSerialText);
        break;
    default:
        break;
    }
}

void MainWindow::process_statusbyte()
{
    const StatusByteView v = statusByteView(cableStatus);
    if (etmConnected && !v.etmConnected) {
        clearEtmValues();
        throttleTest->linkLost(QStringLiteral("the ETM was disconnected"));
    }
    // This reply's fault word belongs to the ETM it reports.
    if (v.etmConnected)
        etmStatusFresh = true;
    etmConnected = v.etmConnected ? 1 : 0;
    updateSamplerLink();
    ui->diag_tabWidget->setEnabled(true);
    ui->etm_lineEdit->setText(v.etmText);
    replaceStyleSheet(ui->etm_widget, v.etmPicture);
    replaceStyleSheet(ui->SDC_widget, v.sdCardPicture);
    ui->ReadFlash_pushButton->setEnabled(v.readEnabled);
    ui->WriteFlash_pushButton->setEnabled(v.writeEnabled);
    ui->fileup_toolButton->setEnabled(v.fileButtonsEnabled);
    ui->filedown_toolButton->setEnabled(v.fileButtonsEnabled);
    ui->ReadFlash_pushButton->setText(v.readText);
    followCardAndLink(false);
    actOnFlashJob(flashJob.statusSeen(cableStatus, linkNow()));
}

// Sent on every change, whatever moved the slider; the text above it
// follows at the next Live Data refresh.
void MainWindow::on_verticalSlider_valueChanged(int value)
{
    sampler->setDuty(quint16(value));
}

// Moving the slider to its minimum sends that duty first, unless it is
// already there; then the drive is switched off.
void MainWindow::on_pwm_off_pushButton_clicked()
{
    ui->verticalSlider->setValue(0);
    sampler->driveOff();
}

void MainWindow::refreshStatusView()
{
    if (!etmStatusFresh)
        return;
    QLineEdit *const fields[] = {
        ui->status_pwm_lineEdit,      ui->status_pot1_lineEdit,    ui->status_pot2_lineEdit,
        ui->status_TPS1orTPS2_lineEdit, ui->status_actuator_lineEdit, ui->status_current_lineEdit,
        ui->status_spring_lineEdit,   ui->status_friction_lineEdit, ui->status_CANerr_lineEdit,
        ui->status_CAN_lineEdit,
    };
    for (const StatusRow &row : statusRows(etmStatus, swPart2Text, ui->cable_lineEdit->text())) {
        QLineEdit *field = fields[int(row.field)];
        field->setText(row.text);
        if (row.styleSheet)
            replaceStyleSheet(field, *row.styleSheet);
    }
}

void MainWindow::refreshLiveDataView()
{
    if (!liveDataFresh) {
        refreshControlView();
        return;
    }
    const LiveDataTexts t = liveDataTexts(liveData);
    ui->LiveData_CURR_lineEdit->setText(t.current);
    ui->LiveData_ANAIN_lineEdit->setText(t.analogInput);
    ui->LiveData_SUPPVOLT_lineEdit->setText(t.supply);
    ui->LiveData_TPS1DEG_lineEdit->setText(t.tps1Degrees);
    ui->LiveData_TPS1VLT_lineEdit->setText(t.tps1Millivolts);
    ui->LiveData_TPS2DEG_lineEdit->setText(t.tps2Degrees);
    ui->LiveData_TPS2VLT_lineEdit->setText(t.tps2Millivolts);
    ui->LiveData_TPSdiff_lineEdit->setText(t.tpsDifference);
    ui->LiveData_TRGANG_lineEdit->setText(t.targetAngle);
    ui->LiveData_TRGANG_lineEdit->setDisabled(targetAngleDisabled(ui->cable_lineEdit->text()));
    ui->LiveData_ACTANG_lineEdit->setText(t.actualAngle);
    ui->LiveData_APPS_lineEdit->setText(t.app);
    refreshControlView();
}

void MainWindow::refreshControlView()
{
    ui->control_pwm_Edit->setText(pwmText(ui->verticalSlider->value()));
    ui->verticalSlider->setSingleStep(sliderStep(ui->step_fine_spinBox->value()));
    ui->verticalSlider->setPageStep(sliderStep(ui->step_coarse_spinBox->value()));
}

void MainWindow::clearEtmValues()
{
    etmStatusFresh = false;
    liveDataFresh = false;
    for (QLineEdit *field : ui->status->findChildren<QLineEdit *>())
        field->clear();
    for (QLineEdit *field : ui->liveData->findChildren<QLineEdit *>())
        if (field != ui->control_pwm_Edit)
            field->clear();
}
