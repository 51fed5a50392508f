// How fast the reply cutter eats a long stream of mixed bytes (good frames,
// noise, frames with a bad checksum), fed as serial reads or as one burst,
// and whether a stream ten times as long takes ten times as long.
//
// Each size has a pool of distinct streams of about 4 MB in all; one
// repetition cuts the whole pool, and the figure is the median repetition
// divided by the pool size. Distinct streams, because cutting the same bytes
// over and over lets the branch predictor learn them (that flattered a
// 100 KB stream twofold); a pool of the same total size for every stream
// length, so that all sizes meet the same caches. Both the wall time and
// this thread's CPU time are given: on a machine shared with other work the
// CPU time is the steadier of the two.
//
//   bench_framecutter [--repetitions N]   prints "key=value" lines

#include "frame.h"

#include <QByteArray>
#include <QList>
#include <QVector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <time.h>

using namespace valvora;

using valvora::FrameReader;
using valvora::Packet;

namespace
{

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

double clockMs(clockid_t id)
{
    timespec ts;
    clock_gettime(id, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int repetitions = 15;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--repetitions") && i + 1 < argc) {
            repetitions = std::max(1, std::atoi(argv[++i]));
        } else {
            fprintf(stderr, "usage: bench_framecutter [--repetitions N]\n");
            return 2;
        }
    }

    constexpr int poolBytes = 4'000'000;
    for (const char *feeding : {"reads", "burst"}) {
        const bool burst = !std::strcmp(feeding, "burst");
        for (int bytes : {100'000, 1'000'000, 8'000'000}) {
            const int poolSize = std::max(2, poolBytes / bytes);
            QVector<QList<QByteArray>> pool;
            for (int i = 0; i < poolSize; ++i) {
                const QByteArray stream = mixedStream(bytes, 20240601u + quint32(i));
                pool.append(burst ? QList<QByteArray>{stream} : asReads(stream, 7u + quint32(i)));
            }
            QVector<double> wall, cpu;
            long frames = 0;
            // One round unmeasured: the first touch of the pool pays page faults.
            for (int rep = -1; rep < repetitions; ++rep) {
                const double w0 = clockMs(CLOCK_MONOTONIC);
                const double c0 = clockMs(CLOCK_THREAD_CPUTIME_ID);
                frames = 0;
                for (const QList<QByteArray> &chunks : qAsConst(pool))
                    frames += cut(chunks);
                const double c1 = clockMs(CLOCK_THREAD_CPUTIME_ID);
                const double w1 = clockMs(CLOCK_MONOTONIC);
                if (rep >= 0) {
                    wall.append((w1 - w0) / poolSize);
                    cpu.append((c1 - c0) / poolSize);
                }
            }
            // A stream in which nothing is found would time the wrong thing.
            if (frames < long(poolSize) * bytes / 200) {
                fprintf(stderr, "bench_framecutter: only %ld frames found\n", frames);
                return 1;
            }
            printf("cutter_%s_%d_ms=%.4f\n", feeding, bytes, median(wall));
            printf("cutter_%s_%d_cpu_ms=%.4f\n", feeding, bytes, median(cpu));
            printf("cutter_%s_%d_frames=%ld\n", feeding, bytes, frames / poolSize);
            fflush(stdout);
        }
    }
    printf("cutter_repetitions=%d\n", repetitions);
    return 0;
}
