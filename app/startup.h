#pragma once

#include <QString>

#include <functional>

namespace valvora
{

// The reverse-DNS id of the application: its desktop entry, AppStream
// component and icon are all named by it.
extern const QString applicationId;

// Names the application (and so where its settings live) and its version.
// Called before the application object exists and before anything reads
// settings.
void identifyApplication();

// SIGTERM (a logout, `kill`), SIGHUP (a closed terminal) and SIGINT (Ctrl+C)
// close the windows as the close button does, so the program ends through its
// usual path and the window's last frame goes out. No effect where there are
// no such signals.
void closeWindowsOnTerminationSignals();

// The same signals call `handler` from the event loop instead: the program
// without a window ends its tests through it. Set once per process.
void onTerminationSignals(const std::function<void()> &handler);

// A file size limit (`ulimit -f`) makes a write that passes it fail with an
// error, which the writers report, instead of ending the program mid-run.
void ignoreFileSizeSignal();

} // namespace valvora
