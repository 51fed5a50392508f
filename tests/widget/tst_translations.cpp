/*
 * Tests the program's languages: picking one from the system's list and from the menu, each .ts
 * file being complete and up to date, no text clipped in any window in any language, files and
 * logs staying English, and composed lines, numbers, throttle results, flash lines and the help
 * showing translated. LanguageScope loads translators for the length of one test. Tests that
 * install a translator themselves remove it and reset the locale to C before comparing, so later
 * tests start in English. OneEntry stands in for a language file with one translated template, and
 * clippedTexts measures each visible text against the room its widget has.
 */
#include "aboutdialog.h"
#include "appsettings.h"
#include "commandline.h"
#include "discovery.h"
#include "flashjob.h"
#include "flashprogramming.h"
#include "imagecompare.h"
#include "jobrecorder.h"
#include "language.h"
#include "liveview.h"
#include "mainwindow.h"
#include "portdiagnosis.h"
#include "recording.h"
#include "replies.h"
#include "sample.h"
#include "supplyguard.h"
#include "supportlog.h"
#include "throttletestwindow.h"
#include "updatedialog.h"

#include "headlessprogram.h"
#include "mainwindowprobe.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace valvora;

namespace
{

QString tsPath(const QString &language)
{
    // The path of a language's .ts file in the source tree, fixed when the test is built.
    return QStringLiteral(VALVORA_SOURCE_DIR "/translations/valvora_%1.ts").arg(language);
}

// One message of a .ts file: its key and what the translator wrote.
struct TsMessage {
    QString context;
    QString source;
    QString comment;
    QString type; // of the translation: "", "unfinished", "vanished", "obsolete"
    QStringList forms;
    bool numerus = false;
    QString key() const
    {
        // The parts are joined with the unit separator character so that different triples give
        // different keys: context 'A' with source 'BC' does not collide with context 'AB' with
        // source 'C'.
        return context + QLatin1Char('\x1f') + source + QLatin1Char('\x1f') + comment;
    }
};

// Walks the XML once. The last <name> seen becomes the context of the messages after it, and each
// message is appended at its end tag. An unreadable file or malformed XML gives an empty list,
// which translated() reports as a failure.
QVector<TsMessage> readTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVector<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // m is reset at each message's start tag, so no field carries over from the message
            // before.
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                messages.append(m);
            continue;
        }
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            m = TsMessage();
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            m.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            // A numerus translation keeps its text in <numerusform> children, which the next
            // branch reads, so the forms are taken from them instead.
            if (!m.numerus)
                m.forms = QStringList{xml.readElementText()};
        } else if (name == QLatin1String("numerusform")) {
            m.forms.append(xml.readElementText());
        }
    }
    return xml.hasError() ? QVector<TsMessage>() : messages;
}

// %1..%99 (also %L1) and %n, each counted as often as it occurs.
QStringList placeholders(const QString &text)
{
    // Captures the digits or 'n' without the L, so '%L1' and '%1' count as the same. The list is
    // sorted so order does not matter: 'A %2 B %1' and 'B %1 A %2' give the same list. At most two
    // digits are read: '%100' counts as '10'.
    static const QRegularExpression pattern(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found.append(it.next().captured(1));
    found.sort();
    return found;
}

// Loads the program's and Qt's texts of one language for the test's run and
// takes them away again; English loads nothing.
class LanguageScope
{
  public:
    explicit LanguageScope(const QString &language)
    {
        // English needs no files, and loaded() stays true.
        if (language == QLatin1String("en")) {
            QLocale::setDefault(QLocale::c());
            return;
        }
        // Only the program's own file decides loaded(); Qt's own translation may be missing
        // without failing the test.
        loaded_ = own_.load(Language::fileOf(language));
        qt_.load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        // Qt asks the most recently installed translator first.
        QCoreApplication::installTranslator(&own_);
        QCoreApplication::installTranslator(&qt_);
        QLocale::setDefault(QLocale(language));
    }
    ~LanguageScope()
    {
        QCoreApplication::removeTranslator(&own_);
        QCoreApplication::removeTranslator(&qt_);
        // The locale is reset to C, not to whatever it was before the scope.
        QLocale::setDefault(QLocale::c());
    }
    bool loaded() const { return loaded_; }

  private:
    QTranslator own_;
    QTranslator qt_;
    bool loaded_ = true;
};

// One translated template of the lines composed below the window, for lines
// the language files may not have yet.
class OneEntry : public QTranslator
{
  public:
    // Only the pointer to source is kept, so the string must outlive the translator. Callers pass
    // a literal or a ComposedLine's source that lives until the translator is removed.
    OneEntry(const char *source, const QString &translation)
        : source_(source), translation_(translation)
    {
    }
    // A plain QTranslator with nothing loaded reports empty; this one loads no file but still
    // translates.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Answers only the 'Message' context and a source equal in content to the one given. Every
        // other lookup gets an empty string, so those texts stay in English.
        return qstrcmp(context, "Message") == 0 && qstrcmp(source, source_) == 0 ? translation_
                                                                                 : QString();
    }

  private:
    const char *source_;
    QString translation_;
};

// Removes mnemonic '&' markers while turning a literal '&&' into one '&': 'Save && &Quit' becomes
// 'Save & Quit'. The unit separator holds the place of '&&' during the swap.
QString withoutMnemonic(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x1f"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x1f'), QLatin1Char('&'));
    return text;
}

// The width of the widest line, since a text with line breaks needs only that much across.
int widest(const QFontMetrics &metrics, const QString &text)
{
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = qMax(width, metrics.horizontalAdvance(line));
    return width;
}

// Every text of `root` shown now that does not fit the room its widget has.
QStringList clippedTexts(QWidget *root, const QStringList &elidedOnPurpose)
{
    QStringList clipped;
    const auto note = [&](QWidget *w, const QString &text) {
        // Widgets named in elidedOnPurpose are never reported.
        if (!elidedOnPurpose.contains(w->objectName()))
            clipped.append(
                QStringLiteral("%1 (%2): \"%3\"")
                    .arg(w->objectName(), QLatin1String(w->metaObject()->className()), text));
    };
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // isVisibleTo(root) treats a label on a hidden tab page as hidden, so each page's labels
        // are checked only while that page is shown.
        if (!label->isVisibleTo(root) || label->text().isEmpty())
            continue;
        // A wrapping label must fit in height at its present width; any other label must have at
        // least its minimum width.
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : label->minimumSizeHint().width() <= label->width();
        if (!fits)
            note(label, label->text());
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // Buttons inside a tab bar are skipped, since tab texts are checked separately below.
        if (!button->isVisibleTo(root) || button->text().isEmpty() ||
            qobject_cast<QTabBar *>(button->parentWidget()))
            continue;
        // A tool button with an icon shows no text unless its style says so.
        const auto *tool = qobject_cast<QToolButton *>(button);
        if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        // Push buttons pad their text with the style's margins; the text
        // itself must fit inside the button's frame.
        const int room = button->width() - (qobject_cast<QPushButton *>(button) ? 4 : 0);
        int needed = widest(button->fontMetrics(), withoutMnemonic(button->text()));
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        // Check boxes and radio buttons also need room for the indicator and the gap after it.
        if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QToolButton *>(button))
            needed +=
                button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        if (needed > room)
            note(button, button->text());
    }
    for (QGroupBox *box : root->findChildren<QGroupBox *>()) {
        if (box->isVisibleTo(root) && !box->title().isEmpty() &&
            widest(box->fontMetrics(), withoutMnemonic(box->title())) > box->width())
            note(box, box->title());
    }
    // The status bar draws its message from 6 px in up to 2 px before the
    // first widget on its right, and cuts what does not fit there.
    for (QStatusBar *bar : root->findChildren<QStatusBar *>()) {
        const QString message = bar->currentMessage();
        if (!bar->isVisibleTo(root) || message.isEmpty())
            continue;
        // The right edge starts 12 px short of the bar's end and is pulled in to 2 px before each
        // visible child other than the size grip.
        int right = bar->width() - 12;
        for (QWidget *w : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisibleTo(bar) && !qobject_cast<QSizeGrip *>(w))
                right = qMin(right, w->x() - 2);
        // Example: a 500 px bar with nothing on its right leaves 500 - 12 - 6 = 482 px for the
        // message.
        if (bar->fontMetrics().horizontalAdvance(message) > right - 6)
            note(bar, message);
    }
    for (QTabBar *bar : root->findChildren<QTabBar *>()) {
        if (!bar->isVisibleTo(root))
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            // A tab must hold its text plus the style's horizontal padding, and must end inside
            // the bar; a tab reaching past the bar's width is cut off.
            const int needed = widest(bar->fontMetrics(), withoutMnemonic(bar->tabText(i))) +
                               bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            if (tab.width() < needed || tab.right() >= bar->width())
                note(bar, bar->tabText(i));
        }
    }
    return clipped;
}

// Shows `window`, then every page of every tab view in it in turn, and
// collects what is clipped on any of them.
QStringList clippedOnEveryPage(QWidget *window, const QStringList &elidedOnPurpose = {})
{
    window->show();
    // If the window is never exposed this comes back as a single entry, so the caller's check
    // fails with a reason.
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("window not shown")};
    // What was laid out on showing may ask for another pass.
    QCoreApplication::processEvents();
    QStringList clipped = clippedTexts(window, elidedOnPurpose);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        // A disabled tab widget is enabled while its pages are walked, then set back to page 0 and
        // to its former state.
        const bool enabled = tabs->isEnabled();
        tabs->setEnabled(true);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // Each text is added once, though several pages show some of the same widgets.
            for (const QString &text : clippedTexts(window, elidedOnPurpose))
                if (!clipped.contains(text))
                    clipped.append(text);
        }
        tabs->setCurrentIndex(0);
        tabs->setEnabled(enabled);
    }
    return clipped;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        // Set before any window is made. The default locale starts as C, so numbers are formatted
        // as in English until a test changes it.
        qputenv("VALVORA_PORTS", "");
        QLocale::setDefault(QLocale::c());
    }

    void pick_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QString>("language");
        // Region and locale forms reduce to their language.
        QTest::newRow("region form") << QStringList{QStringLiteral("de-DE")} << "de";
        QTest::newRow("locale form") << QStringList{QStringLiteral("fr_CA")} << "fr";
        // The first wanted language that is available wins: 'it' is passed over, so 'es-MX' gives
        // es before 'de' is reached.
        QTest::newRow("first known wins") << QStringList{"it", "es-MX", "de"} << "es";
        // English counts as a known language, so it wins over a language listed after it.
        QTest::newRow("English before another") << QStringList{"en-GB", "de"} << "en";
        QTest::newRow("C locale") << QStringList{QStringLiteral("C")} << "en";
        // A list with no available language, an empty list and the C locale all fall back to
        // English.
        QTest::newRow("none known") << QStringList{"it", "pt-BR"} << "en";
        QTest::newRow("nothing") << QStringList{} << "en";
    }

    void pick()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QString, language);
        QCOMPARE(Language::pick(wanted), language);
    }

    void menuStoresTheChoice_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("stored");
        QTest::newRow("Deutsch") << "language_de_action"
                                 << "de";
        QTest::newRow("English") << "language_en_action"
                                 << "en";
        QTest::newRow("System") << "language_system_action"
                                << "";
    }

    // A choice is stored, checked the next time and said to take effect at
    // the next start; System forgets the choice.
    void menuStoresTheChoice()
    {
        QFETCH(QString, action);
        QFETCH(QString, stored);
        // With French stored, a new window must show the French action checked.
        AppSettings::setLanguage(QStringLiteral("fr"));
        {
            // The window is destroyed at the end of this block, before the stored choice is read
            // back and a second window is built.
            MainWindow window;
            auto *french = window.findChild<QAction *>(QStringLiteral("language_fr_action"));
            QVERIFY(french);
            QVERIFY(french->isChecked());
            auto *chosen = window.findChild<QAction *>(action);
            QVERIFY(chosen);
            chosen->trigger();
            QVERIFY(!window.statusBar()->currentMessage().isEmpty());
        }
        QCOMPARE(AppSettings::language(), stored);
        MainWindow again;
        const QList<QAction *> checked =
            again.findChild<QMenu *>(QStringLiteral("language_menu"))->actions();
        QStringList names;
        for (QAction *a : checked)
            if (a->isChecked())
                names.append(a->objectName());
        // Exactly one language action is checked in the new window, the one triggered, System
        // included.
        QCOMPARE(names, QStringList{action});
        // The choice is cleared so that later tests start with the system language.
        AppSettings::setLanguage(QString());
    }

    void translated_data()
    {
        QTest::addColumn<QString>("language");
        // Every available language except the first gets a row; current and filesStayEnglish reuse
        // these rows.
        for (const QString &language : Language::available().mid(1))
            QTest::newRow(qPrintable(language)) << language;
    }

    // Every entry translated, and with the place-holders of its source.
    void translated()
    {
        QFETCH(QString, language);
        const QVector<TsMessage> messages = readTs(tsPath(language));
        QVERIFY2(!messages.isEmpty(), qPrintable(tsPath(language)));
        QStringList problems;
        for (const TsMessage &m : messages) {
            const QString where = m.context + QStringLiteral(": ") + m.source;
            if (!m.type.isEmpty())
                problems.append(m.type + QStringLiteral(": ") + where);
            const QStringList wanted = placeholders(m.source);
            for (const QString &form : m.forms) {
                // An empty form is reported only when the entry has no type, since a typed entry
                // was already reported above.
                if (form.isEmpty() && m.type.isEmpty())
                    problems.append(QStringLiteral("empty: ") + where);
                else if (!form.isEmpty() && placeholders(form) != wanted)
                    problems.append(QStringLiteral("place-holders differ: ") + where);
            }
        }
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 entries: %3")
                                .arg(problems.size())
                                .arg(messages.size())
                                .arg(problems.mid(0, 20).join(QStringLiteral("\n")))));
    }

    void current_data() { translated_data(); }

    // The sources hold no text that the .ts file lacks, and the .ts file no
    // text that the sources no longer have.
    void current()
    {
        QFETCH(QString, language);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // lupdate runs on a copy, so the .ts file in the source tree is left as it is.
        const QString copy = dir.filePath(QFileInfo(tsPath(language)).fileName());
        QVERIFY(QFile::copy(tsPath(language), copy));
        QProcess lupdate;
        lupdate.setWorkingDirectory(QStringLiteral(VALVORA_SOURCE_DIR));
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // The inputs are one '|'-separated list set when the test is built, run from the source
        // tree. -no-obsolete drops entries the sources no longer have, so those vanish from the
        // copy's keys.
        lupdate.start(QStringLiteral(VALVORA_LUPDATE),
                      QStringLiteral(VALVORA_LUPDATE_INPUTS).split(QLatin1Char('|')) +
                          QStringList{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                                      QStringLiteral("-locations"), QStringLiteral("relative"),
                                      QStringLiteral("-ts"), copy});
        // lupdate gets up to five minutes.
        QVERIFY(lupdate.waitForFinished(300000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
        QStringList before, after;
        // Keys hold only context, source and comment, so changes to translations or locations are
        // not counted as differences.
        for (const TsMessage &m : readTs(tsPath(language)))
            before.append(m.key());
        for (const TsMessage &m : readTs(copy))
            after.append(m.key());
        before.sort();
        after.sort();
        QStringList added, gone;
        // added holds keys in the updated copy but not in the file, which are texts new in the
        // sources; gone holds the reverse.
        for (const QString &key : after)
            if (!before.contains(key))
                added.append(key);
        for (const QString &key : before)
            if (!after.contains(key))
                gone.append(key);
        QVERIFY2(added.isEmpty() && gone.isEmpty(),
                 qPrintable(
                     QStringLiteral("new in the sources: %1\nno longer in them: %2")
                         .arg(added.join(QStringLiteral(", ")), gone.join(QStringLiteral(", ")))));
    }

    void nothingClipped_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : Language::available())
            QTest::newRow(qPrintable(language)) << language;
    }

    // English is the control: the forms as they are fit their texts.
    void nothingClipped()
    {
        QFETCH(QString, language);
        LanguageScope scope(language);
        // A language whose file fails to load would otherwise pass while showing English.
        QVERIFY(scope.loaded());
        QStringList clipped;
        {
            MainWindow window;
            // A module with a long past, on a cable with a long serial.
            const std::array<quint8, 8> serial{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
            // A long status line and a 'seen before' note are put in place before measuring, so
            // the window is checked with long texts in it.
            window.statusBar()->showMessage(Discovery::connectedLine(serial).shown());
            const QString seen = history::seenBeforeText(
                {63, QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC), QStringLiteral("PASS")});
            // Emitting the recorder's signal by hand puts the note into the window.
            emit window.findChild<history::JobRecorder *>()->seenBefore(seen);
            clipped += clippedOnEveryPage(&window);
            // The note gives way, and keeps the whole of it at hand.
            auto *note = window.findChild<QLabel *>(QStringLiteral("seenBeforeLabel"));
            QCOMPARE(note->text(), seen);
            // The note carries a tooltip only when the text does not fit the label's contents, and
            // then the tooltip holds the whole text.
            const bool whole =
                note->fontMetrics().horizontalAdvance(seen) <= note->contentsRect().width();
            QCOMPARE(note->toolTip(), whole ? QString() : seen);
        }
        {
            // Each window is built, checked and destroyed in its own block, while the scope's
            // language stays loaded for all of them.
            AboutDialog about;
            clipped += clippedOnEveryPage(&about);
        }
        {
            UpdateDialog update;
            clipped += clippedOnEveryPage(&update);
        }
        {
            ThrottleTestWindow throttle;
            clipped += clippedOnEveryPage(&throttle);
        }
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    }

    void filesStayEnglish_data() { translated_data(); }

    // Programs and whoever helps read these: the language shown changes
    // neither their words nor their numbers.
    void filesStayEnglish()
    {
        QFETCH(QString, language);
        // Builds a one-sample recording and a support log and returns them as one text. It runs
        // once in English and once with the language loaded, and both results must match.
        const auto produce = [] {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("r.csv"));
            RunOrigin origin;
            origin.etmSerial = QStringLiteral("12345");
            origin.start = QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30));
            QString error;
            {
                auto writer = RecordingWriter::create(path, origin, &error);
                if (!writer)
                    return error;
                Sample s;
                s.time = 1.25;
                s.tps1Degrees = 12.5;
                s.supplyVolts = 13.75;
                writer->append(s);
            }
            // The writer's block has ended before the file is read back.
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            SupportInfo info;
            info.program = QStringLiteral("Valvora 2.1");
            info.infoLines = QStringList{QStringLiteral("Flash write successful !")};
            return QString::fromUtf8(file.readAll()) +
                   supportLogText(info, QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30))) +
                   supportLogContents();
        };
        // The English output is taken before the scope loads the language.
        const QString english = produce();
        LanguageScope scope(language);
        QVERIFY(scope.loaded());
        QCOMPARE(produce(), english);
    }

    void composedLinesShownInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<ComposedLine>("line");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("shown");
        const std::array<quint8, 8> serial{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};
        QTest::newRow("status line, Deutsch")
            << "de" << Discovery::connectedLine(serial)
            << QStringLiteral("Ger\u00e4t verbunden! Seriennr.: %1")
            << "Device connected ! Serial no.: 0123456789abcdef"
            << QStringLiteral("Ger\u00e4t verbunden! Seriennr.: 0123456789abcdef");
        // Per the English text, batteryLine(1187) reads 11.87; the '%L1' in the German template
        // gives the locale's form, 11,87. In the French row, 5 reads 0.05.
        QTest::newRow("battery, Deutsch")
            << "de" << batteryLine(1187) << "Batteriespannung: %L1 Volt"
            << "Battery voltage: 11.87 Volts"
            << "Batteriespannung: 11,87 Volt";
        QTest::newRow("battery, Fran\u00e7ais")
            << "fr" << batteryLine(5) << "Tension de la batterie : %L1 V"
            << "Battery voltage: 0.05 Volts"
            << "Tension de la batterie : 0,05 V";
        PortDiagnosis busy;
        busy.cause = PortDiagnosis::Cause::Busy;
        busy.port = QStringLiteral("/dev/ttyUSB0");
        busy.holder = QStringLiteral("minicom (pid 4242)");
        // The German template covers only the first sentence, so the line shown is just that
        // template filled in, shorter than the English.
        QTest::newRow("port problem, Deutsch")
            << "de" << busy.line() << "%1 wird von einem anderen Programm benutzt: %2."
            << "/dev/ttyUSB0 is in use by another program: minicom (pid 4242). Close that "
               "program and the cable is found again."
            << "/dev/ttyUSB0 wird von einem anderen Programm benutzt: minicom (pid 4242).";
        // A value that holds a place-holder (a part number read from the
        // module) is never filled itself.
        QTest::newRow("value holding a place-holder, Deutsch")
            << "de"
            << ComposedLine{QT_TRANSLATE_NOOP("Message", "Nothing written: the image is for "
                                                         "hardware %1, the ETM is %2."),
                            {QStringLiteral("0281%2"), QStringLiteral("0281B")}}
            << QStringLiteral("Nichts geschrieben: das Image ist f\u00fcr Hardware %1, das "
                              "Steuerger\u00e4t ist %2.")
            << "Nothing written: the image is for hardware 0281%2, the ETM is 0281B."
            << QStringLiteral("Nichts geschrieben: das Image ist f\u00fcr Hardware 0281%2, das "
                              "Steuerger\u00e4t ist 0281B.");
        const QString warning =
            QStringLiteral("WARNUNG: die Versorgung ist w\u00e4hrend des Schreibens auf %1 V "
                           "gefallen. Nichts abklemmen; jetzt ein Ladeger\u00e4t oder "
                           "Labornetzteil anschlie\u00dfen.");
        // The German template takes '%L1' in place of %1, so 1040 shows as 10,40 where the English
        // has 10.40.
        QTest::newRow("supply dropping during a write, Deutsch")
            << "de" << *supply::WriteWatch().reading(1040, true) << warning.arg("%L1")
            << "WARNING: the supply has dropped to 10.40 V during the write. Do not disconnect "
               "anything; connect a charger or bench supply now."
            << warning.arg("10,40");
        // Plain integers, so no decimal separator comes into it.
        QTest::newRow("file count, Fran\u00e7ais")
            << "fr" << ComposedLine{QT_TRANSLATE_NOOP("Message", "File %1 of %2"), {3, 12}}
            << "Fichier %1 sur %2"
            << "File 3 of 12"
            << "Fichier 3 sur 12";
    }

    // A line composed below the window reads in the user's language on
    // screen, numbers in its form, while what the log and files take stays
    // English.
    void composedLinesShownInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(ComposedLine, line);
        QFETCH(QString, translation);
        QFETCH(QString, english);
        QFETCH(QString, shown);
        // Before any translator is installed, shown() gives the English text.
        QCOMPARE(line.shown(), english);
        // The one-entry translator answers only this line's source, so everything else stays
        // English.
        OneEntry entry(line.source, translation);
        QCoreApplication::installTranslator(&entry);
        QLocale::setDefault(QLocale(language));
        const QString translated = line.shown();
        // english() is taken while the translator and the locale are still in place, which proves
        // it ignores both.
        const QString logged = line.english();
        // Both are taken away before comparing, since a failing comparison returns at once and
        // would leave them in place for later tests.
        QCoreApplication::removeTranslator(&entry);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(translated, shown);
        QCOMPARE(logged, english);
    }

    // The window takes a reply's line in the language, not the English one.
    void windowShowsComposedLinesInTheLanguage()
    {
        MainWindow window;
        MainWindowProbe probe{window};
        OneEntry entry(QT_TRANSLATE_NOOP("Message", "Battery voltage: %1 Volts"),
                       QStringLiteral("Batteriespannung: %L1 Volt"));
        QCoreApplication::installTranslator(&entry);
        QLocale::setDefault(QLocale(QStringLiteral("de")));
        // The reply is handed to the window through the probe while the German entry and locale
        // are active.
        probe.reply(0x10, QByteArray::fromHex("01 05 d204 0000"));
        const auto *battery = window.findChild<QLineEdit *>("battery_lineEdit");
        // Read before the translator is removed, as the field keeps the text set when the reply
        // came in.
        const QString shown = battery->text();
        QCoreApplication::removeTranslator(&entry);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shown, QStringLiteral("Batteriespannung: 12,34 Volt"));
        // What the support log takes from the window.
        QCOMPARE(battery->property("sourceText").toString(),
                 QStringLiteral("Battery voltage: 12.34 Volts"));
    }

    // A throttle check's values, limit and diagnosis read in German, numbers
    // in its form, in the result window, while the lines printed for scripts
    // (and kept in the history) stay English.
    void throttleResultsShownInTheLanguage()
    {
        ThrottleRecord run;
        // Two rest samples at 10.5 and 10.25 put the supply below its lower limit of 11.0.
        for (double volts : {10.5, 10.25}) {
            Sample s;
            s.supplyVolts = volts;
            s.actualDegrees = 7;
            s.tps1Millivolts = 804;
            s.tps2Millivolts = 840;
            run.add(ThrottlePhase::Rest, s);
        }
        const QVector<CheckResult> checks = runChecks(run, ThrottleLimits());
        const Verdict verdict = overallVerdict(checks, true);
        // Taken before German is loaded; the same call after loading must give equal lines.
        const QStringList printed = verdictLines(checks, verdict);
        QCOMPARE(printed.mid(0, 2),
                 (QStringList{"Supply: FAIL, 10.25 to 10.50 V (limit 11.0 to 15.0 V)",
                              "  diagnosis: Not a fault of the module: bring the supply within "
                              "11.0 to 15.0 V and test again"}));
        LanguageScope scope(QStringLiteral("de"));
        QVERIFY(scope.loaded());
        ThrottleTestWindow window;
        window.showResult(run, checks, verdict, QString());
        const auto *table = window.findChild<QTableWidget *>("throttleTestChecks_tableWidget");
        QVERIFY(table);
        // Column 2 holds the measured range and column 3 the limit, both with German decimal
        // commas.
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("10,25 bis 10,50 V"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("11,0 bis 15,0 V"));
        QCOMPARE(window.findChild<QLabel *>("throttleTestDiagnosis_label")->text(),
                 QStringLiteral("Kein Fehler des Moduls: Versorgung auf 11,0 bis 15,0 V bringen "
                                "und erneut pr\u00fcfen"));
        QCOMPARE(verdictLines(checks, verdict), printed);
    }

    // What the flash jobs say: the box before a write into a module left in
    // programming mode (answered in the language, the image it names too),
    // the chip's lines and the comparison of two images. The logs keep the
    // English.
    void flashLinesShownInTheLanguage_data()
    {
        QTest::addColumn<ComposedLine>("line");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        // The nested file line is itself composed, so it is translated inside the box text too.
        const ComposedLine file{QT_TRANSLATE_NOOP("Message", "image file %1 of %2"), {2, 3}};
        QTest::newRow("programming mode box")
            << flash::FlashJob::bootModeText(file, "Hardware: 0281", true)
            << "das dabei geschrieben wurde, Image-Datei 2 von 3:\nHardware: 0281"
            << "that write was writing, image file 2 of 3:\nHardware: 0281";
        const std::array<quint8, 4> chip{0x00, 0x20, 0x00, 0xD4};
        QTest::newRow("flash chip")
            << flash::chipIdLines(chip.data()).at(2) << QStringLiteral("Ger\u00e4te-ID: M29F200BB")
            << "Device ID: M29F200BB";
        const flash::ImageRecords left{{"30785420 AC", "30785421 AA", "30785865 AA", "30785867 AA"},
                                       "27.11.2016 15:02"};
        flash::ImageRecords right = left;
        // Only software 1 and the reading date differ, so the comparison names just those two.
        right.id.software1 = "30785866 AA";
        right.readingDate = "04.06.2018 11:20";
        QTest::newRow("comparison")
            << flash::comparisonLine(2, 4, flash::compareImages(left, right))
            << "Image-Datei 2 verglichen mit Image-Datei 4: sie unterscheiden sich in Software 1, "
               "Lesedatum."
            << "Image file 2 compared with image file 4: they differ in software 1, reading date.";
    }

    void flashLinesShownInTheLanguage()
    {
        QFETCH(ComposedLine, line);
        QFETCH(QString, german);
        QFETCH(QString, english);
        LanguageScope scope(QStringLiteral("de"));
        QVERIFY(scope.loaded());
        // contains is used because the lines hold more text around the part checked.
        QVERIFY2(line.shown().contains(german), qPrintable(line.shown()));
        QVERIFY2(line.english().contains(english), qPrintable(line.english()));
    }

    void numbersInTheLanguagesForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("supply");
        QTest::newRow("English") << "en"
                                 << "12.00  V";
        QTest::newRow("Deutsch") << "de"
                                 << "12,00  V";
        QTest::newRow("Fran\u00e7ais") << "fr"
                                       << "12,00  V";
        QTest::newRow("Espa\u00f1ol") << "es"
                                      << "12,00  V";
    }

    // Numbers on screen take the language's decimal separator; English
    // keeps the point.
    void numbersInTheLanguagesForm()
    {
        QFETCH(QString, language);
        QFETCH(QString, supply);
        LanguageScope scope(language);
        LiveDataBlock block{};
        block[5] = 228; // 12 V in the supply's counts
        const LiveDataTexts texts = liveDataTexts(block);
        // Only the end of the supply text is compared, so any label before the value does not
        // matter.
        QCOMPARE(texts.supply.right(supply.size()), supply);
    }

    // The program started under LANGUAGE=de speaks German from its first
    // word: its help is the German one, not the English.
    void programFollowsTheSystemLanguage()
    {
        QTemporaryDir home;
        QProcess program;
        QProcessEnvironment env;
        // A fresh config home keeps any stored language choice from applying. LC_ALL is set to C,
        // so only LANGUAGE asks for German.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
        startWithoutWindow(program, {QStringLiteral("--help")}, env);
        QVERIFY(program.waitForFinished(120000));
        QCOMPARE(program.exitCode(), 0);
        const QString shown = QString::fromUtf8(program.readAllStandardOutput());
        // The English and German help are both built in this process with the same parser, before
        // and after German is loaded.
        const QString english =
            parseCommandLine({QStringLiteral("valvora"), QStringLiteral("--help")}).text;
        LanguageScope scope(QStringLiteral("de"));
        const QString german =
            parseCommandLine({QStringLiteral("valvora"), QStringLiteral("--help")}).text;
        QCOMPARE(shown, german);
        // Guards against a pass where both help texts are English.
        QVERIFY2(german != english, "the help has no German text");
    }

    // The window built with German loaded shows German on its tabs and
    // buttons: most of their texts differ from the English ones (a few, such
    // as "Info", may be the same word in both).
    void windowShowsTheLanguage()
    {
        // Collects a new window's tab texts and push button texts in findChildren order, which is
        // the same for both windows since they are built the same way.
        const auto texts = [] {
            MainWindow window;
            QStringList shown;
            for (QTabWidget *tabs : window.findChildren<QTabWidget *>())
                for (int i = 0; i < tabs->count(); ++i)
                    shown.append(tabs->tabText(i));
            for (QPushButton *button : window.findChildren<QPushButton *>())
                shown.append(button->text());
            return shown;
        };
        const QStringList english = texts();
        LanguageScope scope(QStringLiteral("de"));
        const QStringList german = texts();
        // Equal counts make the index-by-index comparison below line up.
        QCOMPARE(german.size(), english.size());
        QStringList same;
        for (int i = 0; i < english.size(); ++i)
            if (german[i] == english[i])
                same.append(english[i]);
        // Fewer than a quarter may match: with 20 texts, at most 4 may be the same in both, since
        // 5 * 4 is not below 20.
        QVERIFY2(same.size() * 4 < english.size(), qPrintable(same.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
