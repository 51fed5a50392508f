#pragma once

#include <QString>
#include <QStringList>

namespace valvora
{

// What the command line asks of the program. Widget-free, so that tests can
// drive the parser with plain argument lists.
struct CommandLine {
    enum class Action {
        Run,      // start the window
        ShowText, // print `text` to standard output and exit with status 0
        Error,    // print `text` to standard error and exit with status 2
    };
    Action action = Action::Run;
    QString text;
    QStringList ports; // --port, in the order given; empty: no restriction
    bool demo = false;
    bool resetSettings = false;
    bool throttleTest = false; // run the throttle test without a window
    QString reportPath;        // --report: where its PDF goes
    QString limitsPath;        // --limits: its limits file; empty for the defaults
    bool allPorts = false;     // --all-ports: a test on every port a cable answers on
    bool repeat = false;       // --repeat: module after module until stopped
    QString jsonPath;          // --json: the results as JSON; "-" for standard output
    QString historyServer;     // --history: a shared history store; empty: the settings'
};

// Exit status of a command line the program cannot run, as usual for a
// usage error.
constexpr int commandLineErrorStatus = 2;

// `arguments` as the program received them, its own name first.
CommandLine parseCommandLine(const QStringList &arguments);

// "valvora 2.1": what --version prints.
QString versionText();

} // namespace valvora
