// The Programming tab as the user meets it: the real window, offscreen,
// against the virtual cable with its SD card of image files. What the window
// shows is read by objectName; what went over the wire comes from the cable's
// request log; what the card holds from the cable's control socket.

#include "progbench.h"

#include <QtTest>

class tst_ProgE2e : public QObject
{
    Q_OBJECT

  private slots:
    void browseFilesWithArrows();
    void readEtm();
    void cancelReadHalfWay();
    void writeSelectedImage();
    void warningCancelledSendsNothing();
    void warningConfirmedAfterCardLost();
    void slotsCalledDirectly();
    void sdCardFailsDuringRead_data();
    void sdCardFailsDuringRead();
    void sdCardFailsDuringWrite();
    void writeCutOff_data();
    void writeCutOff();
    void readWithoutEtmEndsInWords();
    void fileBoxFollowsSelectionWhenRepliesAreLost();
    void fileInfoGivenUpWhenNothingAnswers();
    void fileBoxFollowsCardAndLink_data();
    void fileBoxFollowsCardAndLink();
    void readCutOff_data();
    void readCutOff();
    void writeWithoutEtmEndsInWords();
};

void tst_ProgE2e::browseFilesWithArrows()
{
    Bench b;
    QVERIFY(b.openProgrammingTab());
    // The count selects the newest file; its information follows.
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), "File 3 of 3", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);

    b.downButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), "File 2 of 3", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), currentImage, waitMs);
    b.downButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), olderImage, waitMs);
    QCOMPARE(b.text("file_count_label"), "File 1 of 3");

    // No wrap-around at either end, and no request for an unchanged file.
    b.downButton()->click();
    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.text("file_count_label"), "File 1 of 3");
    QCOMPARE(b.fileInfoLines(), olderImage);
    for (int i = 0; i < 3; ++i)
        b.upButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QCOMPARE(b.text("file_count_label"), "File 3 of 3");
    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.text("file_count_label"), "File 3 of 3");

    // Files travel numbered from 0: 3, 2, 1, then straight back to 3.
    QCOMPARE(b.data(0x31), (QStringList{"020004", "010004", "000004", "020004"}));
}

void tst_ProgE2e::readEtm()
{
    Bench b({"--read-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    ProgressRecorder progress(b.progressBar());

    const QDateTime pressed = QDateTime::currentDateTime();
    b.readButton()->click();
    QCOMPARE(b.infoLines(), QStringList{"Flash read started."});
    QCOMPARE(b.progressBar()->maximum(), 256);

    // The start byte and the local time, as the new file records it.
    QTRY_COMPARE_WITH_TIMEOUT(b.requests(0x33, 17).size(), 1, waitMs);
    const QList<VirtualCable::Request> starts = b.requests(0x33, 17);
    QCOMPARE(int(starts[0].data[0]), 1);
    const QString date = QString::fromLatin1(starts[0].data.mid(1));
    const QDateTime sent = QDateTime::fromString(date, "dd.MM.yyyy hh:mm");
    QVERIFY2(sent.isValid(), qPrintable(date));
    QVERIFY(qAbs(sent.secsTo(pressed)) < 120);

    QTRY_COMPARE_WITH_TIMEOUT(b.readButton()->text(), "CANCEL", waitMs);
    QVERIFY(!b.writeButton()->isEnabled());
    QVERIFY(!b.upButton()->isEnabled());

    QTRY_COMPARE_WITH_TIMEOUT(b.infoLines(),
                              (QStringList{"Flash read started.", "ETM Flash read successful",
                                           "File written in the last possition"}),
                              waitMs);
    QVERIFY2(progress.movedBetween(0, 255), progress.seen().constData());
    QVERIFY(progress.values.contains(256));
    QCOMPARE(b.progressBar()->value(), 0);

    // The new file is the last one, selected and shown with this ETM's data.
    QCOMPARE(b.cardFiles(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), "File 4 of 4", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(
        b.fileInfoLines(),
        (QStringList{"Hardware part #:        30785420 AC", "Diag.software part #:  30785421 AA",
                     "Software1 part #:       30785865 AA   00006000",
                     "Software2 part #:       30785867 AA   00008000", " ",
                     "Reading Date:             " + date}),
        waitMs);
    QCOMPARE(b.readButton()->text(), "READ Flash");
    QVERIFY(b.writeButton()->isEnabled());

    // The end is told once.
    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.infoLines().size(), 3);
}

void tst_ProgE2e::cancelReadHalfWay()
{
    Bench b({"--read-time", "30"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    b.readButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.readButton()->text(), "CANCEL", waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.progressBar()->value() > 0, waitMs);

    b.readButton()->click();
    QCOMPARE(b.infoLines(), (QStringList{"Flash read started.", "Flash reading canceled !"}));
    QTRY_COMPARE_WITH_TIMEOUT(b.requests(0x33, 17).size(), 2, waitMs);
    QCOMPARE(int(b.requests(0x33, 17).last().data[0]), 0);

    QTRY_COMPARE_WITH_TIMEOUT(b.readButton()->text(), "READ Flash", waitMs);
    QVERIFY(b.letCycleRun(4));
    QCOMPARE(b.infoLines(), (QStringList{"Flash read started.", "Flash reading canceled !"}));
    QVERIFY(b.progressBar()->value() < 255);
    QCOMPARE(b.cardFiles(), 3);
    QCOMPARE(b.text("file_count_label"), "File 3 of 3");
    QCOMPARE(b.fileInfoLines(), otherImage);
    QVERIFY(b.writeButton()->isEnabled());
}

void tst_ProgE2e::writeSelectedImage()
{
    Bench b({"--write-time", "3", "--chip", "amd-am29f200bb"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    // Choose the oldest image, whose software differs from the ETM's.
    b.downButton()->click();
    b.downButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), olderImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    ProgressRecorder progress(b.progressBar());

    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QCOMPARE(b.progressBar()->maximum(), 224);
    QTRY_COMPARE_WITH_TIMEOUT(b.data(0x40), QStringList{"01"}, waitMs);

    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM Boot mode", waitMs);
    QVERIFY(!b.readButton()->isEnabled());
    QVERIFY(!b.writeButton()->isEnabled());
    QVERIFY(!b.downButton()->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
    const QStringList shown = b.infoLines();
    QCOMPARE(shown.size(), 5);
    QVERIFY2(QRegularExpression("^Bootloader ver\\.: [0-9a-f]{12}$").match(shown[0]).hasMatch(),
             qPrintable(shown[0]));
    QCOMPARE(shown.mid(1), (QStringList{"Flash Chip ID.: 00012257", "Manufacturer AMD",
                                        "Device ID: Am29F200BB", "Flash write successful !"}));
    QVERIFY2(progress.movedBetween(0, 224), progress.seen().constData());
    QVERIFY(progress.values.contains(224));
    QCOMPARE(b.progressBar()->value(), 0);

    // Programming mode is left, and the ETM now runs the image written.
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
    QCOMPARE(b.data(0x40).first(), "01");
    QVERIFY(b.data(0x40).mid(1).contains("00"));
    QVERIFY(!b.data(0x40).mid(1).contains("01"));
    QTRY_COMPARE_WITH_TIMEOUT(b.text("SW6000PartNumberStartAddrLineEdit"),
                              "30785864 AA    00006000", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("SW8000PartNumberStartAddrLineEdit"),
                              "30785866 AA    00008000", waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);

    // The write was started once, and only after the chip had answered.
    const QList<VirtualCable::Request> all = b.cable.requests();
    int chipAt = -1, startAt = -1, starts = 0;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].code == 0x42 && chipAt < 0)
            chipAt = i;
        if (all[i].code == 0x43 && all[i].data == QByteArray(1, '\x01')) {
            ++starts;
            if (startAt < 0)
                startAt = i;
        }
    }
    QCOMPARE(starts, 1);
    QVERIFY(chipAt >= 0);
    QVERIFY(startAt > chipAt);
    QCOMPARE(b.cardFiles(), 3);
}

void tst_ProgE2e::warningCancelledSendsNothing()
{
    Bench b;
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    const int maximum = b.progressBar()->maximum();

    QVERIFY(b.pressWrite(QMessageBox::Cancel));
    QVERIFY(b.letCycleRun(4));
    QCOMPARE(b.count(0x40), 0);
    QCOMPARE(b.count(0x43), 0);
    QCOMPARE(b.text("etm_lineEdit"), "ETM connected");
    QCOMPARE(b.progressBar()->maximum(), maximum);
    QCOMPARE(b.infoLines(), QStringList());
}

// The box stays open while the cycle runs on; what OK sends is decided by
// the button as it stands when the box closes.
void tst_ProgE2e::warningConfirmedAfterCardLost()
{
    Bench b;
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);

    bool disabledWhileOpen = false;
    QTimer::singleShot(0, b.window.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (b.cable.command("sd error") == "ok")
            disabledWhileOpen =
                QTest::qWaitFor([&] { return !b.writeButton()->isEnabled(); }, waitMs);
        box->checkBox()->setChecked(false); // the write alone, no backup first
        box->button(QMessageBox::Ok)->click();
    });
    b.writeButton()->click();
    QVERIFY(disabledWhileOpen);

    QTRY_COMPARE_WITH_TIMEOUT(b.data(0x40), QStringList{"00"}, waitMs);
    QCOMPARE(b.progressBar()->maximum(), 224);
    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.text("etm_lineEdit"), "ETM connected");
    QCOMPARE(b.count(0x41), 0);
}

// Slots that nothing in the window calls on its own, through Qt's meta-object
// system as other code would reach them.
void tst_ProgE2e::slotsCalledDirectly()
{
    Bench b;
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QVERIFY(b.cable.clearLog());

    QVERIFY(QMetaObject::invokeMethod(b.window.get(), "GetFileInfo", Q_ARG(ushort, 2)));
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), currentImage, waitMs);
    QVERIFY(QMetaObject::invokeMethod(b.window.get(), "GetFileInfo", Q_ARG(ushort, 300)));
    QVERIFY(QMetaObject::invokeMethod(b.window.get(), "StartETMWrite"));
    QTRY_COMPARE_WITH_TIMEOUT(b.data(0x43), QStringList{"01"}, waitMs);
    QCOMPARE(b.data(0x31), (QStringList{"010004", "2b0104"}));
    // No such file on the card: nothing comes back, the box keeps file 2.
    QVERIFY(b.letCycleRun(2));
    QCOMPARE(b.fileInfoLines(), currentImage);
}

void tst_ProgE2e::sdCardFailsDuringRead_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("picture");
    QTest::newRow("missing") << "error"
                             << "image: url(:/images/images/SD_ERR.png);";
    QTest::newRow("faulty") << "fault"
                            << "image: url(:/images/images/SD_fault.png);";
}

void tst_ProgE2e::sdCardFailsDuringRead()
{
    QFETCH(QString, state);
    QFETCH(QString, picture);
    Bench b({"--read-time", "30"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    b.readButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(b.progressBar()->value() > 0, waitMs);

    QCOMPARE(b.cable.command("sd " + state), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.style("SDC_widget"), picture, waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.readButton()->text(), "READ Flash", waitMs);
    QVERIFY(!b.readButton()->isEnabled());
    QVERIFY(!b.writeButton()->isEnabled());
    // The end is told once, and the bar goes back.
    QTRY_COMPARE_WITH_TIMEOUT(
        b.infoLines(),
        (QStringList{"Flash read started.", "Flash read failed: SD card error. Read again once "
                                            "the card is ready."}),
        waitMs);
    QCOMPARE(b.progressBar()->value(), 0);
    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.infoLines().size(), 2);
    QVERIFY(b.fileInfoLines() != otherImage); // the card's records no longer count
    QCOMPARE(b.text("file_count_label"), "File 3 of 3");

    // Back in service: the card kept its files, the buttons come back.
    QCOMPARE(b.cable.command("sd ready"), "ok");
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    QVERIFY(b.writeButton()->isEnabled());
    QCOMPARE(b.cardFiles(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
}

// A write cut off by the card: told, the ETM taken out of programming mode,
// and the same image written once the card is back, without a restart.
void tst_ProgE2e::sdCardFailsDuringWrite()
{
    Bench b({"--write-time", "30"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    b.downButton()->click();
    b.downButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), olderImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QTRY_VERIFY_WITH_TIMEOUT(b.progressBar()->value() > 0, waitMs);

    QCOMPARE(b.cable.command("sd error"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.style("SDC_widget"), "image: url(:/images/images/SD_ERR.png);",
                              waitMs);
    const QString failed = "Flash write failed: SD card error. The ETM holds an incomplete "
                           "image: write it again once the card is ready.";
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains(failed), waitMs);
    QCOMPARE(b.progressBar()->value(), 0);
    QVERIFY(!b.infoLines().contains("Flash write successful !"));
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
    QCOMPARE(b.data(0x40), (QStringList{"01", "00"}));
    // The ETM keeps its own software and the card its files.
    QVERIFY(b.cable.command("state").contains("sw2=30785867"));
    QCOMPARE(b.cardFiles(), 3);

    // The card comes back: the interrupted image is still the one chosen.
    QCOMPARE(b.cable.command("sd ready"), "ok");
    QCOMPARE(b.cable.command("writetime 2"), "ok");
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), "File 1 of 3", waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), olderImage, waitMs);
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.cable.command("state").contains("sw2=30785866"), waitMs);
}

void tst_ProgE2e::writeCutOff_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("leaveRequest"); // 0x40's data at the end, if any
    QTest::newRow("ETM unplugged")
        << QStringList{"etm unplug"}
        << "Flash write failed: the ETM was disconnected. The ETM holds an incomplete image: "
           "write it again once it is connected."
        << "00";
    QTest::newRow("cable pulled")
        << QStringList{"unplug"}
        << "Flash write failed: the cable was disconnected. The ETM holds an incomplete image: "
           "write it again once the cable is connected."
        << "01";
    // Nothing comes back any more: progress stands still.
    QTest::newRow("no progress") << QStringList{"fault drop 100"}
                                 << "Flash write failed: no progress for 20 s. The ETM may hold "
                                    "an incomplete image: write it again."
                                 << "00";
}

void tst_ProgE2e::writeCutOff()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, line);
    QFETCH(QString, leaveRequest);
    Bench b({"--write-time", "60"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM Boot mode", waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.count(0x43) > 1, waitMs);
    b.progressBar()->setValue(100); // where a write cut off would leave it

    for (const QString &command : commands)
        QCOMPARE(b.cable.command(command), "ok");
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains(line), 2 * waitMs);
    QCOMPARE(b.progressBar()->value(), 0);
    QCOMPARE(b.infoLines().count(line), 1);
    QVERIFY(!b.infoLines().contains("Flash write successful !"));
    QTRY_COMPARE_WITH_TIMEOUT(b.data(0x40).value(b.data(0x40).size() - 1), leaveRequest, waitMs);
}

// Replies lost while the user moves the selection: the box never shows
// another file's records, WRITE Flash waits for them, and what is written is
// what the box showed.
void tst_ProgE2e::fileBoxFollowsSelectionWhenRepliesAreLost()
{
    Bench b({"--write-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);

    QCOMPARE(b.cable.command("fault drop 100"), "ok");
    b.downButton()->click();
    b.downButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), "File 1 of 3", waitMs);
    QVERIFY(b.fileInfoLines() != otherImage);
    QVERIFY(b.fileInfoLines() != currentImage);
    QVERIFY(!b.pressWrite(QMessageBox::Ok)); // refused before any box
    QCOMPARE(b.infoLines(),
             QStringList{"The selected image file's information has not been read yet: "
                         "no write was started."});
    QCOMPARE(b.count(0x40), 0);

    // The request is asked again once replies come through.
    QCOMPARE(b.cable.command("fault off"), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), olderImage, waitMs);
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("SW6000PartNumberStartAddrLineEdit"),
                              "30785864 AA    00006000", waitMs);
    QVERIFY(b.cable.command("state").contains("sw2=30785866"));
}

// Every reply lost: after a few requests the box says so, and the asking stops.
void tst_ProgE2e::fileInfoGivenUpWhenNothingAnswers()
{
    Bench b;
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QCOMPARE(b.cable.command("fault drop 100"), "ok");
    const int before = b.count(0x31);
    b.downButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(),
                              QStringList{"The information of this image file could not be read."},
                              waitMs);
    QVERIFY(b.letCycleRun(20));
    QCOMPARE(b.count(0x31) - before, 4);
    QCOMPARE(b.data(0x31).mid(before), (QStringList{"010004", "010004", "010004", "010004"}));
}

// READ with no ETM behind the cable: said at once, and ended by the stall
// rule when nothing follows.
void tst_ProgE2e::readWithoutEtmEndsInWords()
{
    Bench b({"--no-etm"});
    QVERIFY(b.cable.isReady());
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM not connected", waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    b.readButton()->click();
    QCOMPARE(b.infoLines(), (QStringList{"Flash read started.",
                                         "The ETM does not answer: if nothing follows, the job "
                                         "is ended after 20 s."}));
    QTRY_COMPARE_WITH_TIMEOUT(b.infoLines().value(2),
                              "Flash read failed: no progress for 20 s. Read again.", 2 * waitMs);
    QCOMPARE(b.progressBar()->value(), 0);
}

void tst_ProgE2e::fileBoxFollowsCardAndLink_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("back");
    QTest::newRow("cable pulled and replugged") << "unplug"
                                                << "replug";
    QTest::newRow("card taken out and put back") << "sd error"
                                                 << "sd ready";
}

// While the card or the cable is away, file 3 becomes another image under
// the same number: the box shows the new records, and WRITE writes what it
// shows.
void tst_ProgE2e::fileBoxFollowsCardAndLink()
{
    QFETCH(QString, away);
    QFETCH(QString, back);
    Bench b({"--write-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    const QString third = b.cardFile(3);
    const QString first = b.cardFile(1);

    QCOMPARE(b.cable.command(away), "ok");
    QTRY_VERIFY_WITH_TIMEOUT(b.fileInfoLines() != otherImage, waitMs);
    QVERIFY(QFile::remove(third));
    QVERIFY(QFile::copy(first, third));
    QCOMPARE(b.cable.command(back), "ok");

    // Records that came before the window saw the card back are read again.
    QVERIFY(b.letCycleRun(3));
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), olderImage, waitMs);
    QCOMPARE(b.text("file_count_label"), "File 3 of 3");
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.cable.command("state").contains("sw2=30785866"), waitMs);
}

void tst_ProgE2e::readCutOff_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("line");
    QTest::newRow("cable pulled")
        << "unplug"
        << "replug"
        << "Flash read failed: the cable was disconnected. Read again once it is connected.";
    QTest::newRow("ETM unplugged")
        << "etm unplug"
        << "etm plug"
        << "Flash read failed: the ETM was disconnected. Read again once it is connected.";
}

// A read cut off half-way ends in words with the bar reset, and a read after
// the cause is gone runs to its end.
void tst_ProgE2e::readCutOff()
{
    QFETCH(QString, away);
    QFETCH(QString, back);
    QFETCH(QString, line);
    Bench b({"--read-time", "60"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    b.readButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(b.progressBar()->value() > 0, waitMs);

    QCOMPARE(b.cable.command(away), "ok");
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains(line), waitMs);
    QCOMPARE(b.progressBar()->value(), 0);
    QCOMPARE(b.infoLines().count(line), 1);

    QCOMPARE(b.cable.command("readtime 2"), "ok");
    QCOMPARE(b.cable.command(back), "ok");
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.readButton()->isEnabled(), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.readButton()->text(), "READ Flash", waitMs);
    b.readButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("ETM Flash read successful"), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("file_count_label"), "File 4 of 4", waitMs);
}

// WRITE with no ETM behind the cable: said at once, and ended by the stall
// rule when nothing follows.
void tst_ProgE2e::writeWithoutEtmEndsInWords()
{
    Bench b({"--no-etm"});
    QVERIFY(b.cable.isReady());
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM not connected", waitMs);
    auto *tabs = b.widget<QTabWidget>("diag_tabWidget");
    QTRY_VERIFY_WITH_TIMEOUT(tabs->isEnabled(), waitMs);
    tabs->setCurrentIndex(3);
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    QTRY_VERIFY_WITH_TIMEOUT(b.writeButton()->isEnabled(), waitMs);
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QCOMPARE(b.infoLines(), QStringList{"The ETM does not answer: if nothing follows, the job "
                                        "is ended after 20 s."});
    QTRY_COMPARE_WITH_TIMEOUT(b.infoLines().value(1),
                              "Flash write failed: no progress for 20 s. The ETM may hold an "
                              "incomplete image: write it again.",
                              2 * waitMs);
    QCOMPARE(b.progressBar()->value(), 0);
    QVERIFY(!b.infoLines().contains("Flash write successful !"));
}

QTEST_MAIN(tst_ProgE2e)
#include "tst_prog_e2e.moc"
