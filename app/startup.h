#pragma once

#include <QString>

// The reverse-DNS id of the application: its desktop entry, AppStream
// component and icon are all named by it.
extern const QString applicationId;

// Names the application (and so where its settings live) and its version.
// Called before the application object exists and before anything reads
// settings.
void identifyApplication();

// SIGINT and SIGTERM (a logout, `kill`) close the windows as the close
// button does, so the program ends through its usual path. No effect where
// there are no such signals.
void closeWindowsOnTerminationSignals();
