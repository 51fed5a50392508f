#pragma once

#include "frame.h"

#include <QByteArray>
#include <QVector>

// Building requests for the cable model and reading its replies in tests.
inline valvora::Packet makePacket(quint8 code, const QByteArray &data = {})
{
    valvora::Packet p;
    p.cmd = code;
    p.len = quint8(data.size());
    std::copy(data.begin(), data.end(), p.data.begin());
    return p;
}

inline QByteArray dataOf(const valvora::Packet &p)
{
    return QByteArray(reinterpret_cast<const char *>(p.data.data()), p.len);
}

// "code:hexdata" per reply, for comparisons that show what differed.
template <typename Model> QStringList ask(Model &model, quint8 code, const QByteArray &data = {})
{
    QStringList out;
    const QVector<valvora::Packet> replies = model.handle(makePacket(code, data));
    for (const valvora::Packet &r : replies)
        out.append(QStringLiteral("%1:%2")
                       .arg(r.cmd, 2, 16, QLatin1Char('0'))
                       .arg(QString::fromLatin1(dataOf(r).toHex())));
    return out;
}
