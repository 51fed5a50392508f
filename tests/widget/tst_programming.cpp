// The Programming tab of the real window, offscreen and without a cable:
// replies are fed through the window's own frame reader and dispatch, and the
// test looks at what the user sees. What goes out on the wire is checked
// end-to-end against the virtual cable.

#include "mainwindowprobe.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace valvora;

namespace
{

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

QByteArray le16(int value)
{
    return bytes({value & 0xFF, (value >> 8) & 0xFF});
}

QByteArray fileRecord(int number)
{
    switch (number) {
    case 1:
        return bytes(
            {1, 0x30, 0x78, 0x58, 0x67, ' ', 'A', 'A', 0x12, 0x34, 0x56, 0x78, 'X', 'Y', 0, 0, 0});
    case 2:
        return bytes(
            {2, 0x30, 0x78, 0x58, 0x67, ' ', 'A', 'A', 0x00, 0x00, 0x60, 0x00, 0, 0, 0, 0, 0});
    case 3:
        return bytes(
            {3, 0x30, 0x78, 0x58, 0x66, ' ', 'A', 'A', 0x00, 0x00, 0x80, 0x00, 0, 0, 0, 0, 0});
    default:
        return bytes({number}) + QByteArray("05.03.2016 14:07");
    }
}

const QStringList sixLines{"Hardware part #:        30785867 AA",
                           "Diag.software part #:  12345678XY",
                           "Software1 part #:       30785867 AA   00006000",
                           "Software2 part #:       30785866 AA   00008000",
                           " ",
                           "Reading Date:             05.03.2016 14:07"};

} // namespace

class tst_Programming : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fileInfoRecords_data();
    void fileInfoRecords();
    void countReplyAndArrows();
    void readProgress();
    void writeProgress();
    void writeAfterStaleBar();
    void writeRefusedBeforeRecordsShown();
    void chipAndBootLines();
    void readButtonMessages();
    void warningBox_data();
    void warningBox();

  private:
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MainWindowProbe> probe;
};

void tst_Programming::initTestCase()
{
    // No port at all: the window's discovery finds nothing to open.
    qputenv("VALVORA_PORTS", "/nonexistent/valvora-no-cable");
}

void tst_Programming::init()
{
    window = std::make_unique<MainWindow>();
    probe = std::make_unique<MainWindowProbe>(MainWindowProbe{*window});
}

void tst_Programming::cleanup()
{
    probe.reset();
    window.reset();
}

void tst_Programming::fileInfoRecords_data()
{
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QStringList>("shown");

    const QByteArray r1 = fileRecord(1), r2 = fileRecord(2), r3 = fileRecord(3), r4 = fileRecord(4);
    QTest::newRow("in order") << QList<QByteArray>{r1, r2, r3, r4} << sixLines;
    QTest::newRow("a second file replaces the first")
        << QList<QByteArray>{r1, r2, r3, r4, r1, r2} << QStringList(sixLines.mid(0, 3));
    QTest::newRow("out of order: only record 1 clears")
        << QList<QByteArray>{r2, r4, r1, r3} << QStringList{sixLines[0], sixLines[1], sixLines[3]};
    QTest::newRow("without record 1 the box only grows")
        << QList<QByteArray>{r1, r2, r3, r4, r4} << QStringList(sixLines + sixLines.mid(4));
    QTest::newRow("wrong lengths ignored")
        << QList<QByteArray>{r1, r2 + bytes({0}), r3.left(16), r4}
        << QStringList(sixLines.mid(0, 2) + sixLines.mid(4));
    QTest::newRow("unknown record numbers ignored")
        << QList<QByteArray>{r1, bytes({0}) + r1.mid(1), bytes({5}) + r2.mid(1)}
        << QStringList(sixLines.mid(0, 2));
    QTest::newRow("date ended by a zero byte")
        << QList<QByteArray>{r1, bytes({4}) + QByteArray("05.03.2016") + QByteArray(6, '\0')}
        << QStringList{sixLines[0], sixLines[1], " ", "Reading Date:             05.03.2016"};
}

void tst_Programming::fileInfoRecords()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QStringList, shown);
    probe->ui()->File_info_textEdit->setPlainText("left from before");
    for (const QByteArray &data : replies)
        probe->reply(0x31, data);
    QCOMPARE(probe->fileInfoLines(), shown);
}

void tst_Programming::countReplyAndArrows()
{
    // After a reset the count selects the newest file.
    probe->reply(0x30, le16(7));
    QCOMPARE(int(probe->fileCount()), 7);
    QCOMPARE(int(probe->fileIndex()), 7);

    // The arrows go through the real buttons; a status with a ready card
    // and no reading enables them.
    probe->reply(0x10, bytes({1, 0x05}) + le16(1260) + le16(0));
    QVERIFY(probe->ui()->fileup_toolButton->isEnabled());
    probe->ui()->fileup_toolButton->click();
    QCOMPARE(int(probe->fileIndex()), 7);
    for (int i = 0; i < 8; ++i)
        probe->ui()->filedown_toolButton->click();
    QCOMPARE(int(probe->fileIndex()), 1);
    probe->ui()->fileup_toolButton->click();
    probe->ui()->fileup_toolButton->click();
    QCOMPARE(int(probe->fileIndex()), 3);

    // A refreshing count keeps the choice, also when it shrinks below it.
    probe->reply(0x30, le16(9));
    QCOMPARE(int(probe->fileIndex()), 3);
    probe->reply(0x30, le16(2));
    QCOMPARE(int(probe->fileCount()), 2);
    QCOMPARE(int(probe->fileIndex()), 3);
    probe->ui()->fileup_toolButton->click();
    QCOMPARE(int(probe->fileIndex()), 3);
    probe->ui()->filedown_toolButton->click();
    QCOMPARE(int(probe->fileIndex()), 2);

    // Only a reset selection follows the count; a short reply is dropped.
    probe->fileIndex() = 0;
    probe->reply(0x30, bytes({5}));
    QCOMPARE(int(probe->fileIndex()), 0);
    probe->reply(0x30, le16(300) + bytes({0xAA}));
    QCOMPARE(int(probe->fileIndex()), 300);
}

void tst_Programming::readProgress()
{
    QProgressBar *bar = probe->ui()->progressBar;
    probe->setBarMaximum(256);
    probe->reply(0x33, le16(100));
    QCOMPARE(bar->value(), 100);
    probe->reply(0x33, le16(256));
    QCOMPARE(bar->value(), 256);
    // Other lengths carry no progress; values above the maximum are refused
    // by the bar itself.
    probe->reply(0x33, bytes({7}));
    probe->reply(0x33, le16(40) + bytes({0}));
    QCOMPARE(bar->value(), 256);
    probe->reply(0x33, le16(300));
    QCOMPARE(bar->value(), 256);
    // Low byte first.
    probe->reply(0x33, bytes({0x01, 0x00}));
    QCOMPARE(bar->value(), 1);
    probe->reply(0x33, bytes({0x00, 0x01}));
    QCOMPARE(bar->value(), 256);
    QCOMPARE(probe->infoLines(), QStringList());
}

void tst_Programming::writeProgress()
{
    QProgressBar *bar = probe->ui()->progressBar;
    // The end of a write this run did not start (one found in the cable at
    // start) is no success of ours.
    probe->reply(0x43, le16(224));
    QCOMPARE(int(probe->writeDone()), 0);
    QCOMPARE(probe->infoLines(), QStringList());

    probe->reply(0x10, bytes({1, 0x05}) + le16(1260) + le16(0));
    probe->acceptWarning();
    QCOMPARE(bar->maximum(), 224);

    probe->reply(0x43, le16(100));
    QCOMPARE(bar->value(), 100);
    probe->reply(0x43, le16(225));
    QCOMPARE(bar->value(), 100);
    probe->reply(0x43, QByteArray());
    probe->reply(0x43, bytes({223}));
    QCOMPARE(bar->value(), 100);
    QCOMPARE(int(probe->writeDone()), 0);

    probe->reply(0x43, le16(224));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(int(probe->writeDone()), 1);
    QCOMPARE(probe->infoLines(), QStringList{"Flash write successful !"});

    // Only progress at the end value ends a write, never a bar standing there.
    probe->setBarValue(224);
    probe->reply(0x43, bytes({9, 9, 9}));
    probe->reply(0x43, bytes({1}));
    QCOMPARE(bar->value(), 224);
    QCOMPARE(probe->infoLines(), QStringList{"Flash write successful !"});
}

// A read cancelled near its end leaves the bar there; the next write starts
// from 0, so its first reply without progress is no success.
void tst_Programming::writeAfterStaleBar()
{
    QProgressBar *bar = probe->ui()->progressBar;
    probe->reply(0x10, bytes({1, 0x05}) + le16(1260) + le16(0));
    probe->setBarMaximum(256);
    probe->setBarValue(224);
    probe->acceptWarning();
    QCOMPARE(bar->maximum(), 224);
    QCOMPARE(bar->value(), 0);
    probe->reply(0x43, bytes({1}));
    QCOMPARE(int(probe->writeDone()), 0);
    QCOMPARE(probe->infoLines(), QStringList());
}

// The cable writes the file last asked about: WRITE Flash does nothing but
// say why until that file's records are shown.
void tst_Programming::writeRefusedBeforeRecordsShown()
{
    probe->reply(0x10, bytes({1, 0x05}) + le16(1260) + le16(0));
    QPushButton *write = probe->ui()->WriteFlash_pushButton;
    QVERIFY(write->isEnabled());
    probe->fileCount() = 3;
    probe->fileIndex() = 1;
    probe->fileInfoWatch().asked(1);
    write->click(); // no box opens: a modal one would block here
    QCOMPARE(probe->warningBox(), nullptr);
    QCOMPARE(probe->infoLines(),
             QStringList{"The selected image file's information has not been read yet: "
                         "no write was started."});
    QVERIFY(write->isEnabled());
}

void tst_Programming::chipAndBootLines()
{
    probe->ui()->info_plainTextEdit->setPlainText("earlier line");

    probe->reply(0x41, bytes({0x01, 0x02, 0x0A, 0xB0, 0x00, 0xFF}));
    probe->reply(0x41, bytes({1, 2, 3, 4, 5}));
    probe->reply(0x41, bytes({1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(int(probe->chipIdReceived()), 0);

    probe->reply(0x42, bytes({0x00, 0x20, 0x00, 0xD4}));
    QCOMPARE(int(probe->chipIdReceived()), 1);
    probe->reply(0x42, bytes({0x00, 0xC2, 0x00, 0xD4, 0x77}));
    probe->reply(0x42, bytes({0x00, 0x01, 0x22, 0x57}));

    QCOMPARE(
        probe->infoLines(),
        (QStringList{"earlier line", "Bootloader ver.: 01020ab000ff", "Flash Chip ID.: 002000d4",
                     "Manufacturer ST", "Device ID: M29F200BB", "Flash Chip ID.: 00c200d4",
                     "Flash Chip ID.: 00012257", "Manufacturer AMD", "Device ID: Am29F200BB"}));
}

// Start or cancel is decided by the button's text alone; the bar's value is
// left for the progress replies.
void tst_Programming::readButtonMessages()
{
    QProgressBar *bar = probe->ui()->progressBar;
    QPushButton *read = probe->ui()->ReadFlash_pushButton;
    probe->reply(0x10, bytes({1, 0x05}) + le16(1260) + le16(0));
    QVERIFY(read->isEnabled());

    probe->setBarMaximum(224);
    probe->setBarValue(100);
    read->setText("CANCEL");
    read->click();
    QCOMPARE(bar->maximum(), 256);
    QCOMPARE(bar->value(), 100);
    read->setText("Cancel");
    read->click();
    read->setText("READ Flash");
    read->click();
    QCOMPARE(probe->infoLines(), (QStringList{"Flash reading canceled !", "Flash read started.",
                                              "Flash read started."}));
    QCOMPARE(bar->value(), 100);
}

void tst_Programming::warningBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Cancel") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("closed") << "close" << false;
}

void tst_Programming::warningBox()
{
    QFETCH(QString, answer);
    QFETCH(bool, accepted);
    probe->reply(0x10, bytes({1, 0x05}) + le16(1260) + le16(0));
    QPushButton *write = probe->ui()->WriteFlash_pushButton;
    QVERIFY(write->isEnabled());
    QProgressBar *bar = probe->ui()->progressBar;
    probe->setBarMaximum(256);
    probe->fileCount() = 3;
    probe->fileIndex() = 1;
    probe->fileInfoWatch().asked(1);
    probe->reply(0x31, fileRecord(1));

    // Read everything off the box first and answer it, so that a failed
    // check cannot leave the modal loop running.
    struct Seen {
        bool found = false;
        bool ownedByWindow = false;
        QWidget *parent = nullptr;
        bool modal = false;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int pixelSize = 0;
        QImage windowIcon;
        QMessageBox::StandardButtons buttons;
        bool cancelIsDefault = false, cancelIsEscape = false;
        QString backupBox;
    } seen;
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.found = true;
        seen.ownedByWindow = probe->warningBox() == box;
        seen.parent = box->parentWidget();
        seen.modal = box->isModal();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.pixelSize = box->font().pixelSize();
        seen.windowIcon = box->windowIcon().pixmap(32).toImage();
        seen.buttons = box->standardButtons();
        seen.cancelIsDefault = box->defaultButton() == box->button(QMessageBox::Cancel);
        seen.cancelIsEscape = box->escapeButton() == box->button(QMessageBox::Cancel);
        if (QCheckBox *backup = box->checkBox()) {
            seen.backupBox = backup->objectName();
            backup->setChecked(false); // the write alone
        }
        if (answer == "ok")
            box->button(QMessageBox::Ok)->click();
        else if (answer == "cancel")
            box->button(QMessageBox::Cancel)->click();
        else if (answer == "escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });
    write->click();

    QVERIFY(seen.found);
    QVERIFY(seen.ownedByWindow);
    QCOMPARE(seen.parent, nullptr);
    QVERIFY(seen.modal);
    QCOMPARE(seen.title, QString("   Warning !!!"));
    QCOMPARE(seen.text, QString("Please do not disconnect ETM during programming proccess.\n"
                                "ETM can be damaged permanentely if programming process is "
                                "interupted !\n\n"));
    QCOMPARE(seen.icon, QMessageBox::Warning);
    QCOMPARE(seen.pixelSize, 15);
    QCOMPARE(seen.windowIcon, QIcon(":/images/images/icon-firmware.png").pixmap(32).toImage());
    QVERIFY(!seen.windowIcon.isNull());
    QCOMPARE(seen.buttons, QMessageBox::Cancel | QMessageBox::Ok);
    QVERIFY(seen.cancelIsDefault);
    QVERIFY(seen.cancelIsEscape);
    QCOMPARE(seen.backupBox, QString("backupFirst_checkBox"));
    QCOMPARE(probe->warningBox(), nullptr);
    QCOMPARE(bar->maximum(), accepted ? 224 : 256);
}

QTEST_MAIN(tst_Programming)
#include "tst_programming.moc"
