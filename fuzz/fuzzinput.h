#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Runs allocate many small texts and free them at once. With the default
// quarantine (256 MB) every allocation lands on memory not touched for long,
// and page faults and recycling took half the time; 16 MB still catches a
// use after free within a run, and eight frames name where a block came
// from. Every target includes this header once.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=8";
}

// Every target ends a run the same way when an invariant breaks: what broke,
// then an abort, which libFuzzer keeps as a finding with its input.
[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    if (detail.isEmpty())
        std::fprintf(stderr, "invariant broken: %s\n", what);
    else
        std::fprintf(stderr, "invariant broken: %s: \"%s\"\n", what, qPrintable(detail));
    std::abort();
}

// Both fuzz targets read their input the same way: two leading bytes choose
// how the rest, the byte stream from the cable, is cut into the pieces that
// successive reads of the port would deliver. The fuzzer thus varies both
// the stream and where the reads split it.
struct FuzzInput {
    std::vector<QByteArray> chunks;
    QByteArray stream;

    FuzzInput(const uint8_t *data, size_t size)
    {
        if (size < 2)
            return;
        quint32 state = (quint32(data[0]) << 8 | data[1]) * 2654435761u + 1;
        // The low bits of the first byte bound the piece size: from one byte
        // at a time up to everything at once.
        const int maxPiece = data[0] & 0x80 ? 1 << (data[0] & 0x0F) : 1 + (data[0] & 0x3F);
        stream = QByteArray(reinterpret_cast<const char *>(data + 2), int(size - 2));
        for (int pos = 0; pos < stream.size();) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int piece = 1 + int(state % quint32(maxPiece));
            chunks.push_back(stream.mid(pos, piece));
            pos += piece;
        }
    }
};
