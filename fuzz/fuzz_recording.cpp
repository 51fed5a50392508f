// Feeds arbitrary files to the recording reader: it must refuse or stop at
// the last good row without crashing, and every row it accepts must read
// back the same once written again.
#include "fuzzinput.h"
#include "recording.h"

#include <QBuffer>

#include <cstdio>
#include <cstdlib>

using namespace valvora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    const Recording r = readRecording(buffer, &error);
    if (!error.isEmpty() && (!r.samples.isEmpty() || !r.comment.isEmpty()))
        fail("a refused file still gave samples");
    if (r.samples.size() > bytes.count('\n'))
        fail("more samples than lines");

    QByteArray again = "#\n" + recordingColumns().join(QLatin1Char(',')).toLatin1() + '\n';
    for (const Sample &s : r.samples)
        again += recordingRow(s).toLatin1() + '\n';
    QBuffer rewritten(&again);
    rewritten.open(QIODevice::ReadOnly);
    const Recording back = readRecording(rewritten, &error);
    if (!error.isEmpty() || !back.problem.isEmpty() || back.samples.size() != r.samples.size())
        fail("accepted rows do not read back");
    for (int i = 0; i < back.samples.size(); ++i)
        if (recordingRow(back.samples[i]) != recordingRow(r.samples[i]))
            fail("a row changed on its way back");
    return 0;
}
