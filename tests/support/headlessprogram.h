#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// Starts the program from the build tree without a window: no display (it
// must not need one), no platform chosen for it, and no port list standing
// in for the ports it is given. `extra` adds to that environment.
inline void startWithoutWindow(QProcess &program, const QStringList &arguments,
                               const QProcessEnvironment &extra = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.remove("VALVORA_PORTS");
    env.insert(extra);
    program.setProcessEnvironment(env);
    program.start(QDir(qEnvironmentVariable("VALVORA_BINARY_DIR")).filePath("valvora"), arguments);
}
