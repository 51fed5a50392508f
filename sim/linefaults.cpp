/*
 * Applies the configured line faults to one request's reply packets and schedules their output.
 * For each reply, shape() draws the drop decision, the noise bytes, a checksum corruption and
 * cancelling data errors, in that order, from one seeded generator. Reordering these draws changes
 * what a given seed replays. describe() reports the settings for the control channel.
 */
#include "linefaults.h"

namespace valvora::sim
{

bool LineShaper::chance(int percent)
{
    // bounded(100) gives 0 to 99, so a percent of 0 or less never fires and 100 always does.
    return percent > 0 && int(random_.bounded(100)) < percent;
}

bool LineShaper::dropped(const Packet &reply)
{
    // The targeted drop takes precedence and draws no random number. It counts down only on
    // replies of its code.
    if (settings_.dropNextCount > 0 && reply.cmd == settings_.dropNextCode) {
        --settings_.dropNextCount;
        return true;
    }
    return chance(settings_.dropPercent);
}

// What a line error the checksum cannot see looks like: one data byte goes
// up by as much as another goes down.
void LineShaper::cancellingErrors(QByteArray &frame)
{
    constexpr int header = 3; // lead, code, length
    // A frame is the lead, code and length, then the data, then one checksum byte last.
    const int dataBytes = frame.size() - header - 1;
    if (dataBytes < 2)
        return;
    const int a = header + int(random_.bounded(dataBytes));
    // Drawing b from one fewer value and skipping past a makes b always differ from a.
    int b = header + int(random_.bounded(dataBytes - 1));
    if (b >= a)
        ++b;
    // The amount is 1 to 255, never 0, so both bytes change while their sum mod 256 stays the
    // same.
    const quint8 by = quint8(1 + random_.bounded(255));
    frame[a] = char(quint8(frame.at(a)) + by);
    frame[b] = char(quint8(frame.at(b)) - by);
}

QVector<OutputChunk> LineShaper::shape(const QVector<Packet> &replies, double requestDoneMs)
{
    QVector<OutputChunk> out;
    double at = requestDoneMs + qMax(0, settings_.delayMs);
    QByteArray all;
    for (const Packet &reply : replies) {
        QByteArray bytes;
        if (dropped(reply))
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
        if ((settings_.cancelCode < 0 || reply.cmd == settings_.cancelCode) &&
            chance(settings_.cancelPercent))
            cancellingErrors(frame);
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
    QString extra;
    if (settings_.cancelPercent > 0)
        extra += QStringLiteral(" cancel=%1").arg(settings_.cancelPercent);
    if (settings_.dropNextCount > 0)
        extra += QStringLiteral(" drop-next=%1x%2")
                     .arg(settings_.dropNextCode, 2, 16, QLatin1Char('0'))
                     .arg(settings_.dropNextCount);
    return QStringLiteral("pacing=%1 noise=%2 corrupt=%3 drop=%4 delay=%5 bytewise=%6 gap=%7")
               .arg(settings_.pacing ? QLatin1String("on") : QLatin1String("off"))
               .arg(settings_.noiseBytes)
               .arg(settings_.corruptPercent)
               .arg(settings_.dropPercent)
               .arg(settings_.delayMs)
               .arg(settings_.bytewise ? QLatin1String("on") : QLatin1String("off"))
               .arg(settings_.byteGapMs) +
           extra;
}

} // namespace valvora::sim
