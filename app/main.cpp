/*
 * Starts the program in one of three ways, chosen by the command line. Help, version and usage
 * errors print their text and exit, needing only a core application. A throttle test runs headless
 * through ThrottleBench and exits with the status it reports. Otherwise the main window runs,
 * optionally against a demo cable, and its geometry is saved when the event loop ends.
 */
#include "appsettings.h"
#include "commandline.h"
#include "demo.h"
#include "historystore.h"
#include "language.h"
#include "mainwindow.h"
#include "portenumerator.h"
#include "startup.h"
#include "throttlebench.h"
#include "windowplacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QStatusBar>

#include <cstdio>
#include <memory>

using namespace valvora;

// Off unless asked for (QT_LOGGING_RULES="valvora.demo.info=true"): what the
// demo's status bar shows, for scripts that run it without a screen.
Q_LOGGING_CATEGORY(demoLog, "valvora.demo", QtWarningMsg)

namespace
{
// Converts argv from the local 8-bit encoding, program name included, for parseCommandLine.
QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The throttle test without a window: no display is needed, the PDF writer
// draws on the offscreen platform.
int runThrottleTest(int argc, char *argv[], const CommandLine &options)
{
    // Set before QGuiApplication is created, since the platform plugin is chosen at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    identifyApplication();
    QGuiApplication app(argc, argv);
    const QString settingsProblem = AppSettings::avoidIrregularFile();
    if (!settingsProblem.isEmpty())
        std::fprintf(stderr, "valvora: %s\n", qPrintable(settingsProblem));
    Language::install(Language::chosen());
    valvora::ThrottleLimits limits;
    if (!options.limitsPath.isEmpty()) {
        const valvora::LimitsReading reading = valvora::readLimitsFile(options.limitsPath);
        // A limits file that cannot be read stops the run with the usage error status before any
        // test starts.
        if (!reading.error.isEmpty()) {
            std::fprintf(stderr, "valvora: %s\n", qPrintable(reading.error));
            return commandLineErrorStatus;
        }
        limits = reading.limits;
    }
    ThrottleBench bench(limits, options.reportPath,
                        {options.ports, options.allPorts, options.repeat, options.jsonPath});
    QObject::connect(&bench, &ThrottleBench::print,
                     [](const QStringList &out, const QStringList &err) {
                         for (const QString &line : out)
                             std::printf("%s\n", qPrintable(line));
                         // stdout is flushed before error lines go to stderr, so the lines keep
                         // their order when both reach one terminal.
                         std::fflush(stdout);
                         for (const QString &line : err)
                             std::fprintf(stderr, "valvora: %s\n", qPrintable(line));
                     });
    QObject::connect(&bench, &ThrottleBench::done,
                     [](int status) { QCoreApplication::exit(status); });
    // Ctrl+C ends every test with its drive off and its files written.
    onTerminationSignals([&bench] { bench.stop(); });
    bench.start();
    return app.exec();
}
} // namespace

int main(int argc, char *argv[])
{
    ignoreFileSizeSignal();
    // Help, version and usage errors need no display, so they come first;
    // their texts are written again in the user's language, which a core
    // application of their own carries.
    CommandLine options = parseCommandLine(argumentList(argc, argv));
    if (options.action != CommandLine::Action::Run) {
        identifyApplication();
        QCoreApplication core(argc, argv);
        AppSettings::avoidIrregularFile();
        Language::install(Language::chosen());
        // Parsed again now that the translator is installed, so the help or error text comes out
        // in the user's language.
        options = parseCommandLine(argumentList(argc, argv));
        const bool error = options.action == CommandLine::Action::Error;
        std::fputs(qPrintable(options.text), error ? stderr : stdout);
        return error ? commandLineErrorStatus : 0;
    }

    // Set before the branch so that the headless test and the window use the same history server.
    history::setServerFromCommandLine(options.historyServer);
    if (options.throttleTest)
        return runThrottleTest(argc, argv, options);

    identifyApplication();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    const QString settingsProblem = AppSettings::avoidIrregularFile();
    if (!settingsProblem.isEmpty())
        std::fprintf(stderr, "valvora: %s\n", qPrintable(settingsProblem));
    // The reset runs before the window placement below is read from the settings.
    if (options.resetSettings)
        AppSettings::reset();
    Language::install(Language::chosen());

    std::unique_ptr<DemoCable> demo;
    if (options.demo) {
        demo = std::make_unique<DemoCable>();
        if (!demo->start()) {
            std::fprintf(stderr, "valvora: %s\n", qPrintable(demo->errorText()));
            QMessageBox::critical(nullptr, QCoreApplication::translate("Main", "Valvora demo"),
                                  demo->errorText());
            return 1;
        }
        std::printf("valvora: demo cable on %s (control socket %s.ctl), SD card %s\n",
                    qPrintable(demo->linkPath()), qPrintable(demo->linkPath()),
                    qPrintable(demo->cardFolder()));
        std::fflush(stdout);
        // With a demo, the port list holds only the virtual cable's link.
        PortEnumerator::setListedPorts({demo->linkPath()});
    } else {
        PortEnumerator::setListedPorts(options.ports);
    }
    closeWindowsOnTerminationSignals();

    int code = 0;
    {
        // The window lives in its own scope so it is destroyed before app, as Qt requires for
        // widgets. Its geometry is saved while it still exists.
        MainWindow window;
        if (demo) {
            window.setWindowTitle(
                window.windowTitle() +
                QCoreApplication::translate("Main", " \u2014 Demo with a virtual cable"));
            QObject::connect(
                window.statusBar(), &QStatusBar::messageChanged,
                [](const QString &text) { qCInfo(demoLog, "status: %s", qPrintable(text)); });
        }
        restoreWindowPlacement(window, AppSettings::windowGeometry());
        window.show();
        code = app.exec();
        AppSettings::setWindowGeometry(window.saveGeometry());
    }
    return code;
}
