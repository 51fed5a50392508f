/*
 * Records each request's arrival time, command code and payload, and formats them as text lines
 * for checking.
 */
#include "requestlog.h"

namespace valvora::sim
{

void RequestLog::append(qint64 ms, const Packet &request)
{
    // Only the first request.len bytes of the packet's data array are kept.
    entries_.append({ms, request.cmd,
                     QByteArray(reinterpret_cast<const char *>(request.data.data()), request.len)});
}

QStringList RequestLog::lines() const
{
    QStringList out;
    out.reserve(entries_.size());
    for (const Entry &e : entries_) {
        QString line = QStringLiteral("%1 %2 %3")
                           .arg(e.ms)
                           .arg(e.code, 2, 16, QLatin1Char('0'))
                           .arg(e.data.size());
        if (!e.data.isEmpty())
            line += QLatin1Char(' ') + QString::fromLatin1(e.data.toHex());
        out.append(line);
    }
    return out;
}

} // namespace valvora::sim
