#pragma once

// A way into the main window's state for the tests of its tabs: MainWindow
// befriends MainWindowProbe, which one test executable may define only once,
// so those tests share this definition rather than each writing its own.
// Tests that use ui() include "ui_mainwindow.h" themselves, which also has
// the build generate it for them.

#include "frame.h"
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
    MainWindow &w;

    Ui::MainWindow *ui() const { return w.ui; }

    // --- replies, through the window's own frame reader and dispatch ---------
    // Bytes as they come from the port.
    void feed(const QByteArray &bytes)
    {
        w.rxBuffer.feed(bytes, w.packet, [this] { w.process_rx_data(); });
    }
    // A reply frame as the cable sends it.
    void reply(quint8 code, const QByteArray &data)
    {
        feed(valvora::encodeFrame(valvora::replyLead, code,
                                  reinterpret_cast<const quint8 *>(data.constData()), data.size()));
    }

    // --- diagnostics ----------------------------------------------------------
    void mainCommFlow() { w.main_comm_flow(); }
    QTimer *commTimer() const { return w.commTimer; }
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
        s << QString::number(w.cableStatus) << QString::number(w.etmStatus)
          << QString::number(w.etmConnected) << QString::number(w.connected)
          << QString::number(w.fileCount) << QString::number(w.fileIndex) << w.hwPartText
          << w.diagSwPartText << w.swPart1Text << w.swPart2Text << w.etmSerialText
          << QByteArray(reinterpret_cast<const char *>(w.liveData.data()), 16).toHex()
          << QByteArray(reinterpret_cast<const char *>(w.serialNumber.data()), 8).toHex();
        return s;
    }

    // --- programming ----------------------------------------------------------
    quint16 &fileIndex() { return w.fileIndex; }
    quint16 &fileCount() { return w.fileCount; }
    quint8 chipIdReceived() const { return w.chipIdReceived; }
    quint8 writeDone() const { return w.writeDone; }
    QMessageBox *warningBox() const { return w.warningBox; }
    void acceptWarning() { w.on_Warning_Accepted(); }
    valvora::flash::FileInfoWatch &fileInfoWatch() { return w.fileInfoWatch; }
    QStringList infoLines() const { return lines("info_plainTextEdit"); }
    QStringList fileInfoLines() const { return lines("File_info_textEdit"); }
    QStringList lines(const char *textEdit) const
    {
        const QString text = w.findChild<QPlainTextEdit *>(textEdit)->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // --- firmware update ------------------------------------------------------
    int &connected() { return w.connected; }
    qint16 &cableStatus() { return w.cableStatus; }
    void updateFlow() { w.UpdateFlow(); }
    QTimer *updateTimer() const { return w.updateTimer; }
    UpdateDialog *dialog() const { return w.updateDialog; }
    quint16 &factor1() { return w.updateFactor1; }
    quint16 &factor2() { return w.updateFactor2; }
    qint16 &headerStatus() { return w.updateHeaderStatus; }
    qint16 &blockStatus() { return w.updateBlockStatus; }
    int transferState() const { return w.updateSession->transfer().state(); }
};
