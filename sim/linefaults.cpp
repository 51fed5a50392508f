#include "linefaults.h"

namespace valvora::sim
{

bool LineShaper::chance(int percent)
{
    return percent > 0 && int(random_.bounded(100)) < percent;
}

QVector<OutputChunk> LineShaper::shape(const QVector<Packet> &replies, double requestDoneMs)
{
    QVector<OutputChunk> out;
    double at = requestDoneMs + qMax(0, settings_.delayMs);
    QByteArray all;
    for (const Packet &reply : replies) {
        QByteArray bytes;
        if (chance(settings_.dropPercent))
            continue;
        // Noise never holds a lead byte, so every reply stays receivable;
        // unreceivable replies are what corruption is for.
        for (int i = 0; i < settings_.noiseBytes; ++i) {
            char noise;
            do {
                noise = char(random_.bounded(256));
            } while (quint8(noise) == replyLead);
            bytes.append(noise);
        }
        QByteArray frame = encodeFrame(replyLead, reply);
        if (chance(settings_.corruptPercent))
            frame[frame.size() - 1] = char(frame.at(frame.size() - 1) ^ 0x5A);
        bytes.append(frame);
        if (settings_.bytewise)
            all.append(bytes);
        else
            out.append({at, bytes});
    }
    for (char byte : qAsConst(all)) {
        out.append({at, QByteArray(1, byte)});
        at += qMax(0, settings_.byteGapMs);
    }
    return out;
}

QString LineShaper::describe() const
{
    return QStringLiteral("pacing=%1 noise=%2 corrupt=%3 drop=%4 delay=%5 bytewise=%6 gap=%7")
        .arg(settings_.pacing ? QLatin1String("on") : QLatin1String("off"))
        .arg(settings_.noiseBytes)
        .arg(settings_.corruptPercent)
        .arg(settings_.dropPercent)
        .arg(settings_.delayMs)
        .arg(settings_.bytewise ? QLatin1String("on") : QLatin1String("off"))
        .arg(settings_.byteGapMs);
}

} // namespace valvora::sim
