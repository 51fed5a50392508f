// The three Designer forms as the rest of the program relies on them: slots
// are joined to widgets by objectName, the code reads and writes widgets by
// name, and the initial texts and ranges are what the user sees before the
// cable answers.

#include "aboutdialog.h"
#include "appfont.h"
#include "ui_mainwindow.h"
#include "ui_updatedialog.h"

#include <QFile>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace valvora;

namespace
{

// The window's style sheet cascades to every widget of the form; its exact
// text is part of the look.
const QString applicationStyleSheet = QStringLiteral(R"(
QLabel{
color: black;
font-size: 14px;
}
QPushButton{
font-size: 14px;
}

#diag_tabWidget{
font-size: 14px;
}

QPlainTextEdit{
font-size: 13px;
}
#control_pwm_Edit{
font-size: 20px;
}

#label_13{
color: black;
font-size: 20px;
}
#status_label{
font-size: 11px;
}
#label_14{
color: black;
font-size: 20px;
}
#label_15{
color: black;
font-size: 18px;
}
#file_count_label{
color: black;
font-size: 18px;
}

QLineEdit{
color: black;
font-size: 14px;
}

#progName_label{
font-size: 44px;
}



)");

// The background shared by the nine status fields listed in initialStyleSheets_data;
// status_pot1_lineEdit has its own, longer sheet with an alternate colour as well.
const QString green = QStringLiteral("background-color: rgb(134, 255, 120);");

// Stands in for the program's windows: the slots the form must reach by name.
class SlotRecorder : public QMainWindow
{
    Q_OBJECT
  public:
    // Names of the slots in the order they fired, which slotsAreJoinedByName compares with the
    // order in which it triggered the widgets.
    QStringList calls;

  private slots:
    // Each slot follows the on_<objectName>_<signal> form that setupUi's connectSlotsByName
    // matches, so a renamed widget or a changed signal leaves its slot silent and its name missing
    // from calls.
    void on_pushButton_clicked() { calls << "pushButton"; }
    void on_update_Button_clicked() { calls << "update_Button"; }
    void on_exit_pushButton_clicked() { calls << "exit_pushButton"; }
    // The int argument matches valueChanged(int) and is ignored; only the fact of the call is
    // recorded.
    void on_verticalSlider_valueChanged(int) { calls << "verticalSlider"; }
    void on_pwm_off_pushButton_clicked() { calls << "pwm_off_pushButton"; }
    void on_fileup_toolButton_clicked() { calls << "fileup_toolButton"; }
    void on_filedown_toolButton_clicked() { calls << "filedown_toolButton"; }
    // tabBarClicked comes from a click on the tab bar itself and not from setCurrentIndex, so the
    // test has to click the bar with the mouse.
    void on_diag_tabWidget_tabBarClicked(int) { calls << "diag_tabWidget"; }
    void on_ReadFlash_pushButton_clicked() { calls << "ReadFlash_pushButton"; }
    void on_WriteFlash_pushButton_clicked() { calls << "WriteFlash_pushButton"; }
};

// The same recording for Ui_UpdateDialog, whose setupUi takes a QDialog; its exit_pushButton slot
// can share a name with SlotRecorder's because each form is joined to its own object only.
class UpdateSlotRecorder : public QDialog
{
    Q_OBJECT
  public:
    // Slot names in firing order, compared in updateDialogForm.
    QStringList calls;

  private slots:
    void on_openFile_pushButton_clicked() { calls << "openFile_pushButton"; }
    void on_update_pushButton_clicked() { calls << "update_pushButton"; }
    void on_exit_pushButton_clicked() { calls << "exit_pushButton"; }
};

} // namespace

// Every test gets forms freshly built by init and destroyed by cleanup, so a widget one test
// changes, such as a stepped spin box or a rescaled progress bar, cannot carry over into the next.
class TestForms : public QObject
{
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void windowsHaveFixedSize_data();
    void windowsHaveFixedSize();
    void mainWindowProperties();
    void styleSheetIsExact();
    void objectNamesAndClasses_data();
    void objectNamesAndClasses();
    void initialTexts_data();
    void initialTexts();
    void initialStyleSheets_data();
    void initialStyleSheets();
    void editableFields();
    void centredFields_data();
    void centredFields();
    void rangesAndValues_data();
    void rangesAndValues();
    void stepBoxesClampAndStep();
    void tabsInOrderWithProgrammingCurrent();
    void programmingPageStacking();
    void fileButtons();
    void slotsAreJoinedByName();
    void updateDialogForm();
    void aboutDialogText();
    void aboutProgramNameUsesAppFontAt24Points();

  private:
    // Maps a data row's "which" column onto one of the three windows built by init.
    QObject *form(const QString &which) const;

    // Owned here so cleanup can destroy the windows in a fixed order; the Ui_ structs hold raw
    // pointers into these widget trees and dangle once the windows are reset.
    std::unique_ptr<QMainWindow> mainWindow;
    // Reused across tests; each init's setupUi points its members at the newly built window's
    // widgets.
    Ui_MainWindow mainUi;
    std::unique_ptr<QDialog> updateDialog;
    Ui_UpdateDialog updateUi;
    // Built by its own constructor with no Ui struct kept here, so tests reach its widgets through
    // findChild by name.
    std::unique_ptr<AboutDialog> aboutDialog;
};

void TestForms::init()
{
    // setupUi creates the whole widget tree as children of the window, sets its properties and
    // joins slots by name; nothing here shows the window, so tests that need it on screen show it
    // themselves.
    mainWindow = std::make_unique<QMainWindow>();
    mainUi.setupUi(mainWindow.get());
    updateDialog = std::make_unique<QDialog>();
    updateUi.setupUi(updateDialog.get());
    aboutDialog = std::make_unique<AboutDialog>();
}

// Destroys the windows in the reverse order of init; mainUi and updateUi then point at deleted
// widgets until the next init fills them again.
void TestForms::cleanup()
{
    aboutDialog.reset();
    updateDialog.reset();
    mainWindow.reset();
}

// Any string other than "update" or "about", which is "main" in the data rows, yields the main
// window.
QObject *TestForms::form(const QString &which) const
{
    if (which == "update")
        return updateDialog.get();
    if (which == "about")
        return aboutDialog.get();
    return mainWindow.get();
}

void TestForms::windowsHaveFixedSize_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QSize>("size");
    // One row per window; the sizes must agree with what the form sets as both its minimum and its
    // maximum.
    QTest::newRow("main window") << "main" << QSize(800, 600);
    QTest::newRow("update dialog") << "update" << QSize(320, 240);
    QTest::newRow("about dialog") << "about" << QSize(400, 240);
}

void TestForms::windowsHaveFixedSize()
{
    QFETCH(QString, which);
    QFETCH(QSize, size);
    // Guards against a null window before any dereference below.
    auto *window = qobject_cast<QWidget *>(form(which));
    QVERIFY(window);

    // Equal minimum and maximum sizes are what pin the window; the Fixed policies tell layouts the
    // same thing.
    QCOMPARE(window->minimumSize(), size);
    QCOMPARE(window->maximumSize(), size);
    QCOMPARE(window->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(window->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    // A resize is clamped to the minimum and maximum, so for the main window asking for 1000x700
    // or 600x500 still leaves 800x600.
    window->resize(size + QSize(200, 100));
    QCOMPARE(window->size(), size);
    window->resize(size - QSize(200, 100));
    QCOMPARE(window->size(), size);
}

void TestForms::mainWindowProperties()
{
    QCOMPARE(mainWindow->windowTitle(), QStringLiteral("Valvora ETM Service"));
    QCOMPARE(mainWindow->windowModality(), Qt::WindowModal);
    QVERIFY(!mainWindow->isDockNestingEnabled());
    // QMainWindow's menuBar and statusBar getters create a bar when none is set, so these
    // comparisons show the form's own objects are installed rather than fresh ones.
    QCOMPARE(mainWindow->centralWidget(), mainUi.centralWidget);
    QCOMPARE(mainWindow->menuBar(), mainUi.menuBar);
    QCOMPARE(mainWindow->statusBar(), mainUi.statusBar);
    // Only the status bar is checked for a bold font and an empty sheet of its own.
    QVERIFY(mainUi.statusBar->font().bold());
    QVERIFY(mainUi.statusBar->styleSheet().isEmpty());
    // The menu bar is present but holds no actions at all.
    QVERIFY(mainUi.menuBar->actions().isEmpty());
    // A non-empty list of sizes shows the icon holds at least one image rather than being a null
    // icon.
    QVERIFY(!mainWindow->windowIcon().availableSizes().isEmpty());

    // line divides horizontally with a sunken shadow, line_2 vertically with a raised one.
    QCOMPARE(mainUi.line->frameShape(), QFrame::HLine);
    QCOMPARE(mainUi.line->frameShadow(), QFrame::Sunken);
    QCOMPARE(mainUi.line_2->frameShape(), QFrame::VLine);
    QCOMPARE(mainUi.line_2->frameShadow(), QFrame::Raised);
}

void TestForms::styleSheetIsExact()
{
    // The length pins the literal itself, blank lines and the trailing newlines included, so an
    // edit to the constant is caught here before the comparison with the form's sheet.
    QCOMPARE(applicationStyleSheet.size(), 489);
    QCOMPARE(mainWindow->styleSheet(), applicationStyleSheet);
}

// One row per object, named after form and objectName, e.g. "main cable_lineEdit", so a failure
// names the exact widget or layout.
void TestForms::objectNamesAndClasses_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");

    // Grouped by header and tab page; layouts appear too, which is why lookups go through QObject
    // rather than QWidget.
    const QList<QPair<QString, QString>> mainObjects = {
        {"centralWidget", "QWidget"},
        {"menuBar", "QMenuBar"},
        {"statusBar", "QStatusBar"},
        // header
        {"gridLayoutWidget_2", "QWidget"},
        {"status_gridLayout", "QGridLayout"},
        {"cable_widget", "QWidget"},
        {"cable_lineEdit", "QLineEdit"},
        {"battery_widget", "QWidget"},
        {"battery_lineEdit", "QLineEdit"},
        {"etm_widget", "QWidget"},
        {"etm_lineEdit", "QLineEdit"},
        {"progName_label", "QLabel"},
        {"verticalLayoutWidget", "QWidget"},
        {"verticalLayout", "QVBoxLayout"},
        {"pushButton", "QPushButton"},
        {"update_Button", "QPushButton"},
        {"exit_pushButton", "QPushButton"},
        {"line", "QFrame"},
        {"diag_tabWidget", "QTabWidget"},
        // Info
        {"info", "QWidget"},
        {"formLayoutWidget", "QWidget"},
        {"formLayout", "QFormLayout"},
        {"hardwarePartNumberLabel", "QLabel"},
        {"hardwarePartNumberLineEdit", "QLineEdit"},
        {"diagnosticSoftwareNumberLabel", "QLabel"},
        {"diagnosticSoftwareNumberLineEdit", "QLineEdit"},
        {"softwarePartNumberStartAddrLabel", "QLabel"},
        {"SW6000PartNumberStartAddrLineEdit", "QLineEdit"},
        {"softwarePartNumber2StartAddrLabel", "QLabel"},
        {"SW8000PartNumberStartAddrLineEdit", "QLineEdit"},
        {"serialNumberLabel", "QLabel"},
        {"serialNumberLineEdit", "QLineEdit"},
        // Status
        {"status", "QWidget"},
        {"formLayoutWidget_2", "QWidget"},
        {"formLayout_2", "QFormLayout"},
        {"label", "QLabel"},
        {"status_pot1_lineEdit", "QLineEdit"},
        {"label_2", "QLabel"},
        {"status_pot2_lineEdit", "QLineEdit"},
        {"label_9", "QLabel"},
        {"status_TPS1orTPS2_lineEdit", "QLineEdit"},
        {"label_3", "QLabel"},
        {"status_spring_lineEdit", "QLineEdit"},
        {"label_4", "QLabel"},
        {"status_friction_lineEdit", "QLineEdit"},
        {"label_6", "QLabel"},
        {"status_current_lineEdit", "QLineEdit"},
        {"label_5", "QLabel"},
        {"status_actuator_lineEdit", "QLineEdit"},
        {"label_7", "QLabel"},
        {"status_pwm_lineEdit", "QLineEdit"},
        {"label_8", "QLabel"},
        {"status_CAN_lineEdit", "QLineEdit"},
        {"label_10", "QLabel"},
        {"status_CANerr_lineEdit", "QLineEdit"},
        {"status_label", "QLabel"},
        // Live Data
        {"liveData", "QWidget"},
        {"gridLayoutWidget", "QWidget"},
        {"gridLayout", "QGridLayout"},
        {"LiveData_TPS1_label", "QLabel"},
        {"LiveData_TPS1DEG_lineEdit", "QLineEdit"},
        {"LiveData_TPS1VLT_lineEdit", "QLineEdit"},
        {"LiveData_TPS_label", "QLabel"},
        {"LiveData_TPS2DEG_lineEdit", "QLineEdit"},
        {"LiveData_TPS2VLT_lineEdit", "QLineEdit"},
        {"LiveData_TPSdiff_label", "QLabel"},
        {"LiveData_TPSdiff_lineEdit", "QLineEdit"},
        {"LiveData_APPS_label", "QLabel"},
        {"LiveData_APPS_lineEdit", "QLineEdit"},
        {"LiveData_ACTANG_label", "QLabel"},
        {"LiveData_ACTANG_lineEdit", "QLineEdit"},
        {"LiveData_TRGANG_label", "QLabel"},
        {"LiveData_TRGANG_lineEdit", "QLineEdit"},
        {"LiveData_ANAIN_label", "QLabel"},
        {"LiveData_ANAIN_lineEdit", "QLineEdit"},
        {"LiveData_SUPPVOLT_label", "QLabel"},
        {"LiveData_SUPPVOLT_lineEdit", "QLineEdit"},
        {"LiveData_CURR_label", "QLabel"},
        {"LiveData_CURR_lineEdit", "QLineEdit"},
        {"line_2", "QFrame"},
        {"label_13", "QLabel"},
        {"verticalLayoutWidget_2", "QWidget"},
        {"verticalLayout_2", "QVBoxLayout"},
        {"control_pwm_Edit", "QLineEdit"},
        {"verticalSlider", "QSlider"},
        {"pwm_off_pushButton", "QPushButton"},
        {"formLayoutWidget_3", "QWidget"},
        {"formLayout_3", "QFormLayout"},
        {"label_11", "QLabel"},
        {"step_fine_spinBox", "QSpinBox"},
        {"label_12", "QLabel"},
        {"step_coarse_spinBox", "QSpinBox"},
        // Programming
        {"programming", "QWidget"},
        {"layoutWidget", "QWidget"},
        {"gridLayout_2", "QGridLayout"},
        {"label_15", "QLabel"},
        {"fileup_toolButton", "QToolButton"},
        {"filedown_toolButton", "QToolButton"},
        {"file_count_label", "QLabel"},
        {"File_info_textEdit", "QPlainTextEdit"},
        {"SDC_widget", "QWidget"},
        {"label_14", "QLabel"},
        {"info_plainTextEdit", "QPlainTextEdit"},
        {"ReadFlash_pushButton", "QPushButton"},
        {"WriteFlash_pushButton", "QPushButton"},
        {"progressBar", "QProgressBar"},
    };
    // qPrintable's pointer lives only until the end of this statement, which is long enough for
    // addRow to format the row name.
    for (const auto &[name, className] : mainObjects)
        QTest::addRow("main %s", qPrintable(name)) << "main" << name << className;

    // Names such as verticalLayout and exit_pushButton repeat between forms; each is looked up
    // only inside its own form.
    const QList<QPair<QString, QString>> updateObjects = {
        {"verticalLayoutWidget", "QWidget"},
        {"verticalLayout", "QVBoxLayout"},
        {"openFile_pushButton", "QPushButton"},
        {"update_progressBar", "QProgressBar"},
        {"message_label", "QLabel"},
        {"horizontalLayout", "QHBoxLayout"},
        {"update_pushButton", "QPushButton"},
        {"exit_pushButton", "QPushButton"},
    };
    for (const auto &[name, className] : updateObjects)
        QTest::addRow("update %s", qPrintable(name)) << "update" << name << className;

    // The about dialog's objects; progName_label and label are read again in the last two tests.
    const QList<QPair<QString, QString>> aboutObjects = {
        {"verticalLayoutWidget", "QWidget"},
        {"verticalLayout", "QVBoxLayout"},
        {"progName_label", "QLabel"},
        {"label", "QLabel"},
    };
    for (const auto &[name, className] : aboutObjects)
        QTest::addRow("about %s", qPrintable(name)) << "about" << name << className;
}

void TestForms::objectNamesAndClasses()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QFETCH(QString, className);

    // A second object of the same name would take the first one's place in
    // lookups and in the joining of slots.
    const auto found = form(which)->findChildren<QObject *>(name);
    // findChildren searches recursively, so a duplicate anywhere in the tree, even on another tab
    // page, raises the count above one.
    QCOMPARE(found.size(), 1);
    // className reports the most derived class with its own meta-object, so a promoted widget
    // declaring Q_OBJECT would report its own name and fail this row.
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
}

void TestForms::initialTexts_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // An empty string means the field starts blank for the program to fill; only some of the many
    // blank read-only fields are sampled.
    const QList<QPair<QString, QString>> mainTexts = {
        {"cable_lineEdit", "ETM cable not connected"},
        {"battery_lineEdit", "Battery voltage: xx Volts"},
        {"etm_lineEdit", "ETM not connected"},
        {"progName_label", "Valvora"},
        {"pushButton", "About"},
        {"update_Button", "Update"},
        {"exit_pushButton", "Exit"},
        {"hardwarePartNumberLabel", "Hardware part number"},
        {"diagnosticSoftwareNumberLabel", "Diagnostic software number"},
        {"softwarePartNumberStartAddrLabel", "Software part number 1 + start addr."},
        {"softwarePartNumber2StartAddrLabel", "Software part number 2 + start addr."},
        {"serialNumberLabel", "Serial number"},
        {"hardwarePartNumberLineEdit", ""},
        {"serialNumberLineEdit", ""},
        {"label", "Position Sensor 1 fault"},
        {"label_2", "Position Sensor 2 fault"},
        {"label_9", "TPS1 or TPS2 fault"},
        {"label_3", "ETM Spring Fault"},
        {"label_4", "High Friction Fault"},
        {"label_6", "Actuator current fault"},
        {"label_5", "Actuator open circuit"},
        {"label_7", "PWM Control from ECM"},
        {"label_8", "ETM <-> ECM CAN comm."},
        {"label_10", "CAN Bus fault"},
        {"status_pot1_lineEdit", ""},
        {"status_CANerr_lineEdit", ""},
        {"status_label", "0000"},
        {"LiveData_TPS1_label", "Position Sensor 1"},
        {"LiveData_TPS_label", "Position Sensor 2"},
        {"LiveData_TPSdiff_label", "TPS1 & TPS2 difference"},
        {"LiveData_APPS_label", "APP Sensor"},
        {"LiveData_ACTANG_label", "Actual angle"},
        {"LiveData_TRGANG_label", "Target angle"},
        {"LiveData_ANAIN_label", "Analog input"},
        {"LiveData_SUPPVOLT_label", "Supply voltage"},
        {"LiveData_CURR_label", "Actuator current"},
        {"LiveData_TPS1DEG_lineEdit", ""},
        {"LiveData_CURR_lineEdit", ""},
        {"label_13", "ETM CONTROL"},
        {"control_pwm_Edit", "5 %"},
        {"pwm_off_pushButton", "OFF"},
        {"label_11", "Fine Step"},
        {"label_12", "Coarse Step"},
        {"label_15", "Select file"},
        {"file_count_label", "File 0 of 0"},
        {"fileup_toolButton", ""},
        {"filedown_toolButton", "-"},
        {"label_14", "Info"},
        {"ReadFlash_pushButton", "READ Flash"},
        {"WriteFlash_pushButton", "WRITE Flash"},
        {"File_info_textEdit", ""},
        {"info_plainTextEdit", ""},
    };
    // Rows are named like "main label_9"; which form and which widget are also columns for the
    // test.
    for (const auto &[name, text] : mainTexts)
        QTest::addRow("main %s", qPrintable(name)) << "main" << name << text;

    // The update dialog's texts; its exit_pushButton is found inside the dialog only, so it cannot
    // clash with the main window's button of the same name.
    const QList<QPair<QString, QString>> updateTexts = {
        {"openFile_pushButton", "Open File"},
        {"message_label", "Update Succesfull !"},
        {"update_pushButton", "Update"},
        {"exit_pushButton", "Exit"},
    };
    for (const auto &[name, text] : updateTexts)
        QTest::addRow("update %s", qPrintable(name)) << "update" << name << text;
}

void TestForms::initialTexts()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QFETCH(QString, text);

    // objectNamesAndClasses ensures each name is unique, so the first match findChild returns is
    // the widget meant.
    QObject *object = form(which)->findChild<QObject *>(name);
    QVERIFY(object);
    // Plain-text boxes have no "text" property.
    const char *property = object->inherits("QPlainTextEdit") ? "plainText" : "text";
    // Labels, line edits and buttons all expose their caption through the same text property, so
    // one read covers them all.
    QCOMPARE(object->property(property).toString(), text);
}

void TestForms::initialStyleSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("styleSheet");

    // Each indicator widget draws a picture from the resources through its own sheet.
    QTest::newRow("cable") << "cable_widget"
                           << "image: url(:/images/images/data-cable-empty.bmp);";
    QTest::newRow("battery") << "battery_widget"
                             << "image: url(:/images/images/battery-grey.bmp);";
    QTest::newRow("etm") << "etm_widget"
                         << "image: url(:/images/images/throttle.bmp);";
    QTest::newRow("sd card") << "SDC_widget"
                             << "image: url(:/images/images/SD_ERR.png);";
    QTest::newRow("program name") << "progName_label"
                                  << "color: rgb(85, 0, 255);";
    // The blank lines between the two declarations are part of the compared text.
    QTest::newRow("pot1") << "status_pot1_lineEdit"
                          << "background-color: rgb(120, 255, 120);\n\n"
                             "alternate-background-color: rgb(255, 120, 120);";
    // The nine status fields after pot1 share the one green sheet.
    for (const char *name :
         {"status_pot2_lineEdit", "status_TPS1orTPS2_lineEdit", "status_spring_lineEdit",
          "status_friction_lineEdit", "status_current_lineEdit", "status_actuator_lineEdit",
          "status_pwm_lineEdit", "status_CAN_lineEdit", "status_CANerr_lineEdit"})
        QTest::newRow(name) << name << green;
    // These two have no sheet of their own and get only what cascades from the window.
    QTest::newRow("central widget") << "centralWidget"
                                    << "";
    QTest::newRow("slider") << "verticalSlider"
                            << "";
}

void TestForms::initialStyleSheets()
{
    QFETCH(QString, name);
    QFETCH(QString, styleSheet);

    // Only the main window is searched; every row in the data belongs to it.
    auto *widget = mainWindow->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->styleSheet(), styleSheet);

    // A picture that is not in the resources leaves the indicator blank.
    const auto image = QRegularExpression(R"(image: url\((.*)\))").match(styleSheet);
    // Rows with no picture, such as colours or empty sheets, skip the check.
    if (image.hasMatch())
        QVERIFY2(QFile::exists(image.captured(1)), qPrintable(image.captured(1)));
}

void TestForms::editableFields()
{
    // Everything the program writes is read-only; only the TPS difference
    // field and the two step boxes take input.
    const auto lineEdits = mainWindow->findChildren<QLineEdit *>();
    // More than 30 keeps an empty or partial search from letting the loop below pass with nothing
    // checked.
    QVERIFY(lineEdits.size() > 30);
    for (QLineEdit *edit : lineEdits) {
        // A spin box's inner edit is skipped here; the spin boxes' own read-only flags are checked
        // below instead.
        if (edit->parent()->inherits("QAbstractSpinBox"))
            continue;
        // Of the remaining line edits exactly one may be writable: it must not be read-only, and
        // each other one must be.
        const bool editable = edit->objectName() == "LiveData_TPSdiff_lineEdit";
        QVERIFY2(edit->isReadOnly() != editable, qPrintable(edit->objectName()));
    }
    // Both plain-text boxes only display what the program writes.
    QVERIFY(mainUi.File_info_textEdit->isReadOnly());
    QVERIFY(mainUi.info_plainTextEdit->isReadOnly());
    QVERIFY(!mainUi.step_fine_spinBox->isReadOnly());
    QVERIFY(!mainUi.step_coarse_spinBox->isReadOnly());

    // The form leaves every widget enabled; the program decides the rest.
    for (QWidget *widget : mainWindow->findChildren<QWidget *>())
        QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
}

void TestForms::centredFields_data()
{
    QTest::addColumn<QString>("name");
    // The line edits, the main label and the two spin boxes whose contents sit in the middle of
    // their boxes.
    for (const char *name :
         {"progName_label", "status_pot1_lineEdit", "status_pot2_lineEdit",
          "status_TPS1orTPS2_lineEdit", "status_spring_lineEdit", "status_friction_lineEdit",
          "status_current_lineEdit", "status_actuator_lineEdit", "status_pwm_lineEdit",
          "status_CAN_lineEdit", "status_CANerr_lineEdit", "LiveData_TPS1VLT_lineEdit",
          "LiveData_TPS2VLT_lineEdit", "control_pwm_Edit", "step_fine_spinBox",
          "step_coarse_spinBox"})
        QTest::newRow(name) << name;
}

void TestForms::centredFields()
{
    QFETCH(QString, name);
    QObject *object = mainWindow->findChild<QObject *>(name);
    QVERIFY(object);
    // Stays empty if the object is none of the three kinds below, so such a row fails the
    // comparison.
    Qt::Alignment alignment;
    // A spin box is not a QLineEdit, so it falls through to the last branch and reports its own
    // alignment.
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        alignment = edit->alignment();
    else if (auto *label = qobject_cast<QLabel *>(object))
        alignment = label->alignment();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(object))
        alignment = spin->alignment();
    // AlignCenter is horizontal and vertical centring together; a field centred only horizontally
    // fails.
    QCOMPARE(alignment, Qt::Alignment(Qt::AlignCenter));
}

void TestForms::rangesAndValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("singleStep");
    QTest::addColumn<int>("value");

    // The slider starts at its minimum, which is what "5 %" says.
    QTest::newRow("slider") << "verticalSlider" << 50 << 950 << 1 << 50;
    // The fine box runs 1 to 5 in steps of 1 and starts at 1.
    QTest::newRow("fine step") << "step_fine_spinBox" << 1 << 5 << 1 << 1;
    // The coarse box runs 5 to 25 in steps of 5 and starts at 5.
    QTest::newRow("coarse step") << "step_coarse_spinBox" << 5 << 25 << 5 << 5;
    // A singleStep of -1 marks a widget without that property; QProgressBar has none, so the check
    // is skipped for it.
    QTest::newRow("progress") << "progressBar" << 0 << 256 << -1 << 0;
}

void TestForms::rangesAndValues()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, singleStep);
    QFETCH(int, value);

    QObject *object = mainWindow->findChild<QObject *>(name);
    QVERIFY(object);
    // Read through properties because the slider, the spin boxes and the progress bar share no
    // base class offering these getters.
    QCOMPARE(object->property("minimum").toInt(), minimum);
    QCOMPARE(object->property("maximum").toInt(), maximum);
    QCOMPARE(object->property("value").toInt(), value);
    // Only widgets with a real step go on to compare it.
    if (singleStep > 0)
        QCOMPARE(object->property("singleStep").toInt(), singleStep);
}

void TestForms::stepBoxesClampAndStep()
{
    QSpinBox *fine = mainUi.step_fine_spinBox;
    QSpinBox *coarse = mainUi.step_coarse_spinBox;

    // From the starting 5, one step of 5 gives 10.
    coarse->stepUp();
    QCOMPARE(coarse->value(), 10);
    // setValue clamps into the range: 30 becomes the maximum 25, and 0 below becomes the minimum
    // 5.
    coarse->setValue(30);
    QCOMPARE(coarse->value(), 25);
    coarse->setValue(0);
    QCOMPARE(coarse->value(), 5);

    // The fine box steps from 1 to 2; then 9 clamps to 5 and 0 to 1.
    fine->stepUp();
    QCOMPARE(fine->value(), 2);
    fine->setValue(9);
    QCOMPARE(fine->value(), 5);
    fine->setValue(0);
    QCOMPARE(fine->value(), 1);

    // Both step boxes use 10-point type.
    QCOMPARE(fine->font().pointSize(), 10);
    QCOMPARE(coarse->font().pointSize(), 10);

    QSlider *slider = mainUi.verticalSlider;
    QCOMPARE(slider->orientation(), Qt::Vertical);
    // A page of 200 is a quarter of the 50 to 950 range span of 900, rounded down to a multiple of
    // the tick interval.
    QCOMPARE(slider->pageStep(), 200);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBothSides);
    // Over the range 50 to 950, an interval of 50 gives (950 - 50) / 50 = 18 spaces between marks.
    QCOMPARE(slider->tickInterval(), 50);
    QVERIFY(!slider->invertedAppearance());
    QVERIFY(!slider->invertedControls());
    // The closed hand is the cursor the form sets on the slider.
    QCOMPARE(slider->cursor().shape(), Qt::ClosedHandCursor);
}

void TestForms::tabsInOrderWithProgrammingCurrent()
{
    QTabWidget *tabs = mainUi.diag_tabWidget;
    // Tab pages are matched by objectName and their captions by tab text, index by index.
    const QStringList pages{"info", "status", "liveData", "programming"};
    const QStringList texts{"Info", "Status", "Live Data", "Programming"};
    QCOMPARE(tabs->count(), pages.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->widget(i)->objectName(), pages.at(i));
        QCOMPARE(tabs->tabText(i), texts.at(i));
    }
    // The form opens on index 3, the Programming page, rather than on the first tab.
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(tabs->tabPosition(), QTabWidget::North);
    // The size of the tab widget as the form places it inside the fixed window.
    QCOMPARE(tabs->size(), QSize(781, 391));
}

void TestForms::programmingPageStacking()
{
    // Later widgets lie above earlier ones; the page's child list is its
    // stacking order, bottom first.
    const QStringList order{"layoutWidget",
                            "SDC_widget",
                            "ReadFlash_pushButton",
                            "WriteFlash_pushButton",
                            "progressBar",
                            "info_plainTextEdit",
                            "label_14"};
    // Keeps only the seven named widgets, in the page's own order; any other children of the page
    // in between are left out.
    QStringList stacked;
    for (QObject *child : mainUi.programming->children()) {
        if (order.contains(child->objectName()))
            stacked << child->objectName();
    }
    // So label_14 is drawn over info_plainTextEdit, and all of them over layoutWidget.
    QCOMPARE(stacked, order);

    // The SD card indicator is a 40x40 square for its picture.
    QCOMPARE(mainUi.SDC_widget->size(), QSize(40, 40));
    QCOMPARE(mainUi.progressBar->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(mainUi.progressBar->orientation(), Qt::Horizontal);
    QVERIFY(mainUi.progressBar->isTextVisible());
}

void TestForms::fileButtons()
{
    // Both arrows share icon size and font, and each must have a picture at that size.
    for (QToolButton *button : {mainUi.fileup_toolButton, mainUi.filedown_toolButton}) {
        QCOMPARE(button->iconSize(), QSize(35, 35));
        QCOMPARE(button->font().pointSize(), 15);
        // A null pixmap means the icon found no image to draw.
        QVERIFY(!button->icon().pixmap(35, 35).isNull());
    }
    // The up arrow turns green in its "on" state.
    const QIcon up = mainUi.fileup_toolButton->icon();
    // The On image must match the green arrow file drawn at the same size.
    QCOMPARE(up.pixmap(35, 35, QIcon::Normal, QIcon::On).toImage(),
             QIcon(":/images/images/up-arrow-green-png.png").pixmap(35, 35).toImage());
    // It must also differ from the Off image, since QIcon falls back to the Off picture when no On
    // picture is given.
    QVERIFY(up.pixmap(35, 35, QIcon::Normal, QIcon::On).toImage() !=
            up.pixmap(35, 35, QIcon::Normal, QIcon::Off).toImage());
}

void TestForms::slotsAreJoinedByName()
{
    // A separate window rather than the one from init, because the slots to reach are defined on
    // SlotRecorder.
    SlotRecorder window;
    Ui_MainWindow ui;
    ui.setupUi(&window);
    // Shown and exposed so that the tab bar is laid out and its tab rectangles are where the mouse
    // click lands.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList expected;
    // The explicit initializer_list type lets QPushButton and QToolButton pointers share one list,
    // since a braced list of mixed pointer types cannot be deduced.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             ui.pushButton, ui.update_Button, ui.exit_pushButton, ui.pwm_off_pushButton,
             ui.fileup_toolButton, ui.filedown_toolButton, ui.ReadFlash_pushButton,
             ui.WriteFlash_pushButton}) {
        // click emits clicked, and the slot runs during the call, so calls grows in the same order
        // as expected.
        button->click();
        expected << button->objectName();
    }
    // 100 differs from the starting 50, so valueChanged fires; setting 50 would change nothing and
    // emit nothing.
    ui.verticalSlider->setValue(100);
    expected << "verticalSlider";

    // The tab widget's own tab bar, a child found by type; tabBarClicked comes from clicks on it.
    auto *tabBar = ui.diag_tabWidget->findChild<QTabBar *>();
    QVERIFY(tabBar);
    // Clicks the middle of tab 2, Live Data, which is not the current tab.
    QTest::mouseClick(tabBar, Qt::LeftButton, {}, tabBar->tabRect(2).center());
    expected << "diag_tabWidget";

    // Same-thread connections run each slot inside its trigger, so the two lists must match entry
    // for entry.
    QCOMPARE(window.calls, expected);
}

void TestForms::updateDialogForm()
{
    QCOMPARE(updateDialog->windowTitle(), QStringLiteral("Firmware Update"));
    QVERIFY(!updateDialog->windowIcon().availableSizes().isEmpty());

    QProgressBar *bar = updateUi.update_progressBar;
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    // "%p" in the format is replaced by the percentage, so "%p %" shows a number followed by a
    // space and a percent sign.
    QCOMPARE(bar->format(), QStringLiteral("%p %"));
    QCOMPARE(bar->alignment(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(bar->isTextVisible());
    QVERIFY(!bar->invertedAppearance());
    QVERIFY(bar->font().bold());
    // With maximum 200 and value 50 the percentage is 50 * 100 / 200 = 25, giving "25 %".
    bar->setMaximum(200);
    bar->setValue(50);
    QCOMPARE(bar->text(), QStringLiteral("25 %"));

    // The message label has no frame and centres its text.
    QCOMPARE(updateUi.message_label->frameShape(), QFrame::NoFrame);
    QCOMPARE(updateUi.message_label->alignment(), Qt::Alignment(Qt::AlignCenter));

    // The dialog's buttons are joined by name as well.
    UpdateSlotRecorder recorder;
    // A second Ui_UpdateDialog, because setupUi has to run on the recorder itself for its slots to
    // be found.
    Ui_UpdateDialog ui;
    ui.setupUi(&recorder);
    // click works on a dialog that was never shown, so each slot fires straight away.
    ui.openFile_pushButton->click();
    ui.update_pushButton->click();
    ui.exit_pushButton->click();
    QCOMPARE(recorder.calls,
             QStringList({"openFile_pushButton", "update_pushButton", "exit_pushButton"}));
}

void TestForms::aboutDialogText()
{
    QCOMPARE(aboutDialog->windowTitle(), QStringLiteral("About"));
    QVERIFY(!aboutDialog->windowIcon().availableSizes().isEmpty());

    // The dialog's text label, found by name since AboutDialog's members are not reached here.
    auto *label = aboutDialog->findChild<QLabel *>("label");
    QVERIFY(label);
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    // Off, so a click on the mail link is not handed to the desktop by the label itself.
    QVERIFY(!label->openExternalLinks());

    // Three centred paragraphs (version, maker, contact) and an empty one.
    QTextDocument document;
    // Parsing the label's rich text lets the checks follow paragraphs and their alignment rather
    // than raw HTML.
    document.setHtml(label->text());
    QStringList paragraphs;
    // Every paragraph, the empty last one included, must be centred.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
        paragraphs << block.text().trimmed();
    }
    QCOMPARE(paragraphs.size(), 4);
    QCOMPARE(paragraphs.at(0), QStringLiteral("v 2.1"));
    // The second paragraph is only required to be present and non-empty.
    QVERIFY(!paragraphs.at(1).isEmpty());
    QCOMPARE(paragraphs.at(2), QStringLiteral("support@valvora.example.com"));
    QVERIFY(paragraphs.at(3).isEmpty());
    // The link target exists only in the raw HTML; the parsed text keeps just the visible address.
    QVERIFY(label->text().contains("href=\"mailto:support@valvora.example.com\""));
}

void TestForms::aboutProgramNameUsesAppFontAt24Points()
{
    // The family name loaded by appfont; an empty name fails here before the comparison below is
    // reached.
    const QString family = appFontFamily();
    QVERIFY(!family.isEmpty());

    // The about dialog has a progName_label of its own, separate from the main window's.
    auto *name = aboutDialog->findChild<QLabel *>("progName_label");
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Valvora"));
    QCOMPARE(name->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(name->styleSheet(), QStringLiteral("color: rgb(85, 0, 255);"));
    // 24 points is the size the label asks for; the check below covers what it draws with.
    QCOMPARE(name->font().pointSize(), 24);
    // What the label draws with, not only what it asked for.
    QCOMPARE(QFontInfo(name->font()).family(), family);
}

// QTEST_MAIN builds the QApplication the widgets need and runs each private slot as a test; the
// .moc include compiles the meta-objects for the Q_OBJECT classes declared in this file.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
