/*
 * Checks the program's bundled resources: each listed picture loads with the right shape and
 * background, the icon file holds the sizes a desktop requests, the display font registers under
 * one stable family, and every resource path written in the sources exists. pictures_data feeds
 * one row per picture path to pictures; the other three slots run once each.
 * referencedResourcesExist scans the source tree named by VALVORA_SOURCE_DIR, a path fixed when
 * the test is built, so that tree must still be in place when the test runs.
 */
#include "appfont.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QtTest>

using namespace valvora;

class ResourcesTest : public QObject
{
    Q_OBJECT

  private slots:
    void pictures_data();
    void pictures();
    void iconFile();
    void displayFont();
    void referencedResourcesExist();
};

void ResourcesTest::pictures_data()
{
    QTest::addColumn<QString>("path");

    // Several drawings are listed both as PNG and as BMP; pictures tells them apart by extension,
    // since each kind has its own background rule.
    const char *const paths[] = {
        ":/images/images/throttle.png",
        ":/images/images/icon-firmware.png",
        ":/images/images/data-cable-empty.bmp",
        ":/images/images/data-cable-ok.bmp",
        ":/images/images/data-cable-nc.bmp",
        ":/images/images/battery-grey.bmp",
        ":/images/images/battery-red.bmp",
        ":/images/images/battery-yellow.bmp",
        ":/images/images/battery-green.bmp",
        ":/images/images/throttle.bmp",
        ":/images/images/throttle-ok.bmp",
        ":/images/images/SD_ERR.png",
        ":/images/images/SD_OK.png",
        ":/images/images/SD_fault.png",
        ":/images/images/up-arrow-png.png",
        ":/images/images/up-arrow-green-png.png",
        ":/images/images/down-arrow-png.png",
        ":/images/images/down-arrow-green-png.png",
        ":/images/images/battery-white.bmp",
        ":/images/images/battery-white.png",
        ":/images/images/battery-grey.png",
        ":/images/images/battery-red.png",
        ":/images/images/battery-yellow.png",
        ":/images/images/battery-green.png",
        ":/images/images/data-cable-empty.png",
        ":/images/images/data-cable-ok.png",
        ":/images/images/data-cable-nc.png",
    };
    // The row name is the path itself, so a failing row names the picture it failed on.
    for (const char *path : paths)
        QTest::newRow(path) << QString::fromLatin1(path);
}

// Each picture loads, is square and large enough for the 32 to 40 pixel
// widgets, and blends into the window: PNGs are transparent around the
// drawing, BMPs (no transparency) are filled with the window's own colour.
void ResourcesTest::pictures()
{
    QFETCH(QString, path);

    // A QImage built from a ':/' path reads from the compiled resources; a missing or unreadable
    // entry gives a null image, which the next check reports with its path.
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.width(), image.height());
    QVERIFY(image.width() >= 32);
    QVERIFY(image.width() <= 256);

    const QColor corner = image.pixelColor(0, 0);
    if (path.endsWith(".bmp")) {
        // The palette Qt gives QMainWindow is the colour a BMP must be filled with; name() gives
        // the #rrggbb form, so alpha plays no part in the comparison.
        const QColor window = QApplication::palette("QMainWindow").color(QPalette::Window);
        QCOMPARE(corner.name(), window.name());
        // The opposite corner is checked too, so a fill that covers only part of the background is
        // caught.
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1).name(), window.name());
    } else {
        // A PNG must carry alpha and be fully transparent at the top-left; a PNG with a solid
        // background fails here.
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(corner.alpha(), 0);
    }
    // not blank: the drawing covers a fair part of the picture
    int drawn = 0;
    // Counts pixels that differ from the top-left one, which the checks above proved to be
    // background. Example: a 32 by 32 picture needs more than 128 of them (1024 / 8).
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != image.pixel(0, 0);
    QVERIFY2(drawn > image.width() * image.height() / 8, qPrintable(QString::number(drawn)));
}

// The program's icon file carries the sizes a desktop asks for, each readable.
void ResourcesTest::iconFile()
{
    // For an .ico file QImageReader treats each stored size as a separate image, reached in turn
    // with jumpToImage.
    QImageReader reader(":/images/icon.ico");
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QSet<int> sides;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.width(), image.height());
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        // Repeated sides collapse in the set; only the presence of the four sizes below matters,
        // and extra sizes are allowed.
        sides.insert(image.width());
    }
    for (int side : {16, 32, 48, 256})
        QVERIFY2(sides.contains(side), qPrintable(QString::number(side)));

    const QIcon icon(":/images/icon.ico");
    // Asking QIcon for 32 by 32 proves the file also works through QIcon, not only through
    // QImageReader.
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

void ResourcesTest::displayFont()
{
    // registerAppFont returns the family name; a second call must return the same name, and
    // appFontFamily must report that one as well.
    const QString family = registerAppFont();
    QVERIFY(!family.isEmpty());
    QCOMPARE(registerAppFont(), family);
    QCOMPARE(appFontFamily(), family);

    QFont font(family);
    font.setPixelSize(40);
    // QFontInfo reports the family actually matched; if the font could not be used Qt would fall
    // back to another family and this comparison would fail.
    QCOMPARE(QFontInfo(font).family(), family);
}

// Every resource path written in the program's forms and sources exists, so
// a misspelt picture in a style sheet or form cannot go unnoticed (Qt shows
// nothing and warns nowhere).
void ResourcesTest::referencedResourcesExist()
{
    const QString root = QStringLiteral(VALVORA_SOURCE_DIR);
    // Matches ':/' followed by path characters and an image or font extension, case-insensitively,
    // so '.PNG' counts too. Paths built at run time or ending in other extensions are not seen.
    const QRegularExpression resourcePath(R"(:/[A-Za-z0-9_./-]+\.(?:png|bmp|ico|ttf))",
                                          QRegularExpression::CaseInsensitiveOption);
    // Skips build folders (any name starting with 'build'), tests, tools and .git; it is matched
    // against the path below root, so the root's own location can never cause a skip.
    const QRegularExpression skipped(R"(/(?:build[^/]*|tests|tools|\.git)/)");

    QStringList missing;
    int found = 0;
    QDirIterator files(root, {"*.ui", "*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        // file.mid(root.size()) keeps the leading slash, which the skip pattern needs to match a
        // top-level folder.
        if (skipped.match(file.mid(root.size())).hasMatch())
            continue;
        QFile source(file);
        QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Text));
        // The whole file is read as UTF-8; every match is counted, including a path that appears
        // many times.
        auto matches = resourcePath.globalMatch(QString::fromUtf8(source.readAll()));
        while (matches.hasNext()) {
            const QString path = matches.next().captured();
            ++found;
            // QFile::exists on a ':/' path looks in the resources compiled into this test program,
            // so the program's resources must be linked into it.
            if (!QFile::exists(path))
                missing << file.mid(root.size() + 1) + ": " + path;
        }
    }
    // Guards against a wrong root or pattern: finding no paths at all would otherwise pass
    // silently.
    QVERIFY2(found > 0, "no resource path found in the sources");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join('\n')));
}

QTEST_MAIN(ResourcesTest)
#include "tst_resources.moc"
