// Which image goes into the ETM: an ETM found waiting in its boot loader at
// start, an image of other hardware, and the proof after a write; the real
// window, offscreen, against the virtual cable.

#include "progbench.h"

#include <QDialog>
#include <QTableWidget>
#include <QtTest>

class tst_ImageE2e : public QObject
{
    Q_OBJECT

  private slots:
    void etmFoundInBootModeAtStart_data();
    void etmFoundInBootModeAtStart();
    void bootModeWithoutImageInfo_data();
    void bootModeWithoutImageInfo();
    void imageForOtherHardware_data();
    void imageForOtherHardware();
    void writeProvedAfterwards_data();
    void writeProvedAfterwards();
    void backupOfferedByCard_data();
    void backupOfferedByCard();
    void backupThenWrite();
    void backupReadFails_data();
    void backupReadFails();
    void compareTwoImages_data();
    void compareTwoImages();
};

void tst_ImageE2e::etmFoundInBootModeAtStart_data()
{
    QTest::addColumn<bool>("halted");
    QTest::addColumn<bool>("write");
    // The cable either went on writing to the end while no program ran, or
    // stopped half way and left the ETM with an incomplete image.
    QTest::newRow("cable finished, OK") << false << true;
    QTest::newRow("cable finished, Cancel") << false << false;
    QTest::newRow("halted half way, OK") << true << true;
    QTest::newRow("halted half way, Cancel") << true << false;
}

// The program killed mid-write and started again: the ETM waits in its boot
// loader. The box comes first, nothing goes to the ETM before the answer, and
// no end of a write this run did not start is announced.
void tst_ImageE2e::etmFoundInBootModeAtStart()
{
    QFETCH(bool, halted);
    QFETCH(bool, write);
    Bench b({"--write-time", "600"});
    QVERIFY(b.writeStartedThenWindowGone());
    if (halted)
        QCOMPARE(b.cable.command("write halt"), "ok");
    QCOMPARE(b.cable.command("writetime 2"), "ok");
    // The fixture: the ETM in its boot loader, with the old software and a
    // write stopped short, or with the image and the write's end reported.
    if (!halted)
        QTRY_VERIFY_WITH_TIMEOUT(b.cable.command("state").contains("write=224/"), waitMs);
    const QString state = b.cable.command("state");
    QVERIFY2(state.contains("mode=boot"), qPrintable(state));
    QVERIFY2(state.contains(halted ? "sw2=30785867" : "sw2=30786104"), qPrintable(state));
    QVERIFY2(halted != state.contains("write=224/"), qPrintable(state));
    QVERIFY(b.cable.clearLog());

    struct Seen {
        bool found = false;
        QString text;
        bool cancelIsDefault = false;
        QList<quint8> toEtm; // boot-loader requests before the answer
        QStringList info;
    } seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || seen.found)
            return;
        seen.found = true;
        seen.text = box->text();
        seen.cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
        for (const auto &r : b.cable.requests())
            if (r.code >= 0x40 && r.code <= 0x43)
                seen.toEtm << r.code;
        seen.info = b.infoLines();
        box->button(write ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
    poll.start();
    b.open({b.cable.linkPath()});
    QTRY_VERIFY_WITH_TIMEOUT(seen.found, waitMs);
    QCOMPARE(seen.toEtm, QList<quint8>());
    QCOMPARE(seen.info, QStringList());
    QVERIFY(seen.cancelIsDefault);
    QVERIFY2(seen.text.contains("an earlier write did not finish"), qPrintable(seen.text));
    QVERIFY2(seen.text.contains("Valvora cannot know which image was being written"),
             qPrintable(seen.text));
    QVERIFY2(seen.text.contains("could not be checked against the ETM's hardware"),
             qPrintable(seen.text));
    QVERIFY2(seen.text.contains("image file 3 of 3; write it only if it is the right image for "
                                "this ETM:\n" +
                                otherImage.join('\n')),
             qPrintable(seen.text));

    if (write) {
        // As a confirmed write: started once, on the write scale, to the end.
        QCOMPARE(b.progressBar()->maximum(), 224);
        QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
        QCOMPARE(b.data(0x43).count("01"), 1);
        QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
        QVERIFY(b.cable.command("state").contains("sw2=30786104"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
        QCOMPARE(b.data(0x40), QStringList{"00"});
        QCOMPARE(b.infoLines(), QStringList{"The ETM holds an incomplete image and must be "
                                            "written before it can run."});
        QVERIFY(b.letCycleRun(3));
        QCOMPARE(b.data(0x43).count("01"), 0);
        QVERIFY(!b.infoLines().contains("Flash write successful !"));
    }
}

void tst_ImageE2e::bootModeWithoutImageInfo_data()
{
    QTest::addColumn<bool>("emptyCard");
    QTest::addColumn<QString>("line");
    QTest::newRow("image unreadable")
        << false
        << "The ETM is in programming mode with an incomplete image, and the information of the "
           "image file to write could not be read: nothing was written. Check the SD card and "
           "the cable, then choose the image and press WRITE Flash.";
    QTest::newRow("card holds none")
        << true
        << "The ETM is in programming mode with an incomplete image, and the SD card holds no "
           "image file: nothing was written. Put the image on the card, then choose it and "
           "press WRITE Flash.";
}

// The ETM waits in its boot loader, but the image OK would write cannot be
// named: no box, the user is told, and programming mode is left.
void tst_ImageE2e::bootModeWithoutImageInfo()
{
    QFETCH(bool, emptyCard);
    QFETCH(QString, line);
    Bench b({"--write-time", "600"});
    QVERIFY(b.writeStartedThenWindowGone());
    const QString third = b.cardFile(3);
    if (emptyCard) {
        for (int n = 1; n <= 3; ++n)
            QVERIFY(QFile::remove(b.cardFile(n)));
    } else {
        QFile file(third);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write("not an image") > 0);
    }
    QVERIFY(b.cable.clearLog());

    bool boxSeen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxSeen = true;
            box->button(QMessageBox::Cancel)->click();
        }
    });
    poll.start();
    b.open({b.cable.linkPath()});
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains(line), 2 * waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.text("etm_lineEdit"), "ETM connected", waitMs);
    QVERIFY(!boxSeen);
    QCOMPARE(b.data(0x40), QStringList{"00"});
    QCOMPARE(b.infoLines().count(line), 1);
    QVERIFY(b.letCycleRun(3));
    QCOMPARE(b.data(0x43).count("01"), 0);
}

void tst_ImageE2e::imageForOtherHardware_data()
{
    QTest::addColumn<int>("down"); // presses of the down arrow from the newest file
    QTest::addColumn<int>("foreign");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("other hardware, Cancel") << 0 << int(QMessageBox::Cancel) << true << false;
    QTest::newRow("other hardware, OK") << 0 << int(QMessageBox::Ok) << true << true;
    QTest::newRow("this ETM's hardware") << 1 << int(QMessageBox::Cancel) << false << true;
}

// The newest sample image was read from hardware 30786010 AA, the bench ETM is
// 30785420 AC: between the warning and programming mode the user is asked,
// and only OK goes on. An image of the ETM's own hardware asks nothing.
void tst_ImageE2e::imageForOtherHardware()
{
    QFETCH(int, down);
    QFETCH(int, foreign);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    Bench b({"--write-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QVERIFY(b.chooseFile(down, down ? currentImage : otherImage));
    QVERIFY(b.cable.clearLog());

    QVERIFY(b.pressWrite(QMessageBox::Ok, QMessageBox::StandardButton(foreign)));
    QCOMPARE(b.mismatch.shown, asked);
    if (asked) {
        QVERIFY(b.mismatch.cancelIsDefault);
        QVERIFY2(b.mismatch.text.contains("hardware part number 30786010 AA, but this ETM is "
                                          "hardware part number 30785420 AC"),
                 qPrintable(b.mismatch.text));
        QCOMPARE(b.infoLines().value(0),
                 QString(written ? "Writing an image made for other hardware, as confirmed: "
                                 : "Nothing written: ") +
                     "the image is for hardware 30786010 AA, the ETM is 30785420 AC.");
    } else {
        QCOMPARE(b.infoLines(), QStringList());
    }
    if (written) {
        QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
        QCOMPARE(b.data(0x40).value(0), "01");
    } else {
        QVERIFY(b.letCycleRun(3));
        QCOMPARE(b.data(0x40), QStringList());
        QCOMPARE(b.progressBar()->value(), 0);
        QVERIFY(b.cable.command("state").contains("mode=normal"));
    }
}

void tst_ImageE2e::writeProvedAfterwards_data()
{
    QTest::addColumn<QString>("outcome"); // the virtual cable's "write" command
    QTest::addColumn<QString>("line");    // the information box's last line
    QTest::addColumn<bool>("boxShown");
    QTest::newRow("verified") << "take"
                              << "Write verified: the ETM reports the image's software "
                                 "(SW1 30785864 AA, SW2 30785866 AA)."
                              << false;
    QTest::newRow("the write did not take")
        << "keep"
        << "The ETM does not report the image's software after the write." << true;
    QTest::newRow("ETM gone after the write")
        << "vanish"
        << "The write could not be verified: the ETM did not answer in normal mode within 20 s "
           "of the write's end."
        << false;
}

// After a write that reports its end, the ETM's own identification proves it
// or not: the oldest sample image differs from the bench ETM's software.
void tst_ImageE2e::writeProvedAfterwards()
{
    QFETCH(QString, outcome);
    QFETCH(QString, line);
    QFETCH(bool, boxShown);
    Bench b({"--write-time", "2"});
    QCOMPARE(b.cable.command("write " + outcome), "ok");
    QVERIFY(b.openProgrammingTab());
    QVERIFY(b.chooseFile(2, olderImage));

    QString boxText;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->objectName() == "writeMismatch_messageBox") {
            boxText = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start();
    QVERIFY(b.pressWrite(QMessageBox::Ok));
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
    QTRY_COMPARE_WITH_TIMEOUT(b.infoLines().last(), line, 2 * waitMs);
    QCOMPARE(b.infoLines().count(line), 1);
    if (boxShown) {
        QTRY_VERIFY_WITH_TIMEOUT(!boxText.isEmpty(), waitMs);
        QVERIFY2(boxText.contains("The ETM reports:\nHardware: 30785420 AC\n"
                                  "Diagnostic software: 30785421 AA\n"
                                  "Software 1: 30785865 AA    00006000\n"
                                  "Software 2: 30785867 AA    00008000\n\n"
                                  "The image holds:\nHardware: 30785420 AC\n"
                                  "Diagnostic software: 30785421 AA\n"
                                  "Software 1: 30785864 AA    00006000\n"
                                  "Software 2: 30785866 AA    00008000\n\n"
                                  "Write the image again."),
                 qPrintable(boxText));
    } else {
        QVERIFY(b.letCycleRun(3));
        QVERIFY(boxText.isEmpty());
    }
}

void tst_ImageE2e::backupOfferedByCard_data()
{
    QTest::addColumn<bool>("readBefore");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("no image of this ETM on the card") << false << true;
    QTest::newRow("the ETM read onto the card before") << true << false;
}

// The backup box is ticked only while no image file seen on the card holds
// the ETM's identification; left unticked, OK is the write alone, as ever:
// programming mode at once, no read.
void tst_ImageE2e::backupOfferedByCard()
{
    QFETCH(bool, readBefore);
    QFETCH(bool, ticked);
    Bench b({"--read-time", "2", "--write-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QTRY_COMPARE_WITH_TIMEOUT(b.fileInfoLines(), otherImage, waitMs);
    if (readBefore) {
        b.readButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("ETM Flash read successful"), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(b.fileInfoLines().value(3).contains("30785867 AA") &&
                                     b.writeButton()->isEnabled(),
                                 waitMs);
    }
    QVERIFY(b.cable.clearLog());
    // Ticked, the warning is cancelled: backupThenWrite follows the backup.
    QVERIFY(b.pressWrite(ticked ? QMessageBox::Cancel : QMessageBox::Ok, QMessageBox::Cancel,
                         std::nullopt));
    QCOMPARE(b.backupOffered, std::optional<bool>(ticked));
    if (ticked) {
        QVERIFY(b.letCycleRun(3));
        QCOMPARE(b.requests(0x33, 17).size(), 0);
        QCOMPARE(b.data(0x40), QStringList());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), waitMs);
    QCOMPARE(b.requests(0x33, 17).size(), 0);
    QCOMPARE(b.data(0x40).value(0), "01");
    QCOMPARE(b.infoLines().filter("Backup").size(), 0);
}

// Backup first: the ETM is read into a new file, that file's records are
// checked against the ETM's, the chosen file is asked for again so that the
// cable writes it and not the backup, and only then programming mode.
void tst_ImageE2e::backupThenWrite()
{
    Bench b({"--read-time", "2", "--write-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QVERIFY(b.chooseFile(2, olderImage));
    QVERIFY(b.cable.clearLog());
    QVERIFY(b.pressWrite(QMessageBox::Ok, QMessageBox::Ok, true));
    QCOMPARE(b.backupOffered, std::optional<bool>(true));
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains("Flash write successful !"), 2 * waitMs);

    QCOMPARE(b.cardFiles(), 4);
    QVERIFY2(b.infoLines().contains("Backup made: image file 4 of 4 holds the ETM's image "
                                    "(hardware 30785420 AC, SW1 30785865 AA, SW2 30785867 AA)."),
             qPrintable(b.infoLines().join('\n')));
    const QList<VirtualCable::Request> sent = b.cable.requests();
    const auto find = [&](int from, quint8 code, int size) {
        for (int i = qMax(from, 0); i < sent.size(); ++i)
            if (sent[i].code == code && (size < 0 || sent[i].data.size() == size))
                return i;
        return -1;
    };
    const int read = find(0, 0x33, 17);
    const int count = find(read, 0x30, 0);
    const int info = find(count, 0x31, 3);
    const int program = find(0, 0x40, 1);
    QVERIFY(read >= 0);
    QVERIFY2(read < count && count < info && info < program,
             qPrintable(QString("%1 %2 %3 %4").arg(read).arg(count).arg(info).arg(program)));
    QCOMPARE(sent[read].data.left(1).toHex(), QByteArray("01"));
    QCOMPARE(sent[program].data.toHex(), QByteArray("01"));
    // The backup file's records first; the file asked for last before
    // programming mode is the chosen one, which the cable then writes.
    QCOMPARE(sent[info].data.toHex(), QByteArray("030004"));
    int lastInfo = program;
    while (sent[lastInfo].code != 0x31)
        --lastInfo;
    QCOMPARE(sent[lastInfo].data.toHex(), QByteArray("000004"));
    // The image chosen was written, not the backup.
    QTRY_VERIFY_WITH_TIMEOUT(b.cable.command("state").contains("sw2=30785866"), waitMs);
}

void tst_ImageE2e::backupReadFails_data()
{
    QTest::addColumn<QString>("command"); // to the virtual cable, half way through the read
    QTest::addColumn<QString>("line");
    QTest::newRow("the cable stops the read")
        << "read halt"
        << "Flash read failed: the cable stopped it before the end. Read again.";
    QTest::newRow("the ETM unplugged")
        << "etm unplug"
        << "Flash read failed: the ETM was disconnected. Read again once it is connected.";
}

// A backup read that fails ends the job in words: programming mode is never
// entered, nothing is written.
void tst_ImageE2e::backupReadFails()
{
    QFETCH(QString, command);
    QFETCH(QString, line);
    Bench b({"--read-time", "20", "--write-time", "2"});
    QVERIFY(b.openProgrammingTab());
    QVERIFY(b.chooseFile(2, olderImage));
    QVERIFY(b.cable.clearLog());
    QVERIFY(b.pressWrite(QMessageBox::Ok, QMessageBox::Ok, true));
    QTRY_VERIFY_WITH_TIMEOUT(b.progressBar()->value() > 0, waitMs);
    QCOMPARE(b.cable.command(command), "ok");
    const QString nothing = "Nothing written: without a backup of the ETM, image file 1 was not "
                            "written.";
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains(nothing), waitMs);
    QVERIFY(b.infoLines().contains(line));
    QVERIFY(b.letCycleRun(4));
    QCOMPARE(b.data(0x40), QStringList());
    QCOMPARE(b.requests(0x43, 1).size(), 0);
    QCOMPARE(b.cardFiles(), 3);
    QVERIFY(b.cable.command("state").contains("mode=normal"));
    QCOMPARE(b.infoLines().count(nothing), 1);
}

void tst_ImageE2e::compareTwoImages_data()
{
    QTest::addColumn<int>("keep");  // presses of the down arrow to the kept file
    QTest::addColumn<int>("other"); // further presses to the file compared with it
    QTest::addColumn<QList<bool>>("marked");
    QTest::addColumn<QString>("line");
    QTest::newRow("same hardware, other software")
        << 1 << 1 << QList<bool>{false, true, true, true, true}
        << "Image file 2 compared with image file 1: they differ in diagnostic software, "
           "software 1, software 2, reading date.";
    QTest::newRow("other hardware") << 0 << 1 << QList<bool>{true, true, true, true, true}
                                    << "Image file 3 compared with image file 2: they differ in "
                                       "hardware, diagnostic software, software 1, software 2, "
                                       "reading date.";
}

// The compare button keeps the shown file; the arrows choose the second, and
// the view shows both side by side with the differing fields marked.
void tst_ImageE2e::compareTwoImages()
{
    QFETCH(int, keep);
    QFETCH(int, other);
    QFETCH(QList<bool>, marked);
    QFETCH(QString, line);
    Bench b;
    QVERIFY(b.openProgrammingTab());
    const QList<QStringList> images{olderImage, currentImage, otherImage};
    QVERIFY(b.chooseFile(keep, images.at(2 - keep)));
    b.widget<QPushButton>("compare_pushButton")->click();
    auto *view = b.window->findChild<QDialog *>("imageCompare_dialog");
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible(), waitMs);
    for (int i = 0; i < other; ++i)
        b.downButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(b.infoLines().contains(line), waitMs);

    auto *table = view->findChild<QTableWidget *>("imageCompare_tableWidget");
    QVERIFY(table);
    QCOMPARE(table->rowCount(), marked.size());
    const QStringList left = images.at(2 - keep);
    const QStringList right = images.at(2 - keep - other);
    for (int row = 0; row < marked.size(); ++row) {
        QCOMPARE(table->item(row, 3)->text(), marked.at(row) ? "differs" : "");
        QCOMPARE(table->item(row, 2)->background().style() != Qt::NoBrush, marked.at(row));
    }
    // Each value as the file browser shows it, without its label.
    const QList<int> shownLines{0, 1, 2, 3, 5};
    for (int row = 0; row < marked.size(); ++row) {
        const QString l = table->item(row, 1)->text(), r = table->item(row, 2)->text();
        QVERIFY2(left.at(shownLines.at(row)).simplified().endsWith(l.simplified()), qPrintable(l));
        QVERIFY2(right.at(shownLines.at(row)).simplified().endsWith(r.simplified()), qPrintable(r));
    }
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Image file %1").arg(3 - keep));
    QCOMPARE(table->horizontalHeaderItem(2)->text(),
             QString("Image file %1").arg(3 - keep - other));
    // Nothing went to the ETM for it.
    QCOMPARE(b.data(0x40), QStringList());
}

QTEST_MAIN(tst_ImageE2e)
#include "tst_image_e2e.moc"
