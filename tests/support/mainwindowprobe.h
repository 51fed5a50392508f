#pragma once

// A way into the main window's state for the tests of its tabs: MainWindow
// befriends MainWindowProbe, which one test executable may define only once,
// so those tests share this definition rather than each writing its own.
// Tests that use ui() include "ui_mainwindow.h" themselves, which also has
// the build generate it for them.

#include "frame.h"
#include "linksessionprobe.h"
#include "mainwindow.h"
#include "updatesession.h"

#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

struct MainWindowProbe {
    valvora::MainWindow &w;

    Ui::MainWindow *ui() const { return w.ui; }
    LinkSessionProbe link() const { return LinkSessionProbe{*w.session()}; }
    valvora::LinkState &state() const { return link().state(); }

    // --- replies, through the session's frame reader and dispatch -------------
    // Bytes as they come from the port.
    void feed(const QByteArray &bytes) { w.session()->receive(bytes); }
    // A reply frame as the cable sends it.
    void reply(quint8 code, const QByteArray &data)
    {
        feed(valvora::encodeFrame(valvora::replyLead, code,
                                  reinterpret_cast<const quint8 *>(data.constData()), data.size()));
    }

    // --- diagnostics ----------------------------------------------------------
    void mainCommFlow() { link().cycleTick(); }
    QTimer *commTimer() const { return link().commTimer(); }
    void refreshStatusView() { w.refreshStatusView(); }
    void refreshLiveDataView() { w.refreshLiveDataView(); }

    // Everything a reply can change, for comparing before and after.
    QStringList snapshot() const
    {
        QStringList s;
        for (const char *name :
             {"cable_lineEdit", "battery_lineEdit", "etm_lineEdit", "hardwarePartNumberLineEdit",
              "diagnosticSoftwareNumberLineEdit", "SW6000PartNumberStartAddrLineEdit",
              "SW8000PartNumberStartAddrLineEdit", "serialNumberLineEdit"})
            s << w.findChild<QLineEdit *>(name)->text();
        for (const char *name : {"cable_widget", "battery_widget", "etm_widget", "SDC_widget"})
            s << w.findChild<QWidget *>(name)->styleSheet();
        s << w.findChild<QLabel *>("status_label")->text()
          << w.findChild<QPushButton *>("ReadFlash_pushButton")->text();
        const valvora::LinkState &l = state();
        s << QString::number(l.cableStatus) << QString::number(l.etmStatus)
          << QString::number(l.etmConnected) << QString::number(l.connected)
          << QString::number(l.fileCount) << QString::number(l.fileIndex) << l.hwPartText
          << l.diagSwPartText << l.swPart1Text << l.swPart2Text << l.etmSerialText
          << QByteArray(reinterpret_cast<const char *>(l.liveData.data()), 16).toHex()
          << QByteArray(reinterpret_cast<const char *>(l.serialNumber.data()), 8).toHex();
        return s;
    }

    // --- programming ----------------------------------------------------------
    quint16 &fileIndex() { return state().fileIndex; }
    quint16 &fileCount() { return state().fileCount; }
    quint8 chipIdReceived() const { return state().chipIdReceived; }
    quint8 writeDone() const { return state().writeDone; }
    QMessageBox *warningBox() const { return w.warningBox; }
    // The Programming tab's bar shows the flash jobs' progress, held by the session.
    void setBarMaximum(int maximum) { link().setProgressMaximum(maximum); }
    void setBarValue(int value) { link().setProgressValue(value); }
    valvora::flash::FileInfoWatch &fileInfoWatch() { return link().fileInfoWatch(); }
    void acceptWarning() { w.on_Warning_Accepted(); }
    QStringList infoLines() const { return lines("info_plainTextEdit"); }
    QStringList fileInfoLines() const { return lines("File_info_textEdit"); }
    QStringList lines(const char *textEdit) const
    {
        const QString text = w.findChild<QPlainTextEdit *>(textEdit)->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // --- firmware update ------------------------------------------------------
    bool &connected() { return state().connected; }
    qint16 &cableStatus() { return state().cableStatus; }
    void updateFlow() { w.UpdateFlow(); }
    QTimer *updateTimer() const { return w.updateTimer; }
    valvora::UpdateDialog *dialog() const { return w.updateDialog; }
    quint16 &factor1() { return state().updateFactor1; }
    quint16 &factor2() { return state().updateFactor2; }
    qint16 &headerStatus() { return state().updateHeaderStatus; }
    qint16 &blockStatus() { return state().updateBlockStatus; }
    int transferState() const { return w.updateSession->transfer().state(); }
};
