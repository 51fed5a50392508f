// Feeds arbitrary byte streams, cut into arbitrary reads, to the frame
// cutter and checks what it hands on and what it keeps.
#include "frame.h"
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace valvora;

namespace
{

struct Cut {
    QByteArray frame; // the dispatched packet, encoded again
    int offset = -1;  // where it stands in the stream
};

// Feeds the pieces one by one and checks every dispatched frame against the
// bytes it must have been cut from.
std::vector<Cut> run(const std::vector<QByteArray> &pieces, const QByteArray &stream)
{
    FrameReader reader(replyLead);
    Packet packet;
    std::vector<Cut> cuts;
    int fed = 0;
    int nextFree = 0; // frames are cut in order and never overlap
    for (const QByteArray &piece : pieces) {
        fed += piece.size();
        reader.feed(piece, packet, [&] {
            if (packet.len > maxFrameData)
                fail("dispatched frame longer than the packet buffer");
            const QByteArray frame = encodeFrame(replyLead, packet);
            const int at = stream.indexOf(frame, nextFree);
            if (at < 0 || at + frame.size() > fed)
                fail("dispatched frame is not in the bytes received so far");
            if (frameChecksum(stream.constData() + at, frame.size() - 1) !=
                quint8(stream.at(at + frame.size() - 1)))
                fail("dispatched frame with a bad checksum");
            nextFree = at + frame.size();
            cuts.push_back({frame, at});
        });
        // What is kept is the unfinished tail of the stream: nothing, or a
        // lead byte and less than one whole frame.
        const QByteArray &pending = reader.pending();
        if (pending.size() > fed || stream.mid(fed - pending.size(), pending.size()) != pending)
            fail("pending bytes are not the tail of the stream");
        if (!pending.isEmpty()) {
            if (quint8(pending.at(0)) != replyLead)
                fail("pending bytes do not start with a lead byte");
            if (pending.size() >= 3) {
                const int len = quint8(pending.at(2));
                if (len > maxFrameData)
                    fail("pending frame announces more than the packet buffer holds");
                if (pending.size() >= len + frameOverhead)
                    fail("a complete frame was left pending");
            }
        }
        if (reader.isEmpty() != pending.isEmpty())
            fail("isEmpty disagrees with pending");
    }
    return cuts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    const std::vector<Cut> pieced = run(input.chunks, input.stream);
    // How the reads split the stream must not change which frames are found.
    const std::vector<Cut> whole = run({input.stream}, input.stream);
    if (pieced.size() != whole.size())
        fail("the number of frames depends on how the stream was read");
    for (size_t i = 0; i < whole.size(); ++i) {
        if (pieced[i].offset != whole[i].offset || pieced[i].frame != whole[i].frame)
            fail("the frames depend on how the stream was read");
    }
    return 0;
}
