/*
 * Tests the main window offscreen, without a cable: restoring a saved placement, the startup look,
 * the slots joined by name, the buttons' effects and two helper methods. Each test builds its own
 * MainWindow, and init resets VALVORA_PORTS before every test and data row. MainWindowProbe gives
 * tests direct access to the generated ui and to EnableDiagTabs and reset_icons. This lets them
 * set up states that otherwise only cable replies would bring.
 */
#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "aboutdialog.h"
#include "appfont.h"
#include "windowplacement.h"

#include <QDataStream>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

using namespace valvora;

// Static forwarders only. Tests use them to reach the window's ui and helpers, or to enable the
// tab view, which clicks would otherwise not reach while it is disabled.
struct MainWindowProbe {
    static Ui::MainWindow *ui(MainWindow &w) { return w.ui; }
    static void enableDiagTabs(MainWindow &w, bool on) { w.EnableDiagTabs(on); }
    static void resetIcons(MainWindow &w) { w.reset_icons(); }
    // What the first cable status reply does; the tab view starts disabled.
    static void enableTabs(MainWindow &w) { w.ui->diag_tabWidget->setEnabled(true); }
};

class TestMainWindow : public QObject
{
    Q_OBJECT

  private slots:
    // Runs before every test function and data row. Setting VALVORA_PORTS to empty gives each new
    // MainWindow the same port setting.
    void init() { qputenv("VALVORA_PORTS", ""); }

    void placementFromTheSettings_data()
    {
        QTest::addColumn<QPoint>("at"); // where the saved geometry puts the window
        QTest::addColumn<bool>("kept"); // false: moved onto the screen
        QTest::newRow("on the screen") << QPoint(10, 20) << true;
        // The window's right edge, INT_MAX - 1000 plus its 800-pixel width, still fits in an int,
        // yet no screen reaches that far.
        QTest::newRow("near the integer maximum")
            << QPoint(INT_MAX - 1000, INT_MAX - 1000) << false;
        QTest::newRow("far above and to the left") << QPoint(-100000, -100000) << false;
        // Expects the primary screen of the test run to be narrower than 5000 pixels; otherwise
        // this row would stay in place.
        QTest::newRow("beside the screen") << QPoint(5000, 0) << false;
    }

    // A saved place that no screen shows (a damaged or edited settings file,
    // a screen gone) brings the window onto the screen instead.
    void placementFromTheSettings()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, kept);
        MainWindow w;
        // The layout of QWidget::saveGeometry, version 3.0.
        const QRect place(at, w.size());
        QByteArray saved;
        QDataStream out(&saved, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        // The same rect fills the frame, normal and restored fields, so only its top-left decides
        // where the window ends up.
        out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << place << place << qint32(0)
            << quint8(0) << quint8(0) << qint32(place.width()) << place;
        restoreWindowPlacement(w, saved);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Every row must end up at least partly on the available area; on failure the message
        // gives the window's final top-left.
        QVERIFY2(screen.intersects(w.geometry()),
                 qPrintable(QString("%1,%2").arg(w.geometry().x()).arg(w.geometry().y())));
        // Only the on-screen row must keep its exact place; the others may be moved anywhere
        // visible.
        if (kept)
            QCOMPARE(w.geometry().topLeft(), at);
    }

    void startsDisabledOnInfoWithEmptyStatus()
    {
        MainWindow w;
        auto *tabs = w.findChild<QTabWidget *>("diag_tabWidget");
        QVERIFY(tabs);
        QVERIFY(!tabs->isEnabled());
        QCOMPARE(tabs->currentIndex(), 0);
        // Discovery shows its first text only at the detection timer's first tick.
        QCOMPARE(w.statusBar()->currentMessage(), QString());
        // Equal minimum and maximum sizes make the window fixed at 800 by 600.
        QCOMPARE(w.minimumSize(), QSize(800, 600));
        QCOMPARE(w.maximumSize(), QSize(800, 600));
        auto *name = w.findChild<QLabel *>("progName_label");
        QCOMPARE(name->font().family(), appFontFamily());
        QCOMPARE(name->font().pixelSize(), 40);
    }

    // connectSlotsByName joins on_<objectName>_<signal> silently or not at
    // all: a renamed widget or a changed signature would lose its handler.
    void slotsJoinedByName_data()
    {
        QTest::addColumn<QByteArray>("slot");
        for (const char *s :
             {"on_pushButton_clicked()", "on_update_Button_clicked()",
              "on_exit_pushButton_clicked()", "on_verticalSlider_valueChanged(int)",
              "on_pwm_off_pushButton_clicked()", "on_fileup_toolButton_clicked()",
              "on_filedown_toolButton_clicked()", "on_diag_tabWidget_tabBarClicked(int)",
              "on_ReadFlash_pushButton_clicked()", "on_WriteFlash_pushButton_clicked()"})
            QTest::newRow(s) << QByteArray(s);
    }
    void slotsJoinedByName()
    {
        QFETCH(QByteArray, slot);
        MainWindow w;
        QVERIFY2(w.metaObject()->indexOfSlot(slot) >= 0, "slot missing");
        // Example: "on_verticalSlider_valueChanged(int)" gives "verticalSlider_valueChanged(int)".
        // The last '_' before '(' sits at index 14, so the name is "verticalSlider" and the signal
        // is "valueChanged(int)". Searching back from '(' keeps names with underscores, such as
        // diag_tabWidget, whole.
        const QByteArray rest = slot.mid(3); // objectName_signal(args)
        const int sep = rest.lastIndexOf('_', rest.indexOf('('));
        const QString objectName = QString::fromLatin1(rest.left(sep));
        const QByteArray signal = rest.mid(sep + 1);
        QObject *widget = w.findChild<QObject *>(objectName);
        QVERIFY2(widget, qPrintable("no widget named " + objectName));
        QVERIFY2(widget->metaObject()->indexOfSignal(signal) >= 0,
                 qPrintable(objectName + " has no signal " + signal));
    }

    void exitButtonClosesWindow()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.findChild<QPushButton *>("exit_pushButton"), Qt::LeftButton);
        QTRY_VERIFY(!w.isVisible());
    }

    void aboutButtonShowsModalAboutBox()
    {
        MainWindow w;
        w.show();
        QString title;
        bool modal = false;
        // The zero timer fires inside the modal loop that the click starts. mouseClick returns
        // only once the box is closed, so title and modal are read afterwards.
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            title = box->windowTitle();
            // The cast also checks that the modal widget is an AboutDialog, not some other box.
            modal = box->isModal() && qobject_cast<AboutDialog *>(box);
            box->close();
        });
        QTest::mouseClick(w.findChild<QPushButton *>("pushButton"), Qt::LeftButton);
        QCOMPARE(title, QString("About"));
        QVERIFY(modal);
    }

    void readButtonReportsStart()
    {
        MainWindow w;
        // Without this the click would land on a disabled button and nothing would be logged.
        MainWindowProbe::enableTabs(w);
        auto *read = w.findChild<QPushButton *>("ReadFlash_pushButton");
        QTest::mouseClick(read, Qt::LeftButton);
        const QString log = w.findChild<QPlainTextEdit *>("info_plainTextEdit")->toPlainText();
        // No cable has reported an ETM here, and the user is told so.
        QCOMPARE(log, QString("Flash read started.\nThe ETM does not answer: if nothing "
                              "follows, the job is ended after 20 s."));
    }

    void offButtonMovesSliderToMinimum()
    {
        MainWindow w;
        MainWindowProbe::enableTabs(w);
        auto *slider = w.findChild<QSlider *>("verticalSlider");
        // 400 is a value away from the bottom, so the comparison shows that the button moved it.
        slider->setValue(400);
        QTest::mouseClick(w.findChild<QPushButton *>("pwm_off_pushButton"), Qt::LeftButton);
        QCOMPARE(slider->value(), 50);
    }

    void enableDiagTabsKeepsProgrammingEnabled_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void enableDiagTabsKeepsProgrammingEnabled()
    {
        QFETCH(bool, on);
        MainWindow w;
        MainWindowProbe::enableDiagTabs(w, on);
        auto *tabs = MainWindowProbe::ui(w)->diag_tabWidget;
        // The first three tabs follow the flag; tab 3 must stay enabled in both rows.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(tabs->isTabEnabled(i), on);
        QVERIFY(tabs->isTabEnabled(3));
    }

    void resetIconsRestoresIdleLook()
    {
        MainWindow w;
        Ui::MainWindow *ui = MainWindowProbe::ui(w);
        // Put the cable and battery into a non-idle look first, so reset_icons has something to
        // undo.
        ui->cable_widget->setStyleSheet("image: url(:/images/images/data-cable-ok.bmp)");
        ui->battery_lineEdit->setText("Battery voltage: 12.34 Volts");
        MainWindowProbe::resetIcons(w);
        QCOMPARE(ui->cable_widget->styleSheet(),
                 QString("image: url(:/images/images/data-cable-empty.bmp)"));
        QCOMPARE(ui->battery_widget->styleSheet(),
                 QString("image: url(:/images/images/battery-grey.bmp)"));
        QCOMPARE(ui->etm_widget->styleSheet(), QString("image: url(:/images/images/throttle.bmp)"));
        QVERIFY(ui->battery_lineEdit->text().isEmpty());
        QVERIFY(ui->cable_lineEdit->text().isEmpty());
        QVERIFY(ui->etm_lineEdit->text().isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
