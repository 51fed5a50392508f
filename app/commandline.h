#pragma once

#include <QString>
#include <QStringList>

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
};

// Exit status of a command line the program cannot run, as usual for a
// usage error.
constexpr int commandLineErrorStatus = 2;

// `arguments` as the program received them, its own name first.
CommandLine parseCommandLine(const QStringList &arguments);

// "valvora 2.1": what --version prints.
QString versionText();
