// Feeds arbitrary byte streams to the virtual cable as requests from a PC:
// its frame cutter and every request handler of the model, with time moving
// between reads so that reads, writes and updates run and end. The cable
// must answer only with frames a real cable could send.
#include "cablemodel.h"
#include "frame.h"
#include "fuzzinput.h"

#include <cstdio>
#include <cstdlib>

using namespace valvora;

namespace
{

sim::CableConfig config()
{
    sim::CableConfig c;
    // Short jobs, so that inputs reach their ends; no folder: the card stays
    // empty (a finished read stores nothing) and a run depends on its input
    // alone.
    c.readTimeMs = 40;
    c.writeTimeMs = 40;
    // A small chip with a real chip's codes: the flash is built for every
    // input and its size only scales the copying.
    c.chip.size = 4096;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    sim::CableModel model(config());
    FrameReader reader(requestLead);
    Packet packet;
    for (const QByteArray &chunk : input.chunks) {
        reader.feed(chunk, packet, [&] {
            for (const Packet &reply : model.handle(packet)) {
                if (reply.len > maxFrameData)
                    fail("reply longer than a frame", QString::number(reply.len));
                const QByteArray frame = encodeFrame(replyLead, reply);
                if (frame.size() != reply.len + frameOverhead)
                    fail("reply frame size", QString::number(frame.size()));
            }
        });
        // The chunk's first byte sets how much time passes before the next read.
        model.advance(chunk.isEmpty() ? 1 : quint8(chunk.at(0)) % 64);
        if (model.readProgress() < 0 || model.readProgress() > sim::CableModel::readProgressEnd)
            fail("read progress", QString::number(model.readProgress()));
        if (model.writeProgress() < 0 || model.writeProgress() > sim::CableModel::writeProgressEnd)
            fail("write progress", QString::number(model.writeProgress()));
    }
    return 0;
}
