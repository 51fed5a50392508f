// How fast the reply cutter eats a long stream of mixed bytes (good frames,
// noise, frames with a bad checksum), fed as serial reads or as one burst.
// Row names carry the stream size so that run.sh can turn ms into MB/s and
// compare the 1 MB burst with the 100 KB one (it should take ~10x as long).
// Run with -median N -csv for the median of N repetitions in a table.

#include "frame.h"

#include <QtTest>

#include <random>

using valvora::FrameReader;
using valvora::Packet;

namespace {

// A reproducible stream: 70 % good reply frames of random length, 15 %
// noise runs (which may hold a stray lead byte, as real noise does), 15 %
// frames whose checksum is off.
QByteArray mixedStream(int size, quint32 seed)
{
    std::mt19937 rng(seed);
    auto below = [&rng](int n) { return int(rng() % quint32(n)); };
    QByteArray out;
    out.reserve(size + 200);
    quint8 data[valvora::maxFrameData];
    while (out.size() < size) {
        const int kind = below(100);
        if (kind < 15) {
            const int run = 1 + below(64);
            for (int i = 0; i < run; ++i)
                out.append(char(below(256)));
            continue;
        }
        const int len = below(valvora::maxFrameData + 1);
        for (int i = 0; i < len; ++i)
            data[i] = quint8(below(256));
        QByteArray frame = valvora::encodeFrame(valvora::replyLead, quint8(below(256)), data, len);
        if (kind < 30)
            frame[frame.size() - 1] = char(frame.at(frame.size() - 1) + 1 + below(255));
        out.append(frame);
    }
    out.truncate(size);
    return out;
}

// Reads as a serial port hands them over: 1 to 512 bytes at a time.
QList<QByteArray> asReads(const QByteArray &stream, quint32 seed)
{
    std::mt19937 rng(seed);
    QList<QByteArray> reads;
    for (int pos = 0; pos < stream.size();) {
        const int n = qMin(1 + int(rng() % 512u), stream.size() - pos);
        reads.append(stream.mid(pos, n));
        pos += n;
    }
    return reads;
}

int cut(const QList<QByteArray> &chunks)
{
    FrameReader reader;
    Packet packet;
    int frames = 0;
    for (const QByteArray &chunk : chunks)
        reader.feed(chunk, packet, [&] { ++frames; });
    return frames;
}

} // namespace

class BenchFrameCutter : public QObject
{
    Q_OBJECT

private slots:
    void cutStream_data()
    {
        QTest::addColumn<QString>("feeding");
        QTest::addColumn<int>("bytes");
        for (const QString &feeding : {QStringLiteral("reads"), QStringLiteral("burst")})
            for (int bytes : {100'000, 1'000'000, 8'000'000})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(feeding).arg(bytes)))
                    << feeding << bytes;
    }

    void cutStream()
    {
        QFETCH(QString, feeding);
        QFETCH(int, bytes);
        // A pool of distinct streams, each iteration cutting the next one:
        // cutting the same bytes over and over lets the branch predictor
        // learn them, which flattered the 100 KB stream by a factor of two.
        const int poolSize = qMax(2, 4'000'000 / bytes);
        QVector<QList<QByteArray>> pool;
        for (int i = 0; i < poolSize; ++i) {
            const QByteArray stream = mixedStream(bytes, 20240601u + quint32(i));
            pool.append(feeding == QLatin1String("burst") ? QList<QByteArray>{stream}
                                                          : asReads(stream, 7u + quint32(i)));
        }
        int next = 0;
        int frames = 0;
        QBENCHMARK {
            frames = cut(pool.at(next));
            next = (next + 1) % poolSize;
        }
        // A stream in which nothing is found would time the wrong thing.
        QVERIFY(frames > bytes / 200);
    }
};

QTEST_GUILESS_MAIN(BenchFrameCutter)
#include "bench_framecutter.moc"
