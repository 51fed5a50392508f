#include "language.h"
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "capturepanel.h"
#include "commands.h"
#include "linksession.h"
#include "liveview.h"
#include "replies.h"
#include "sampler.h"
#include "statusbyte.h"
#include "statusview.h"
#include "throttletestlauncher.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <array>

namespace valvora
{

namespace
{
const QRect toolColumn(622, 124, 145, 220);

// Qt re-polishes a widget and loads its picture again on every setStyleSheet,
// even with the same text, and keeps some memory each time; the status reply
// comes up to ten times a second, so a sheet is only replaced when it changes.
void replaceStyleSheet(QWidget *widget, const QString &styleSheet)
{
    if (widget->styleSheet() != styleSheet)
        widget->setStyleSheet(styleSheet);
}

// In the order of the status rows.
std::array<QLineEdit *, statusRowCount> statusFields(const Ui::MainWindow *ui)
{
    return {
        ui->status_pwm_lineEdit,        ui->status_pot1_lineEdit,     ui->status_pot2_lineEdit,
        ui->status_TPS1orTPS2_lineEdit, ui->status_actuator_lineEdit, ui->status_current_lineEdit,
        ui->status_spring_lineEdit,     ui->status_friction_lineEdit, ui->status_CANerr_lineEdit,
        ui->status_CAN_lineEdit,
    };
}
} // namespace

void MainWindow::setUpCapture()
{
    Sampler *sampler = session_->sampler();
    // The tab's own widgets stand where the form puts them; the tools added
    // beside them share one laid-out column in the free space right of the
    // slider, under the step boxes.
    auto *tools = new QWidget(ui->liveData);
    tools->setGeometry(toolColumn);
    auto *column = new QVBoxLayout(tools);
    column->setContentsMargins(0, 0, 0, 0);
    capturePanel = new CapturePanel(sampler, tools);
    capturePanel->setOriginSource([this] { return session_->origin(); });
    ThrottleTestLauncher::Sources sources;
    sources.header = [this] {
        ReportHeader h;
        h.origin = session_->origin();
        return h;
    };
    sources.battery = [this] { return session_->state().battery; };
    sources.identified = [this] { return session_->etmIdentified(); };
    throttleTest = new ThrottleTestLauncher(sampler, tools, sources);
    connect(session_, &LinkSession::etmLost, throttleTest, &ThrottleTestLauncher::moduleGone);
    connect(session_, &LinkSession::cableRemoved, throttleTest, &ThrottleTestLauncher::moduleGone);
    connect(session_, &LinkSession::statusApplied, throttleTest,
            &ThrottleTestLauncher::moduleMayBeReady);
    connect(session_, &LinkSession::identificationReceived, throttleTest,
            &ThrottleTestLauncher::moduleMayBeReady);
    column->addWidget(capturePanel);
    column->addWidget(throttleTest->button());
    column->addStretch();
}

void MainWindow::on_diag_tabWidget_tabBarClicked(int index)
{
    if (index == programmingTab)
        session_->send(Cmd::fileCountRequest);
}

void MainWindow::showCableStatus(const CableStatusReply &reply)
{
    if (const auto text = cableTypeText(reply.cableType))
        ui->cable_lineEdit->setText(Language::shown(*text));
    replaceStyleSheet(ui->cable_widget, cablePicture(reply.cableType));
    const ComposedLine battery = batteryLine(reply.battery);
    ui->battery_lineEdit->setText(battery.shown());
    // The support log takes the English line, whatever the language shown.
    ui->battery_lineEdit->setProperty("sourceText", battery.english());
    replaceStyleSheet(ui->battery_widget, batteryPicture(reply.battery));
    ui->status_label->setText(Language::shown(statusWordText(reply.etmStatus)));
}

void MainWindow::showIdentification(quint8 cmd)
{
    const LinkState &s = session_->state();
    switch (cmd) {
    case Cmd::etmIdent1Request:
        ui->hardwarePartNumberLineEdit->setText(s.hwPartText);
        ui->diagnosticSoftwareNumberLineEdit->setText(s.diagSwPartText);
        break;
    case Cmd::etmIdent2Request:
        ui->SW6000PartNumberStartAddrLineEdit->setText(s.swPart1Text);
        ui->SW8000PartNumberStartAddrLineEdit->setText(s.swPart2Text);
        break;
    default:
        ui->serialNumberLineEdit->setText(s.etmSerialText);
        break;
    }
}

void MainWindow::showEtmLost()
{
    clearEtmValues();
    throttleTest->linkLost(tr("the ETM was disconnected"));
}

// What the status byte of the last status reply means for the indicators
// and the Programming tab's buttons.
void MainWindow::process_statusbyte()
{
    const StatusByteView v = statusByteView(session_->state().cableStatus);
    ui->diag_tabWidget->setEnabled(true);
    ui->etm_lineEdit->setText(Language::shown(v.etmText));
    ui->etm_lineEdit->setProperty("sourceText", v.etmText);
    replaceStyleSheet(ui->etm_widget, v.etmPicture);
    replaceStyleSheet(ui->SDC_widget, v.sdCardPicture);
    ui->ReadFlash_pushButton->setEnabled(v.readEnabled);
    ui->WriteFlash_pushButton->setEnabled(v.writeEnabled);
    ui->fileup_toolButton->setEnabled(v.fileButtonsEnabled);
    ui->filedown_toolButton->setEnabled(v.fileButtonsEnabled);
    ui->ReadFlash_pushButton->setText(Language::shown(v.readText));
}

// Sent on every change, whatever moved the slider; the text above it
// follows at the next Live Data refresh.
void MainWindow::on_verticalSlider_valueChanged(int value)
{
    session_->sampler()->setDuty(quint16(value));
}

// Moving the slider to its minimum sends that duty first, unless it is
// already there; then the drive is switched off.
void MainWindow::on_pwm_off_pushButton_clicked()
{
    ui->verticalSlider->setValue(0);
    session_->sampler()->driveOff();
}

void MainWindow::refreshStatusView()
{
    const LinkState &s = session_->state();
    if (!s.etmStatusFresh)
        return;
    const auto fields = statusFields(ui);
    for (const StatusRow &row :
         statusRows(s.etmStatus, s.swPart2Text, ui->cable_lineEdit->text())) {
        QLineEdit *field = fields[size_t(row.field)];
        field->setText(Language::shown(row.text));
        if (row.styleSheet)
            replaceStyleSheet(field, *row.styleSheet);
    }
}

void MainWindow::refreshLiveDataView()
{
    const LinkState &s = session_->state();
    if (!s.liveDataFresh) {
        refreshControlView();
        return;
    }
    const LiveDataTexts t = liveDataTexts(s.liveData);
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

// The value fields only: the control group's text and its step boxes are
// controls, not the ETM's values.
void MainWindow::clearEtmValues()
{
    for (QLineEdit *field : statusFields(ui))
        field->clear();
    for (QLineEdit *field :
         {ui->LiveData_CURR_lineEdit, ui->LiveData_ANAIN_lineEdit, ui->LiveData_SUPPVOLT_lineEdit,
          ui->LiveData_TPS1DEG_lineEdit, ui->LiveData_TPS1VLT_lineEdit,
          ui->LiveData_TPS2DEG_lineEdit, ui->LiveData_TPS2VLT_lineEdit,
          ui->LiveData_TPSdiff_lineEdit, ui->LiveData_TRGANG_lineEdit, ui->LiveData_ACTANG_lineEdit,
          ui->LiveData_APPS_lineEdit})
        field->clear();
    showDriveOff();
}

// The cable has switched the drive off (the session says why): the control
// shows that as OFF leaves it, without sending anything. Untouched while the
// slider stands at its minimum, as it does until the user first drives.
void MainWindow::showDriveOff()
{
    QSlider *slider = ui->verticalSlider;
    if (slider->value() == slider->minimum())
        return;
    const QSignalBlocker quiet(slider);
    slider->setValue(slider->minimum());
    ui->control_pwm_Edit->setText(pwmText(slider->value()));
}

} // namespace valvora
