#pragma once

class QCoreApplication;

// The end of a session (SIGTERM from the session or service manager), a
// closed terminal (SIGHUP) and Ctrl+C (SIGINT) end the event loop like Exit
// does, so the window's destructor runs and its last frame goes out. Without
// this the signal's default action ends the process on the spot. Does
// nothing where there are no such signals.
void quitOnTerminationSignals(QCoreApplication &app);
