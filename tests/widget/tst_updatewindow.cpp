// The main window's side of the firmware update, offscreen and without a
// cable: replies go through the window's own frame reader and dispatch. The
// transfer over the wire is checked end-to-end against the virtual cable.

#include "mainwindowprobe.h"
#include "ui_mainwindow.h"
#include "updatedialog.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace valvora;

class TestUpdateWindow : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void updateModeReplyHandsTheLinkToTheTransfer();
    void updateButtonRefused_data();
    void updateButtonRefused();
    void updateButtonShowsTheDialogReset();

  private:
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MainWindowProbe> probe;
};

void TestUpdateWindow::initTestCase()
{
    // No port at all: the window's discovery finds nothing to open.
    qputenv("VALVORA_PORTS", "/nonexistent/valvora-no-cable");
}

void TestUpdateWindow::init()
{
    window = std::make_unique<MainWindow>();
    probe = std::make_unique<MainWindowProbe>(MainWindowProbe{*window});
}

void TestUpdateWindow::cleanup()
{
    probe.reset();
    window.reset();
}

void TestUpdateWindow::answers_data()
{
    QTest::addColumn<quint8>("code");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("factor1");
    QTest::addColumn<int>("factor2");
    QTest::addColumn<int>("headerStatus");
    QTest::addColumn<int>("blockStatus");
    // Before each reply: factors 7 and 7, both statuses 255.
    QTest::newRow("factors, little-endian")
        << quint8(0x0C) << QByteArray::fromHex("00010002") << 256 << 512 << 255 << 255;
    QTest::newRow("factors, high bytes")
        << quint8(0x0C) << QByteArray::fromHex("ffff3412") << 0xFFFF << 0x1234 << 255 << 255;
    QTest::newRow("factors, short reply ignored")
        << quint8(0x0C) << QByteArray::fromHex("000100") << 7 << 7 << 255 << 255;
    QTest::newRow("header accepted 0x01")
        << quint8(0x0E) << QByteArray::fromHex("01") << 7 << 7 << 1 << 255;
    QTest::newRow("header 0xFF reads -1")
        << quint8(0x0E) << QByteArray::fromHex("ff") << 7 << 7 << -1 << 255;
    QTest::newRow("header rejected 0x00")
        << quint8(0x0E) << QByteArray::fromHex("00") << 7 << 7 << 0 << 255;
    QTest::newRow("header, empty reply ignored")
        << quint8(0x0E) << QByteArray() << 7 << 7 << 255 << 255;
    QTest::newRow("block 0x10") << quint8(0x0F) << QByteArray::fromHex("10") << 7 << 7 << 255
                                << 0x10;
    QTest::newRow("block 0x80 reads -128")
        << quint8(0x0F) << QByteArray::fromHex("80") << 7 << 7 << 255 << -128;
    QTest::newRow("block, empty reply ignored")
        << quint8(0x0F) << QByteArray() << 7 << 7 << 255 << 255;
}

void TestUpdateWindow::answers()
{
    QFETCH(quint8, code);
    QFETCH(QByteArray, data);
    QFETCH(int, factor1);
    QFETCH(int, factor2);
    QFETCH(int, headerStatus);
    QFETCH(int, blockStatus);
    probe->factor1() = 7;
    probe->factor2() = 7;
    probe->headerStatus() = 255;
    probe->blockStatus() = 255;
    // A longer frame first, so a short reply would find its bytes in the buffer.
    probe->reply(0x7E, QByteArray(8, '\x55'));
    probe->reply(code, data);
    QCOMPARE(int(probe->factor1()), factor1);
    QCOMPARE(int(probe->factor2()), factor2);
    QCOMPARE(int(probe->headerStatus()), headerStatus);
    QCOMPARE(int(probe->blockStatus()), blockStatus);
}

void TestUpdateWindow::updateModeReplyHandsTheLinkToTheTransfer()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(QByteArray(300, 'x'));
    file.close();
    probe->dialog()->openFile(file.fileName());
    QVERIFY(probe->dialog()->file().isOpen());

    probe->commTimer()->start(50);
    probe->reply(0x0B, {});
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("UPDATE MODE !"));
    QVERIFY(!probe->commTimer()->isActive());
    QVERIFY(probe->updateTimer()->isActive());
    QCOMPARE(probe->updateTimer()->interval(), 100);
    QCOMPARE(probe->transferState(), 0);

    // The transfer clears the factors at its first step and waits for both.
    probe->factor1() = 9;
    probe->updateFlow();
    QCOMPARE(probe->transferState(), 1);
    QCOMPARE(int(probe->factor1()), 0);
    probe->reply(0x0C, QByteArray::fromHex("00010002"));
    probe->updateFlow();
    QCOMPARE(probe->transferState(), 10);

    // A second update-mode reply starts over.
    probe->reply(0x0B, {});
    QCOMPARE(probe->transferState(), 0);
}

void TestUpdateWindow::updateButtonRefused_data()
{
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("cableStatus");
    QTest::addColumn<int>("barMaximum");
    QTest::addColumn<int>("barValue");
    QTest::addColumn<QString>("says"); // a word of the refusal
    QTest::newRow("no cable") << 0 << 0x05 << 100 << 0 << "No interface cable";
    QTest::newRow("flash being read") << 1 << 0x85 << 256 << 40 << "read or write";
    QTest::newRow("ETM in boot mode") << 1 << 0x07 << 224 << 0 << "read or write";
    QTest::newRow("write under way, boot bit not yet seen")
        << 1 << 0x05 << 224 << 100 << "read or write";
}

// Update that cannot go ahead says why at once, in a box of its own, and
// neither shows the dialog nor asks the cable for update mode.
void TestUpdateWindow::updateButtonRefused()
{
    QFETCH(int, connected);
    QFETCH(int, cableStatus);
    QFETCH(int, barMaximum);
    QFETCH(int, barValue);
    QFETCH(QString, says);
    probe->connected() = connected;
    probe->cableStatus() = qint16(cableStatus);
    probe->setBarMaximum(barMaximum);
    probe->setBarValue(barValue);

    window->findChild<QPushButton *>("update_Button")->click();
    auto *box = window->findChild<QMessageBox *>("updateRefusedBox");
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible());
    QVERIFY2(box->text().contains(says), qPrintable(box->text()));
    QVERIFY(!probe->dialog()->isVisible());
    // Pressed again while the box is open: still one box, not a pile.
    window->findChild<QPushButton *>("update_Button")->click();
    QCOMPARE(window->findChildren<QMessageBox *>("updateRefusedBox").size(), 1);
    box->accept();
}

// With the cable connected and no flash job, the Update button shows the
// dialog, reset; a write that has ended (bar back at 0) does not hold it.
void TestUpdateWindow::updateButtonShowsTheDialogReset()
{
    auto *button = window->findChild<QPushButton *>("update_Button");
    QWidget *shown = nullptr;
    probe->connected() = 1;
    probe->cableStatus() = 0x05;
    probe->setBarMaximum(224);
    probe->setBarValue(0);
    probe->dialog()->ShowMessage("Update error ! (0x03)");
    probe->dialog()->EnableUpdateButton(true);
    QString messageWhenShown;
    bool updateEnabledWhenShown = true;
    QTimer::singleShot(0, this, [&] {
        shown = QApplication::activeModalWidget();
        messageWhenShown = probe->dialog()->findChild<QLabel *>("message_label")->text();
        updateEnabledWhenShown =
            probe->dialog()->findChild<QPushButton *>("update_pushButton")->isEnabled();
        QMetaObject::invokeMethod(probe->dialog(), "reject");
    });
    button->click(); // returns when the dialog is left
    QCOMPARE(shown, probe->dialog());
    QCOMPARE(messageWhenShown, QString());
    QVERIFY(!updateEnabledWhenShown);
    QVERIFY(!window->findChild<QMessageBox *>("updateRefusedBox"));
}

QTEST_MAIN(TestUpdateWindow)
#include "tst_updatewindow.moc"
