/*
 * Runs the virtual interface cable program as a child process for demo mode. The constructor
 * reserves a private temporary folder under the runtime location, or the temp folder when there is
 * none. start checks that folder, creates the persistent card folder, launches cableProgram with
 * the link path inside the private folder, and then reads the child's standard output until the
 * ready line appears. stop closes the child's input and waits, killing the child after stopLimit;
 * the destructor calls stop so the child does not outlive the object.
 */
#include "demo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <chrono>

namespace valvora
{

using namespace std::chrono_literals;

namespace
{
// Generous: the cable starts in well under a second, but a loaded machine may
// take its time.
constexpr auto startLimit = 30s;
// Used for each of the two waits in stop, so stopping can take up to twice this long.
constexpr auto stopLimit = 5s;
// Searched for anywhere in all the output gathered so far, so it is still found when it arrives
// split across two reads.
constexpr char readyLine[] = "ready on";

QString runtimeBase()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An empty runtime location falls back to the system temp folder.
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}
} // namespace

// QTemporaryDir replaces the X's with random characters and creates the folder right away; whether
// it succeeded is only checked in start.
DemoCable::DemoCable(QObject *parent)
    : QObject(parent), runtimeDir_(runtimeBase() + QStringLiteral("/valvora-demo-XXXXXX"))
{
}

DemoCable::~DemoCable()
{
    stop();
}

QString DemoCable::cableProgram()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {QStringLiteral("valvora-cable"), QStringLiteral("sim/valvora-cable")}) {
        const QFileInfo file(here.filePath(candidate));
        if (file.isFile() && file.isExecutable())
            return file.absoluteFilePath();
    }
    // When neither candidate is an executable file, the installed location is returned anyway, so
    // that the start error names a concrete path.
    return here.filePath(QStringLiteral("valvora-cable"));
}

QString DemoCable::linkPath() const
{
    return runtimeDir_.filePath(QStringLiteral("cable"));
}

// The card keeps its image files between runs, like a real one.
QString DemoCable::cardFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/valvora/virtual-sd");
}

bool DemoCable::start()
{
    if (!runtimeDir_.isValid()) {
        error_ = QStringLiteral("cannot create a private folder for the virtual cable: %1")
                     .arg(runtimeDir_.errorString());
        return false;
    }
    if (!QDir().mkpath(cardFolder())) {
        error_ = QStringLiteral("cannot create the virtual SD card folder %1").arg(cardFolder());
        return false;
    }
    // The child's standard error goes straight to this program's own, while standard output stays
    // readable here for the ready line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(cableProgram(),
                   {QStringLiteral("--link"), linkPath(), QStringLiteral("--sd"), cardFolder(),
                    QStringLiteral("--samples"), QStringLiteral("--exit-on-eof")});
    if (!process_.waitForStarted(int(std::chrono::milliseconds(startLimit).count()))) {
        error_ = QStringLiteral("cannot start %1: %2").arg(cableProgram(), process_.errorString());
        return false;
    }
    QByteArray output;
    while (!output.contains(readyLine)) {
        // Each wait starts afresh after every chunk of output, so a cable that keeps printing
        // without the ready line can take longer than startLimit in total.
        if (!process_.waitForReadyRead(int(std::chrono::milliseconds(startLimit).count()))) {
            error_ = QStringLiteral("the virtual cable did not start: %1")
                         .arg(QString::fromLocal8Bit(output.trimmed()));
            stop();
            return false;
        }
        output += process_.readAllStandardOutput();
    }
    return true;
}

void DemoCable::stop()
{
    // Does nothing when no child is running, so the destructor's call after a failed start, or
    // after an earlier stop, returns at once.
    if (process_.state() == QProcess::NotRunning)
        return;
    // The end of its input is the cable's sign to go; it removes its link.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(int(std::chrono::milliseconds(stopLimit).count()))) {
        process_.kill();
        process_.waitForFinished(int(std::chrono::milliseconds(stopLimit).count()));
    }
}

} // namespace valvora
