/*
 * Turns the program's arguments into a CommandLine value without needing an application object or
 * a display. Each option is one OptionEntry from programOptions: the same table registers the
 * option with a QCommandLineParser, writes its help row and, through its apply function, puts its
 * values into the result. Qt's own options are registered hidden so that they parse without error
 * and are otherwise ignored. parseCommandLine parses, answers help or version before anything
 * else, applies each option that was given in table order, stopping at the first error, and checks
 * combinations last; every failure becomes an Error result built by error().
 */
#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>

#include <functional>
#include <vector>

namespace valvora
{

namespace
{

// Appears in the usage lines, in versionText and as the prefix of every error message.
constexpr char programName[] = "valvora";
// QT_TRANSLATE_NOOP only marks the text for extraction; helpText translates it at run time under
// the same "CommandLine" context.
const char *const description = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Service tool for electronic throttle modules, through their interface cable on a serial "
    "port.");

// One option of the program and what it does to the result. A new option is
// one entry here plus, where it has one, its field in CommandLine. `apply`
// returns an error text, empty when the values are good.
struct OptionEntry {
    // The first name is the key parseCommandLine passes to isSet and values; a one-character name
    // gets a single dash in the help, any longer one two dashes.
    QStringList names;
    QString description;
    QString valueName; // empty: a switch
    // Called only for an option the parser saw, with every value given for it in order; a switch
    // receives an empty list.
    std::function<QString(CommandLine &, const QStringList &values)> apply;
};

// An option that takes one file name into `field`; the last one given counts.
OptionEntry fileOption(const QString &name, const QString &description, QString CommandLine::*field)
{
    // The name is captured by value so that the error message names the option that was left
    // empty.
    return {{name},
            description,
            QStringLiteral("FILE"),
            [name, field](CommandLine &c, const QStringList &values) {
                // The parser calls apply only for an option it saw, and a value option always
                // carries a value, so last() has something to read: "--report a.pdf --report
                // b.pdf" keeps b.pdf, and "--report=" stores an empty string and fails.
                c.*field = values.last();
                return (c.*field).isEmpty()
                           ? QCoreApplication::translate("CommandLine", "--%1 needs a file name")
                                 .arg(name)
                           : QString();
            }};
}

// A switch that sets `field`.
OptionEntry switchOption(const QString &name, const QString &description, bool CommandLine::*field)
{
    // A switch ignores its values; giving it twice sets the field once.
    return {{name}, description, QString(), [field](CommandLine &c, const QStringList &) {
                c.*field = true;
                return QString();
            }};
}

// Built anew on each call so that the descriptions are translated with whatever translator is
// installed at that moment; the order here is the order of the help rows and of the apply calls.
std::vector<OptionEntry> programOptions()
{
    return {
        {{QStringLiteral("port")},
         QCoreApplication::translate(
             "CommandLine", "Look for the interface cable on PATH only (repeat for more than one "
                            "port), as the environment variable VALVORA_PORTS does. With "
                            "--throttle-test and more than one: a test on each at once."),
         QStringLiteral("PATH"),
         [](CommandLine &c, const QStringList &values) {
             // One empty path among several rejects the whole option, e.g. "--port /dev/ttyUSB0
             // --port=".
             for (const QString &path : values) {
                 if (path.isEmpty())
                     return QCoreApplication::translate("CommandLine",
                                                        "--port needs a device path");
             }
             // All paths are kept in the order given, duplicates included.
             c.ports = values;
             return QString();
         }},
        switchOption(QStringLiteral("demo"),
                     QCoreApplication::translate(
                         "CommandLine",
                         "Try the program without hardware: start the virtual interface cable "
                         "and connect to it."),
                     &CommandLine::demo),
        switchOption(
            QStringLiteral("reset-settings"),
            QCoreApplication::translate(
                "CommandLine", "Forget the window position and the folders last used, then start."),
            &CommandLine::resetSettings),
        switchOption(QStringLiteral("throttle-test"),
                     QCoreApplication::translate(
                         "CommandLine",
                         "Test the connected throttle module without a window: print each "
                         "check and the verdict. Needs --report."),
                     &CommandLine::throttleTest),
        fileOption(QStringLiteral("report"),
                   QCoreApplication::translate(
                       "CommandLine", "With --throttle-test: write the report to FILE (PDF); the "
                                      "samples go beside it as CSV."),
                   &CommandLine::reportPath),
        fileOption(QStringLiteral("limits"),
                   QCoreApplication::translate(
                       "CommandLine",
                       "With --throttle-test: the test's limits from FILE instead of "
                       "the defaults."),
                   &CommandLine::limitsPath),
        switchOption(QStringLiteral("all-ports"),
                     QCoreApplication::translate(
                         "CommandLine",
                         "With --throttle-test: test at once on every port where a cable "
                         "answers, each module with its own report."),
                     &CommandLine::allPorts),
        switchOption(QStringLiteral("repeat"),
                     QCoreApplication::translate(
                         "CommandLine",
                         "With --throttle-test: after each module wait for the next "
                         "to be plugged in and test it too, until Ctrl+C; then print "
                         "a summary."),
                     &CommandLine::repeat),
        fileOption(QStringLiteral("json"),
                   QCoreApplication::translate(
                       "CommandLine", "With --throttle-test: write the results to FILE as JSON "
                                      "(docs/throttle-results.md); - for standard output."),
                   &CommandLine::jsonPath),
        {{QStringLiteral("history")},
         QCoreApplication::translate(
             "CommandLine", "Keep the module history in the shared PostgreSQL store at URL "
                            "(postgresql://user@host/db) as well; records wait on this workstation "
                            "while it cannot be reached. The password comes from ~/.pgpass."),
         QStringLiteral("URL"),
         [](CommandLine &c, const QStringList &values) {
             // The last value counts; it is stored before it is checked, but an error discards the
             // whole result, since parseCommandLine then returns error() instead.
             c.historyServer = values.last();
             // In strict mode a malformed address makes the URL invalid, and that is reported
             // below just like a wrong scheme.
             const QUrl url(c.historyServer, QUrl::StrictMode);
             if (!url.isValid() || (url.scheme() != QLatin1String("postgresql") &&
                                    url.scheme() != QLatin1String("postgres")))
                 return QCoreApplication::translate("CommandLine",
                                                    "--history needs a postgresql:// address");
             if (!url.password().isEmpty())
                 return QCoreApplication::translate(
                     "CommandLine", "--history takes no password: put it in ~/.pgpass");
             return QString();
         }},
    };
}

// Options that the application object takes for itself (platform, style,
// window geometry); they pass through without a word in --help.
const QStringList qtValueOptions = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("display"),
    QStringLiteral("geometry"),        QStringLiteral("style"),
    QStringLiteral("stylesheet"),      QStringLiteral("session"),
};
// Unlike the names above, these take no value; parseCommandLine gives a value name only to the
// names in qtValueOptions.
const QStringList qtSwitches = {
    QStringLiteral("reverse"), QStringLiteral("nograb"),      QStringLiteral("dograb"),
    QStringLiteral("sync"),    QStringLiteral("widgetcount"),
};

// Options that contradict each other; returns an error text or nothing.
QString checkCombination(const CommandLine &c)
{
    // Checked in this order and the first contradiction wins: "--demo --throttle-test --port X"
    // reports the --port conflict, not the --throttle-test one.
    if (c.demo && !c.ports.isEmpty())
        return QCoreApplication::translate("CommandLine",
                                           "--demo brings its own cable and takes no --port");
    if (c.throttleTest && c.demo)
        return QCoreApplication::translate(
            "CommandLine", "--throttle-test runs on a real cable and takes no --demo");
    // Reached only without --demo, so a throttle test here runs on a real cable and only its
    // report is still missing.
    if (c.throttleTest && c.reportPath.isEmpty())
        return QCoreApplication::translate("CommandLine", "--throttle-test needs --report FILE");
    // A limits file without the test is refused just as a report is, even though it would only be
    // ignored.
    if (!c.throttleTest && (!c.reportPath.isEmpty() || !c.limitsPath.isEmpty()))
        return QCoreApplication::translate("CommandLine",
                                           "--report and --limits go with --throttle-test");
    if (!c.throttleTest && (c.allPorts || c.repeat || !c.jsonPath.isEmpty()))
        return QCoreApplication::translate(
            "CommandLine", "--all-ports, --repeat and --json go with --throttle-test");
    // --all-ports already implies --throttle-test at this point, since the check before it refuses
    // it otherwise.
    if (c.allPorts && !c.ports.isEmpty())
        return QCoreApplication::translate("CommandLine", "--all-ports takes no --port");
    return QString();
}

// Lines of help are at most this wide: a terminal's width, and what
// help2man expects of the text it turns into the man page.
constexpr int helpWidth = 80;

// The two forms of the command; help2man makes them the man page's synopsis.
const QStringList usageLines = {
    QStringLiteral("[--port PATH]... [--demo] [--reset-settings]"),
    QStringLiteral("--throttle-test --report FILE.pdf [--limits FILE] [--port PATH]..."),
    QStringLiteral("--help | --version"),
};

// Every exit status of both forms, in the layout of the options; the texts
// are translated where the help is written.
const QList<QPair<QString, const char *>> exitStatuses = {
    {QStringLiteral("0"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "The window was closed. With --throttle-test: PASS, every check passed.")},
    {QStringLiteral("1"),
     QT_TRANSLATE_NOOP("CommandLine", "The demo's cable could not start. With "
                                      "--throttle-test: FAIL, at least one check failed.")},
    {QStringLiteral("2"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "The command line or the limits file is wrong. With --throttle-test also: "
                       "NOT TESTED, the run was refused or cut short (supply, unplug, lost ETM).")},
    {QStringLiteral("3"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "With --throttle-test: no cable or no identified ETM within 10 s; with "
                       "several cables or --repeat, no module tested at all. Else several "
                       "modules exit with the worst: 4, then 1, then 2, then 0.")},
    {QStringLiteral("4"),
     QT_TRANSLATE_NOOP("CommandLine",
                       "With --throttle-test: the report could not be written. A missing or "
                       "unwritable folder is found before the test, and nothing is driven.")},
};

// `text` in lines of at most `width` characters, broken between words; a
// word longer than a line stands alone.
QStringList wrapped(const QString &text, int width)
{
    // Greedy filling: with width 5, "aa bb cc" gives "aa bb" (2+1+2 = 5 is not over) and then
    // "cc". Text is split on single spaces and runs of spaces collapse; a newline inside the text
    // is not a break point.
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The test only fires on a line that already holds a word, so a word wider than `width`
        // starts a line of its own and is never cut.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // Empty or all-space text yields no lines at all.
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// Two columns, the right one wrapped under itself.
QString columns(const QList<QPair<QString, QString>> &rows)
{
    // The left column is as wide as its widest entry; with a widest entry of 13 characters the
    // indent is 2+13+2 = 17, and the right column wraps at 80-17 = 63.
    int width = 0;
    for (const auto &row : rows)
        width = qMax(width, row.first.size());
    const int indent = 2 + width + 2;
    QString text;
    for (const auto &row : rows) {
        const QStringList lines = wrapped(row.second, helpWidth - indent);
        // value(0) gives an empty string when the description has no words, so such a row still
        // prints its left column.
        text += QStringLiteral("  %1  %2\n").arg(row.first.leftJustified(width), lines.value(0));
        for (int i = 1; i < lines.size(); ++i)
            text += QString(indent, QLatin1Char(' ')) + lines[i] + QLatin1Char('\n');
    }
    return text;
}

// Written here rather than by the parser, whose own text needs the
// application object: help must work where no display is.
QString helpText(const std::vector<OptionEntry> &entries)
{
    // Help and version get hand-written rows because the parser's own descriptions of them are
    // never printed.
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("-h, --help"),
         QCoreApplication::translate("CommandLine", "Show this help and exit.")},
        {QStringLiteral("-v, --version"),
         QCoreApplication::translate("CommandLine", "Show the version and exit.")},
    };
    for (const OptionEntry &entry : entries) {
        QStringList names;
        for (const QString &name : entry.names)
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString left = names.join(QStringLiteral(", "));
        if (!entry.valueName.isEmpty())
            left += QLatin1Char(' ') + entry.valueName;
        rows.append({left, entry.description});
    }
    QString text;
    // The first usage line is headed "Usage:", each of the following ones "  or:".
    for (int i = 0; i < usageLines.size(); ++i)
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(i == 0 ? QCoreApplication::translate("CommandLine", "Usage:")
                                : QCoreApplication::translate("CommandLine", "  or:"),
                         QLatin1String(programName), usageLines[i]);
    // The statuses are translated here because the table holds only the marked source texts.
    QList<QPair<QString, QString>> statuses;
    for (const auto &status : exitStatuses)
        statuses.append({status.first, QCoreApplication::translate("CommandLine", status.second)});
    // The order is: usage, the wrapped description, the options, the exit statuses, with a blank
    // line between sections.
    text += QLatin1Char('\n') +
            wrapped(QCoreApplication::translate("CommandLine", description), helpWidth)
                .join(QLatin1Char('\n')) +
            QLatin1String("\n\n") + QCoreApplication::translate("CommandLine", "Options:") +
            QLatin1Char('\n') + columns(rows) + QLatin1Char('\n') +
            QCoreApplication::translate("CommandLine", "Exit status:") + QLatin1Char('\n') +
            columns(statuses);
    return text;
}

// The program name fills both %1 places, giving "valvora: <text>" followed by the line that points
// to --help.
CommandLine error(const QString &text)
{
    CommandLine c;
    c.action = CommandLine::Action::Error;
    c.text = QCoreApplication::translate("CommandLine",
                                         "%1: %2\nTry '%1 --help' for more information.\n")
                 .arg(QLatin1String(programName), text);
    return c;
}

} // namespace

// VALVORA_VERSION is a preprocessor macro; it must be defined when this file is compiled.
QString versionText()
{
    return QStringLiteral("%1 %2\n").arg(QLatin1String(programName),
                                         QStringLiteral(VALVORA_VERSION));
}

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Qt's own options come with one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Only whether these were set is read below; the text they produce comes from helpText and
    // versionText.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const std::vector<OptionEntry> entries = programOptions();
    for (const OptionEntry &entry : entries)
        parser.addOption(QCommandLineOption(entry.names, entry.description, entry.valueName));
    // Registered only so that the parser does not reject them as unknown; their values are never
    // read here.
    for (const QString &name : qtValueOptions + qtSwitches) {
        QCommandLineOption option(
            name, QString(), qtValueOptions.contains(name) ? QStringLiteral("value") : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    // parse() reports a failure instead of exiting, so an unknown option or a missing value comes
    // back as an Error result like every other mistake.
    if (!parser.parse(arguments))
        return error(parser.errorText());
    // The first argument, the program's own name, is not counted; any other free word is refused,
    // and the message names the first one.
    if (!parser.positionalArguments().isEmpty())
        return error(QCoreApplication::translate("CommandLine", "unexpected argument '%1'")
                         .arg(parser.positionalArguments().first()));

    CommandLine result;
    // Help wins when both are given, and neither one runs the option checks, so "--help --demo
    // --port X" still prints the help.
    if (parser.isSet(help) || parser.isSet(version)) {
        result.action = CommandLine::Action::ShowText;
        result.text = parser.isSet(help) ? helpText(entries) : versionText();
        return result;
    }
    for (const OptionEntry &entry : entries) {
        if (!parser.isSet(entry.names.first()))
            continue;
        // Only the values under the first name are read, the name under which the option was
        // registered.
        const QString why = entry.apply(result, parser.values(entry.names.first()));
        if (!why.isEmpty())
            return error(why);
    }
    // Reached only when every option that was given applied without error.
    const QString why = checkCombination(result);
    return why.isEmpty() ? result : error(why);
}

} // namespace valvora
