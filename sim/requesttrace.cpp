#include "requesttrace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>

namespace valvora::sim
{

const char *const RequestTrace::variable = "VALVORA_CABLE_TRACE";

bool RequestTrace::open(const QString &folder, const QStringList &arguments, QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create the trace folder %1").arg(folder);
        return false;
    }
    // Milliseconds in the name keep the start order of cables that a test
    // starts one after the other; the pid keeps simultaneous ones apart.
    const QString name =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss.zzz")) +
        QStringLiteral("-%1.trace").arg(QCoreApplication::applicationPid());
    file_.setFileName(QDir(folder).filePath(name));
    // Unbuffered: a cable that is killed still leaves every frame it took.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        *error = QStringLiteral("trace file %1: %2").arg(file_.fileName(), file_.errorString());
        return false;
    }
    writeLine("# valvora-cable " + arguments.join(QLatin1Char(' ')).toLocal8Bit());
    return true;
}

void RequestTrace::frame(qint64 ms, const Packet &request)
{
    writeLine(QByteArray::number(ms) + ' ' + encodeFrame(requestLead, request).toHex());
}

void RequestTrace::skipped(qint64 ms, int bytes)
{
    writeLine(QByteArray::number(ms) + " skipped " + QByteArray::number(bytes));
}

void RequestTrace::writeLine(const QByteArray &line)
{
    if (file_.isOpen())
        file_.write(line + '\n');
}

} // namespace valvora::sim
