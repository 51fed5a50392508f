#include "appsettings.h"

#include <QtTest>

#include <QDir>
#include <QTemporaryDir>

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
        AppSettings::rememberFolder(Folder::UpdateFiles, updates + "/cable.etm");
        AppSettings::rememberFolder(Folder::Reports, reports + "/test.pdf");
        AppSettings::rememberFolder(Folder::Reports, QString()); // a cancelled chooser
        QCOMPARE(AppSettings::lastFolder(Folder::UpdateFiles), updates);
        QCOMPARE(AppSettings::lastFolder(Folder::Reports), reports);
        QCOMPARE(AppSettings::lastFolder(Folder::Recordings), QString());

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
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
