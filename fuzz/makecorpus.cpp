// Writes the seed corpus of the fuzz targets: every reply the cable sends,
// in its valid layout with realistic values, one file each, and a few whole
// sessions of replies with noise and bad frames between them; with a second
// folder, the requests a PC sends, for the virtual cable's target.
#include "frame.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <vector>

using namespace valvora;

namespace
{

QByteArray reply(quint8 code, std::vector<quint8> data)
{
    return encodeFrame(replyLead, code, data.data(), int(data.size()));
}

QByteArray request(quint8 code, std::vector<quint8> data = {})
{
    return encodeFrame(requestLead, code, data.data(), int(data.size()));
}

struct Seed {
    const char *name;
    QByteArray stream;
};

bool write(const QString &dir, const Seed &seed, char readsBy)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(seed.name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Two bytes that choose how reads cut the stream (see fuzzinput.h).
    const char head[2] = {readsBy, 0x5a};
    return file.write(head, 2) == 2 && file.write(seed.stream) == seed.stream.size();
}

} // namespace

// The requests of a session: discovery, the cycle, a read, a write and a
// firmware update's first steps, each also alone.
bool writeRequests(const QString &dir)
{
    const std::vector<quint8> readStart = {0x01, '0', '1', '.', '0', '2', '.', '2', '0',
                                           '2', '4', ' ', '1', '2', ':', '3', '4'};
    std::vector<quint8> block = {0x00, 0x00, 0x00};
    block.resize(3 + 64, 0xA5);
    const std::vector<Seed> requests = {
        {"probe", request(0x00)},
        {"serial", request(0xF0)},
        {"status", request(0x10)},
        {"ident", request(0x11) + request(0x12) + request(0x13)},
        {"live", request(0x20)},
        {"pwm", request(0x01, {0x2C, 0x01}) + request(0x20) + request(0x01)},
        {"files", request(0x30) + request(0x31, {0x00, 0x00, 0x04}) +
                      request(0x31, {0x02, 0x00, 0x04})},
        {"read", request(0x33, readStart) + request(0x33) + request(0x33) + request(0x10)},
        {"write", request(0x31, {0x00, 0x00, 0x04}) + request(0x40, {0x01}) + request(0x41) +
                      request(0x42) + request(0x43, {0x01}) + request(0x43) + request(0x43) +
                      request(0x40, {0x00})},
        {"update", request(0x0B) + request(0x0C) +
                       request(0x0E, {'V', 0x01, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00}) +
                       request(0x0F, block) + request(0x0A)},
    };
    QByteArray session;
    for (const Seed &s : requests) {
        session += s.stream;
        if (!write(dir, s, char(0x8F)))
            return false;
    }
    return write(dir, {"session", session}, char(0x8F)) &&
           write(dir, {"session-pieces", session}, 0x07);
}

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s REPLYCORPUSDIR [REQUESTCORPUSDIR]\n", argv[0]);
        return 2;
    }
    if (argc == 3 && !(QDir().mkpath(QString::fromLocal8Bit(argv[2])) &&
                       writeRequests(QString::fromLocal8Bit(argv[2]))))
        return 1;
    const std::vector<Seed> replies = {
        {"identification", reply(0x00, {})},
        {"update-mode", reply(0x0B, {})},
        {"update-size", reply(0x0C, {0x00, 0x02, 0x00, 0x01})},
        {"update-header", reply(0x0E, {0x01})},
        {"update-block", reply(0x0F, {0x10})},
        {"cable-status", reply(0x10, {0x01, 0x07, 0xD2, 0x04, 0xA5, 0x00})},
        {"etm-ident1", reply(0x11, {0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34, 0x56,
                                    0x78, 0x20, 0x42, 0x00})},
        {"etm-ident2",
         reply(0x12, {0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x00, 0x00, 0x60, 0x00, 0x00,
                      0x30, 0x78, 0x58, 0x66, 0x20, 0x41, 0x41, 0x00, 0x00, 0x80, 0x00})},
        {"etm-serial", reply(0x13, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB})},
        {"live-data", reply(0x20, {0x12, 0x34, 0x08, 0x00, 0x11, 0x22, 0x07, 0xD0, 0x01, 0x90, 0x02,
                                   0x58, 0x03, 0x20, 0x00, 0x64})},
        {"file-count", reply(0x30, {0x03, 0x00})},
        {"file-info-ident", reply(0x31, {0x01, 0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x12, 0x34,
                                         0x56, 0x78, 0x20, 0x42, 0x42, 0x00, 0x00})},
        {"file-info-sw", reply(0x31, {0x02, 0x30, 0x78, 0x58, 0x67, 0x20, 0x41, 0x41, 0x00, 0x00,
                                      0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})},
        {"file-info-date", reply(0x31, {0x04, '0', '1', '.', '0', '2', '.', '2', '0', '2', '4', ' ',
                                        '1', '2', ':', '3', '4'})},
        {"read-progress", reply(0x33, {0x40, 0x00})},
        {"boot-version", reply(0x41, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06})},
        {"chip-id-st", reply(0x42, {0x00, 0x20, 0x00, 0xD4})},
        {"chip-id-amd", reply(0x42, {0x00, 0x01, 0x22, 0xDF})},
        {"write-progress", reply(0x43, {0x00, 0x01})},
        {"cable-serial", reply(0xF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF})},
    };
    std::vector<Seed> seeds;
    for (const Seed &s : replies)
        seeds.push_back(s);

    QByteArray session;
    for (const Seed &s : replies)
        session += s.stream;
    seeds.push_back({"session", session});

    QByteArray noisy("\x41\x42\x06\x05", 4); // noise, then a lead byte of a frame cut short
    for (const Seed &s : replies) {
        noisy += s.stream;
        QByteArray bad = s.stream;
        bad[bad.size() - 1] = char(bad.at(bad.size() - 1) + 1);
        noisy += bad;
        noisy += QByteArray("\x06\xff\x81", 3); // a length that cannot be ours
    }
    seeds.push_back({"session-noisy", noisy});
    seeds.push_back({"longest", reply(0x31, std::vector<quint8>(maxFrameData, 0x06))});

    if (!QDir().mkpath(QString::fromLocal8Bit(argv[1])))
        return 1;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (const Seed &s : seeds) {
        // Whole reads for single replies; the sessions also byte by byte.
        if (!write(dir, s, char(0x8F)))
            return 1;
    }
    if (!write(dir, {"session-bytewise", session}, 0x00))
        return 1;
    if (!write(dir, {"session-noisy-pieces", noisy}, 0x07))
        return 1;
    return 0;
}
