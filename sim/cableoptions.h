#pragma once

#include "cablemodel.h"
#include "linefaults.h"

#include <QString>
#include <QStringList>

namespace valvora::sim
{

// What valvora-cable's command line asks for. Printing nothing and exiting
// nowhere, so that tests can drive it with plain argument lists.
struct CableOptions {
    enum class Action {
        Run,        // serve the cable
        MakeUpdate, // tool mode: write an update file and exit
        ShowText,   // print `text` to standard output and exit with status 0
        Error,      // print "valvora-cable: `text`" to standard error, exit with status 1
    };
    Action action = Action::Run;
    QString text;

    // Run. config.sdDirectory is the --sd folder made absolute, empty
    // without --sd (main() makes a temporary card then);
    // config.firmwarePath sits beside the link.
    CableConfig config;
    LineSettings line;
    QString linkPath;                  // absolute
    bool ownSdCard = false;            // --sd given
    bool samples = false;              // --samples
    bool exitOnEof = false;            // --exit-on-eof
    int reaskEvery = 0;                // --reask-every
    bool rejectHeader = false;         // --reject-header
    bool firmwareVersionGiven = false; // --fw-version: wins over a kept firmware

    // MakeUpdate.
    QString payloadPath;
    QString outputPath;
    quint8 updateMajor = 0;
    quint8 updateMinor = 0;
};

// `arguments` as the cable received them, its own name first. The help text
// is Qt's, so it needs the application object.
CableOptions parseCableOptions(const QStringList &arguments);

} // namespace valvora::sim
