/*
 * Tests AppSettings, which keeps per-kind folders and window geometry in the QSettings file.
 * init() gives each test a valid temporary folder and a reset store, so no value carries over. The
 * last test swaps the settings file for a named pipe and then restores the user path, so it must
 * leave QSettings pointing at the usual file again.
 */
#include "appsettings.h"

#include <QtTest>

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace valvora;

using Folder = AppSettings::Folder;

class TestAppSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

  private slots:
    void init()
    {
        QVERIFY(dir_.isValid());
        // Without this reset, values remembered by one test would show up in the next.
        AppSettings::reset();
    }

    // Each kind keeps its own folder; a folder that has gone is not offered.
    void foldersByKind()
    {
        QVERIFY(QDir(dir_.path()).mkpath("updates"));
        QVERIFY(QDir(dir_.path()).mkpath("reports"));
        const QString updates = dir_.filePath("updates");
        const QString reports = dir_.filePath("reports");

        QCOMPARE(AppSettings::lastFolder(Folder::UpdateFiles), QString());
        // A file path is remembered as its folder: updates/cable.etm gives updates.
        AppSettings::rememberFolder(Folder::UpdateFiles, updates + "/cable.etm");
        AppSettings::rememberFolder(Folder::Reports, reports + "/test.pdf");
        // An empty path keeps the Reports folder remembered just before.
        AppSettings::rememberFolder(Folder::Reports, QString()); // a cancelled chooser
        QCOMPARE(AppSettings::lastFolder(Folder::UpdateFiles), updates);
        QCOMPARE(AppSettings::lastFolder(Folder::Reports), reports);
        QCOMPARE(AppSettings::lastFolder(Folder::Recordings), QString());

        // With the folder gone, lastFolder must return nothing.
        QVERIFY(QDir(reports).removeRecursively());
        QCOMPARE(AppSettings::lastFolder(Folder::Reports), QString());
    }

    void resetForgetsEverything()
    {
        AppSettings::rememberFolder(Folder::Recordings, dir_.filePath("run.csv"));
        AppSettings::setWindowGeometry("geometry");
        QCOMPARE(AppSettings::windowGeometry(), QByteArray("geometry"));
        AppSettings::reset();
        QCOMPARE(AppSettings::lastFolder(Folder::Recordings), QString());
        QCOMPARE(AppSettings::windowGeometry(), QByteArray());
    }

    // A named pipe where the settings file goes: the program goes on with
    // settings of its own run instead of waiting at the first setting.
    void settingsFileThatIsAPipe()
    {
        const QString file = QSettings().fileName();
        QVERIFY(!file.isEmpty());
        // A regular or absent file leaves the path alone and gives an empty message.
        QCOMPARE(AppSettings::avoidIrregularFile(), QString());
        QFile::remove(file);
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));
        // A pipe with mode 0600 now sits where the settings file goes.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        const QString said = AppSettings::avoidIrregularFile();
        // The user config location, saved to put the settings path back afterwards.
        const QString userPath =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // The pipe is removed before the checks, so a failing comparison does not leave it behind.
        QFile::remove(file);
        QCOMPARE(said,
                 file + " is not a regular file: settings are neither read from it nor saved");
        // The settings now use another file, and a value set there still reads back.
        QVERIFY(QSettings().fileName() != file);
        AppSettings::setWindowGeometry("geometry");
        QCOMPARE(AppSettings::windowGeometry(), QByteArray("geometry"));
        // Setting the user path back must restore the original file name.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userPath);
        QCOMPARE(QSettings().fileName(), file);
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
