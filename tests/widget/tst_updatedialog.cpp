/*
 * Exercises UpdateDialog as a Qt Test suite: each test gets a freshly made, shown and initialised
 * dialog with reset settings, drives it through its buttons, the file chooser or openFile, and
 * then checks the message label, the Update button, the file the dialog holds and the signals it
 * sends. The file cases cover the size bound, running out of descriptors, FIFOs, directories and
 * dangling links. Other cases cover the chooser's caption and filters, the remembered folder,
 * reset by Init, and the ways of leaving the modal dialog. A chooser answer is always installed
 * before the click that opens the chooser, because the answer has to run inside it.
 */
#include "appsettings.h"
#include "filechooser.h"
#include "updatedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace valvora;
#endif

namespace
{

// Writes size bytes of 'u' to name inside dir and returns the path, or an empty string if the file
// can't be opened for writing, which callers catch with QVERIFY. The QFile closes when the
// function returns, so the bytes are on disk before the dialog reads them.
QString writeFile(const QTemporaryDir &dir, const QString &name, int size)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(QByteArray(size, 'u'));
    return path;
}

} // namespace

class TestUpdateDialog : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choosingAFile_data();
    void choosingAFile();
    void unopenableNames_data();
    void unopenableNames();
    void chooserCaptionAndFilter();
    void chosenFileIsNamed_data();
    void chosenFileIsNamed();
    void cancelClosesTheFileAndKeepsTheMessage();
    void secondChoiceReplacesTheFirst();
    void chooserStartsWhereTheLastFileWas();
    void initResets();
    void updateButtonNotifies();
    void leaving_data();
    void leaving();

  private:
    // Lives for the whole test case, so files written by earlier rows and tests stay in it until
    // the end.
    QTemporaryDir dir;
    UpdateDialog *dialog = nullptr;

    // Widgets are found by object name; if a name is changed in the dialog, this returns null and
    // the test crashes instead of failing.
    QLabel *message() const { return dialog->findChild<QLabel *>("message_label"); }
    QPushButton *updateButton() const
    {
        return dialog->findChild<QPushButton *>("update_pushButton");
    }
};

void TestUpdateDialog::initTestCase()
{
    // Every test writes into dir, so checking it once here stops the run early rather than letting
    // each test fail on its own.
    QVERIFY(dir.isValid());
    // Qt's own chooser, which a test can fill in, wherever a native one exists.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestUpdateDialog::init()
{
    // Settings are reset before each dialog is created, so a folder remembered by one test can't
    // change where the chooser opens in another.
    AppSettings::reset();
    dialog = new UpdateDialog;
    // The dialog is shown so that visibility checks such as the file label's can hold; leaving
    // hides it again before exec.
    dialog->show();
    dialog->Init();
}

void TestUpdateDialog::cleanup()
{
    delete dialog;
    dialog = nullptr;
}

void TestUpdateDialog::choosingAFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expectedMessage");
    QTest::addColumn<bool>("accepted");
    // The bound is 131072 bytes: 131072 is accepted and 131073 is refused with this message, as is
    // any larger size.
    const QString tooLarge = QStringLiteral("Update error ! (0x01)");
    // The dialog only bounds the size; the cable judges short files' headers.
    QTest::newRow("empty") << "empty.etm" << 0 << QString() << true;
    QTest::newRow("shorter than the header") << "short.etm" << 7 << QString() << true;
    QTest::newRow("header only") << "header.update" << 8 << QString() << true;
    QTest::newRow("exactly 131072") << "max.etm" << 131072 << QString() << true;
    QTest::newRow("131073") << "over.etm" << 131073 << tooLarge << false;
    QTest::newRow("far too large") << "huge.update" << (1 << 20) << tooLarge << false;
    // Every open fails once no file descriptor is left, for root as well.
    QTest::newRow("open fails") << "locked.etm" << -1 << "Unable to open file !!!" << false;
    QTest::newRow("a FIFO") << "pipe.etm" << -2 << "Unable to open file !!!" << false;
}

// Through the real file chooser: the message, whether the file stays open,
// and the notice, for each kind of file.
void TestUpdateDialog::choosingAFile()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, expectedMessage);
    QFETCH(bool, accepted);

    QString path;
    bool noDescriptors = false;
    if (size >= 0) {
        path = writeFile(dir, name, size);
    } else if (size == -1) {
#ifdef Q_OS_UNIX
        path = writeFile(dir, name, 100);
        noDescriptors = true;
#else
        QSKIP("descriptor limits are a Unix matter");
#endif
    } else {
#ifdef Q_OS_UNIX
        path = dir.filePath(name);
        // Makes a named pipe readable and writable only by the owner; the dialog must refuse it
        // with the open error.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("FIFOs are a Unix matter");
#endif
    }
    QVERIFY(!path.isEmpty());

    // A message and an enabled button are set beforehand so that the checks show what choosing
    // does: accepted files clear the message, and the button ends up disabled in every row.
    dialog->ShowMessage("earlier text");
    dialog->EnableUpdateButton(true);
    QSignalSpy opened(dialog, &UpdateDialog::FileOpened);
#ifdef Q_OS_UNIX
    // The current limit is saved so it can be restored after the click; leaving it at zero would
    // make later tests fail to open anything.
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (noDescriptors) {
        // The chooser is answered, then no descriptor is left for the open.
        answerFileChooser([&](QFileDialog *chooser) {
            chooser->selectFile(path);
            // Only the soft limit drops to zero and the hard limit is kept, which lets an
            // unprivileged process raise the soft limit back afterwards.
            rlimit none = limit;
            none.rlim_cur = 0;
            setrlimit(RLIMIT_NOFILE, &none);
            static_cast<QDialog *>(chooser)->accept();
        });
        // The click opens the chooser, the answer above runs inside it, and so the dialog's own
        // open happens while no descriptor is free.
        dialog->findChild<QPushButton *>(QStringLiteral("openFile_pushButton"))->click();
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &limit), 0);
    } else
#endif
        chooseFile(*dialog, path);

    QCOMPARE(message()->text(), expectedMessage);
    QCOMPARE(opened.count(), accepted ? 1 : 0);
    QCOMPARE(dialog->file().isOpen(), accepted);
    QVERIFY(!updateButton()->isEnabled());
    if (accepted) {
        QCOMPARE(dialog->file().fileName(), path);
        // The open file matches what was written, for example 131072 bytes in the "exactly 131072"
        // row.
        QCOMPARE(dialog->file().size(), qint64(size));
    }
}

void TestUpdateDialog::unopenableNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a directory") << "dir";
    QTest::newRow("a dangling link") << "link";
    QTest::newRow("no such file") << "missing";
}

// Names the chooser itself never hands back, but a name may stop being a
// readable file between the choice and the opening.
void TestUpdateDialog::unopenableNames()
{
    QFETCH(QString, kind);
    // Only the dir and link kinds create anything; missing leaves the path absent, and the link
    // points at gone.etm, which is never written, so it dangles.
    QString path = dir.filePath(kind + ".etm");
    if (kind == "dir")
        QVERIFY(QDir(dir.path()).mkdir(kind + ".etm"));
    else if (kind == "link")
        QVERIFY(QFile::link(dir.filePath("gone.etm"), path));

    QSignalSpy opened(dialog, &UpdateDialog::FileOpened);
    // openFile is called directly because a chooser in ExistingFile mode would not return these
    // names.
    dialog->openFile(path);
    QCOMPARE(message()->text(), QStringLiteral("Unable to open file !!!"));
    QCOMPARE(opened.count(), 0);
    QVERIFY(!dialog->file().isOpen());
}

void TestUpdateDialog::chooserCaptionAndFilter()
{
    QString caption;
    QStringList filters;
    QString selected;
    // Starts as AnyFile so that the final check fails if the chooser never ran.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    answerFileChooser([&](QFileDialog *chooser) {
        caption = chooser->windowTitle();
        filters = chooser->nameFilters();
        selected = chooser->selectedNameFilter();
        mode = chooser->fileMode();
        chooser->reject();
    });
    dialog->findChild<QPushButton *>("openFile_pushButton")->click();
    QCOMPARE(caption, QStringLiteral("Open Firmware Update File"));
    // Both kinds of update file are shown until the user narrows it.
    QCOMPARE(filters, (QStringList{"Update Files (*.etm *.update)", "Update Files (*.etm)",
                                   "Update Files (*.update)"}));
    // The combined filter is preselected, so both extensions are listed at first.
    QCOMPARE(selected, filters.first());
    QCOMPARE(mode, QFileDialog::ExistingFile);
}

void TestUpdateDialog::chosenFileIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("described");
    // The expected text is the name, a newline, the size in bytes and the modification time to the
    // minute; the 27 seconds set below don't appear.
    QTest::newRow("accepted") << "fw.update" << 300 << "fw.update\n300 bytes, 2026-11-02 09:41";
    // A refused file is named too: the user sees which one was refused.
    QTest::newRow("too large") << "big.etm" << 131073 << "big.etm\n131073 bytes, 2026-11-02 09:41";
}

// Before Update is pressed the dialog says which file it would send; the
// name goes with the file, so a cancelled choice or a new showing clears it.
void TestUpdateDialog::chosenFileIsNamed()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(QString, described);
    const QString path = writeFile(dir, name, size);
    {
        QFile file(path);
        // setFileTime needs an open file; the inner scope closes it again before the dialog opens
        // it.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 11, 2), QTime(9, 41, 27)),
                                 QFileDevice::FileModificationTime));
    }
    auto *label = dialog->findChild<QLabel *>("updateFile_label");
    QVERIFY(label);
    chooseFile(*dialog, path);
    QCOMPARE(label->text(), described);
    QVERIFY(label->isVisible());

    // An empty path is the cancelled choice here, and it must clear the label.
    chooseFile(*dialog, QString());
    QCOMPARE(label->text(), QString());
    chooseFile(*dialog, path);
    // Init after a successful choice clears the name too.
    dialog->Init();
    QCOMPARE(label->text(), QString());
}

void TestUpdateDialog::cancelClosesTheFileAndKeepsTheMessage()
{
    const QString path = writeFile(dir, "good.etm", 300);
    chooseFile(*dialog, path);
    QVERIFY(dialog->file().isOpen());
    dialog->EnableUpdateButton(true);
    // An earlier error is shown so the test can check that a cancel keeps it while still closing
    // the file and disabling Update.
    dialog->ShowMessage("Update error ! (0x03)");

    QSignalSpy opened(dialog, &UpdateDialog::FileOpened);
    answerFileChooser([](QFileDialog *chooser) { chooser->reject(); });
    dialog->findChild<QPushButton *>("openFile_pushButton")->click();
    QCOMPARE(opened.count(), 0);
    QVERIFY(!updateButton()->isEnabled());
    QCOMPARE(message()->text(), QStringLiteral("Update error ! (0x03)"));
    QVERIFY(!dialog->file().isOpen());
}

void TestUpdateDialog::secondChoiceReplacesTheFirst()
{
    const QString first = writeFile(dir, "first.etm", 100);
    const QString second = writeFile(dir, "second.etm", 200);
    chooseFile(*dialog, first);
    // The spy watches the file object the dialog holds, so a count of 1 means the first file was
    // closed exactly once when the second was chosen.
    QSignalSpy closed(&dialog->file(), &QIODevice::aboutToClose);
    QSignalSpy opened(dialog, &UpdateDialog::FileOpened);
    chooseFile(*dialog, second);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(dialog->file().fileName(), second);
    QCOMPARE(dialog->file().size(), qint64(200));
}

// The chooser opens in the folder of the file chosen last, in an earlier run
// too (Qt itself only remembers it within one run); a cancelled chooser
// leaves it.
void TestUpdateDialog::chooserStartsWhereTheLastFileWas()
{
    QVERIFY(QDir(dir.path()).mkpath("earlier"));
    QVERIFY(QDir(dir.path()).mkpath("now"));
    const QString earlier = dir.filePath("earlier");
    const QString now = dir.filePath("now");
    const QString path = now + "/cable.etm";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(100, 'x')) == 100);
    file.close();
    // Records the chooser's starting folder and cancels, then clicks Open; it returns an empty
    // string if the chooser never appeared.
    auto openedIn = [this] {
        QString where;
        answerFileChooser([&where](QFileDialog *chooser) {
            where = chooser->directory().absolutePath();
            chooser->reject();
        });
        dialog->findChild<QPushButton *>("openFile_pushButton")->click();
        return where;
    };

    // A file path is given and its folder is stored, so the chooser opens in earlier, not at
    // old.etm.
    AppSettings::rememberFolder(AppSettings::Folder::UpdateFiles, earlier + "/old.etm");
    QCOMPARE(openedIn(), earlier);
    // The cancelled chooser left the stored folder unchanged.
    QCOMPARE(AppSettings::lastFolder(AppSettings::Folder::UpdateFiles), earlier);
    chooseFile(*dialog, path);
    // A successful choice stores the new file's folder in place of the old one.
    QCOMPARE(AppSettings::lastFolder(AppSettings::Folder::UpdateFiles), now);
}

void TestUpdateDialog::initResets()
{
    auto *bar = dialog->findChild<QProgressBar *>("update_progressBar");
    // Progress is set to 5 of 8 so that a reset to 0 can be seen.
    dialog->SetProgressMax(8);
    dialog->SetProgress(5);
    dialog->ShowMessage("Update Successful !");
    dialog->EnableUpdateButton(true);
    dialog->Init();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(message()->text(), QString());
    QVERIFY(!updateButton()->isEnabled());
}

void TestUpdateDialog::updateButtonNotifies()
{
    QSignalSpy pressed(dialog, &UpdateDialog::UpdateButtonClicked);
    dialog->EnableUpdateButton(true);
    QTest::mouseClick(updateButton(), Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    dialog->EnableUpdateButton(false);
    // A click on a disabled button sends no clicked signal, so the count stays at 1.
    QTest::mouseClick(updateButton(), Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
}

void TestUpdateDialog::leaving_data()
{
    QTest::addColumn<QString>("how");
    // When true, the handler for UpdateDialogClosed closes the dialog once more, to show that the
    // notice is still sent only once.
    QTest::addColumn<bool>("listenerClosesAgain");
    QTest::newRow("Exit") << "exit" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("title bar") << "close" << false;
    QTest::newRow("Exit, listener closes again") << "exit" << true;
    QTest::newRow("title bar, listener closes again") << "close" << true;
}

// However the modal dialog is left, the file is closed and the window is told
// exactly once, also when the listener closes the dialog again meanwhile.
void TestUpdateDialog::leaving()
{
    QFETCH(QString, how);
    QFETCH(bool, listenerClosesAgain);
    // Hidden first, because exec shows the dialog modally on its own.
    dialog->hide();
    chooseFile(*dialog, writeFile(dir, "leave.etm", 100));
    QVERIFY(dialog->file().isOpen());

    QSignalSpy left(dialog, &UpdateDialog::UpdateDialogClosed);
    bool fileOpenAtNotice = true;
    // Records whether the file was still open at the moment of the notice; the test requires it to
    // be closed by then.
    connect(dialog, &UpdateDialog::UpdateDialogClosed, this, [&] {
        fileOpenAtNotice = dialog->file().isOpen();
        if (listenerClosesAgain)
            dialog->close();
    });
    // exec blocks in its own event loop, so the way of leaving is queued with a zero-delay timer
    // that runs inside that loop.
    QTimer::singleShot(0, this, [&] {
        if (how == "exit")
            QTest::mouseClick(dialog->findChild<QPushButton *>("exit_pushButton"), Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
    });
    // Returns once the dialog has been hidden by any of the three routes.
    dialog->exec();

    QCOMPARE(left.count(), 1);
    QVERIFY(!fileOpenAtNotice);
    QVERIFY(!dialog->isVisible());
}

QTEST_MAIN(TestUpdateDialog)
#include "tst_updatedialog.moc"
