/*
 * Checks the frame encoder and the reader that cuts frames out of a byte stream. Worked examples
 * pin the layout: lead byte, code, length, data, and a final byte that makes the whole frame sum
 * to zero modulo 256. The reader cases push chunks through cutAll, which collects each dispatched
 * packet as a Cut, and then compare what the reader still holds. A seeded random stream mixes good
 * frames with noise, damaged frames and false lead bytes, and checks that no good frame is lost
 * however the bytes are split.
 */
#include "frame.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace valvora;

using valvora::FrameReader;
using valvora::Packet;

namespace
{

// A copy of one dispatched frame. The reader reuses its packet, so the code and the first len data
// bytes are taken out when the frame is dispatched. The == operator lets randomMixedStream compare
// whole frames.
struct Cut {
    quint8 cmd;
    QByteArray data;
    bool operator==(const Cut &o) const { return cmd == o.cmd && data == o.data; }
};

// Feeds the chunks one by one and collects every dispatched frame.
QVector<Cut> cutAll(FrameReader &reader, const QList<QByteArray> &chunks)
{
    // One packet serves every chunk, because a frame split across feeds is filled in over several
    // calls. The callback copies it before the next frame overwrites it.
    Packet p;
    QVector<Cut> out;
    for (const QByteArray &chunk : chunks)
        reader.feed(chunk, p, [&] {
            // Only p.len bytes are copied, since bytes past the length are not written by this
            // frame.
            out.append({p.cmd, QByteArray(reinterpret_cast<const char *>(p.data.data()), p.len)});
        });
    return out;
}

// Builds a frame with the reply lead, the lead the readers in these tests are fed.
QByteArray reply(quint8 cmd, const QByteArray &data)
{
    return valvora::encodeFrame(valvora::replyLead, cmd,
                                reinterpret_cast<const quint8 *>(data.constData()), data.size());
}

} // namespace

// Lets QVector<Cut> serve as a QTest data column.
Q_DECLARE_METATYPE(QVector<Cut>)

class TestFrame : public QObject
{
    Q_OBJECT

  private slots:
    void encodesWorkedExamples_data()
    {
        QTest::addColumn<quint8>("lead");
        QTest::addColumn<quint8>("cmd");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("frame");
        // For "duty 300" the bytes E0+01+02+2C+01+F0 add up to 0x200, which is zero modulo 256.
        // The data 2C01 is 300 with the low byte first.
        QTest::newRow("probe") << quint8(0xE0) << quint8(0x00) << QByteArray()
                               << QByteArray::fromHex("E0000020");
        QTest::newRow("serial request")
            << quint8(0xE0) << quint8(0xF0) << QByteArray() << QByteArray::fromHex("E0F00030");
        QTest::newRow("duty 300") << quint8(0xE0) << quint8(0x01) << QByteArray::fromHex("2C01")
                                  << QByteArray::fromHex("E001022C01F0");
        QTest::newRow("reply 0x00")
            << quint8(0x06) << quint8(0x00) << QByteArray() << QByteArray::fromHex("060000FA");
        QTest::newRow("serial reply")
            << quint8(0x06) << quint8(0xF0) << QByteArray::fromHex("0102030405060708")
            << QByteArray::fromHex("06F0080102030405060708DE");
    }
    void encodesWorkedExamples()
    {
        QFETCH(quint8, lead);
        QFETCH(quint8, cmd);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, frame);
        const QByteArray built = valvora::encodeFrame(
            lead, cmd, reinterpret_cast<const quint8 *>(data.constData()), data.size());
        QCOMPARE(built.toHex(), frame.toHex());
    }

    void encodesFromPacketUpToItsLength()
    {
        Packet p;
        p.cmd = 0x31;
        p.len = 3;
        p.data[0] = 0x2B;
        p.data[1] = 0x01;
        p.data[2] = 0x04;
        p.data[3] = 0x99; // beyond len: must not be sent
        const QByteArray frame = valvora::encodeFrame(valvora::requestLead, p);
        // Three header bytes, three data bytes and the check byte make seven.
        QCOMPARE(frame.size(), 7);
        QCOMPARE(frame.left(6).toHex(), QByteArray("e031032b0104"));
        // The check byte is whatever makes all bytes sum to zero modulo 256, so the test checks it
        // by summing instead of by its value.
        quint8 sum = 0;
        for (char c : frame)
            sum = quint8(sum + quint8(c));
        QCOMPARE(sum, quint8(0));
    }

    void cutsStreams_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QVector<Cut>>("expected");
        // Bytes the reader still holds after the last chunk.
        QTest::addColumn<QByteArray>("left");

        const QByteArray serial = QByteArray::fromHex("06F0080102030405060708DE");
        const QByteArray ident = QByteArray::fromHex("060000FA");
        // One byte per chunk makes the reader resume in the middle of the header and in the middle
        // of the data.
        QList<QByteArray> oneByOne;
        for (char c : serial)
            oneByOne << QByteArray(1, c);

        QTest::newRow("two frames in one read")
            << QList<QByteArray>{ident + serial}
            << QVector<Cut>{{0x00, {}}, {0xF0, QByteArray::fromHex("0102030405060708")}}
            << QByteArray();
        QTest::newRow("one byte per read")
            << oneByOne << QVector<Cut>{{0xF0, QByteArray::fromHex("0102030405060708")}}
            << QByteArray();
        QTest::newRow("noise before a frame")
            << QList<QByteArray>{QByteArray::fromHex("414206 0000FA")} << QVector<Cut>{{0x00, {}}}
            << QByteArray();
        QTest::newRow("no lead byte at all")
            << QList<QByteArray>{QByteArray("garbage without lead")} << QVector<Cut>{}
            << QByteArray();
        // The first frame's check byte is one off, so it must be dropped and the lead behind it
        // found.
        QTest::newRow("bad checksum then good frame")
            << QList<QByteArray>{QByteArray::fromHex("060000FB") + ident}
            << QVector<Cut>{{0x00, {}}} << QByteArray();
        // Seven of the twelve bytes arrive: nothing is dispatched and all seven stay pending.
        QTest::newRow("partial frame waits")
            << QList<QByteArray>{serial.left(7)} << QVector<Cut>{} << serial.left(7);
        // The random test sends at most 128 data bytes. These longer lengths are expected to be
        // rejected from the header alone, not waited for.
        for (int len : {129, 200, 255}) {
            // The oversized header must be skipped lead byte first, so the
            // frame hidden right behind it is still found.
            QTest::newRow(qPrintable(QString("length %1").arg(len)))
                << QList<QByteArray>{QByteArray::fromHex("0620") + QByteArray(1, char(len)) + ident}
                << QVector<Cut>{{0x00, {}}} << QByteArray();
        }
    }
    void cutsStreams()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QVector<Cut>, expected);
        QFETCH(QByteArray, left);
        // The reader is set to the reply lead, matching the frames fed below.
        FrameReader reader(valvora::replyLead);
        const QVector<Cut> got = cutAll(reader, chunks);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].cmd, expected[i].cmd);
            QCOMPARE(got[i].data.toHex(), expected[i].data.toHex());
        }
        // Consumed and discarded bytes must leave the buffer, while an incomplete frame must stay.
        QCOMPARE(reader.pending().toHex(), left.toHex());
    }

    // Code and length are in the packet as soon as three bytes of a frame are
    // buffered, before the frame is complete.
    void headerVisibleBeforeFrameCompletes()
    {
        // A default reader is fed reply-lead frames here, as in randomMixedStream.
        FrameReader reader;
        Packet p;
        int calls = 0;
        // Lead, code and length of the serial reply, with none of its eight data bytes.
        reader.feed(QByteArray::fromHex("06F008"), p, [&] { ++calls; });
        QCOMPARE(p.cmd, quint8(0xF0));
        QCOMPARE(p.len, quint8(8));
        QCOMPARE(calls, 0);
    }

    void leavesDataBeyondLengthUntouched()
    {
        FrameReader reader;
        Packet p;
        // 0xAA marks the bytes the reader must not write.
        p.data.fill(0xAA);
        reader.feed(reply(0x30, QByteArray::fromHex("0300")), p, [] {});
        // The two-byte frame writes data[0] and data[1], so data[2] keeps the marker.
        QCOMPARE(p.data[0], quint8(0x03));
        QCOMPARE(p.data[2], quint8(0xAA));
    }

    // Good frames mixed with noise and damaged frames: every good frame comes
    // out exactly once and in order, whatever the chunking.
    void randomMixedStream()
    {
        // A fixed seed builds the same stream on every run, so a failure can be repeated.
        QRandomGenerator rng(20261212);
        QByteArray stream;
        QVector<Cut> sent;
        for (int i = 0; i < 400; ++i) {
            // Kind 0 adds noise, kind 1 a damaged copy, and kind 3 a false lead half of the time.
            // Every kind then appends a good frame.
            const int kind = rng.bounded(4);
            // Between 0 and 128 data bytes.
            QByteArray data(rng.bounded(0, 129), Qt::Uninitialized);
            for (char &c : data)
                c = char(rng.bounded(256));
            const quint8 cmd = quint8(rng.bounded(256));
            if (kind == 0) {
                QByteArray noise(rng.bounded(1, 20), Qt::Uninitialized);
                for (char &c : noise)
                    c = char(rng.bounded(256) | 0x80); // never 0x06
                stream += noise;
            } else if (kind == 3 && rng.bounded(2) == 0) {
                // A false lead byte: 0x06, a plausible code and a length that
                // reaches into the good frame after it.
                stream += char(0x06);
                stream += char(rng.bounded(0x10, 0x44));
                // A length of 1 to 39 plus up to two filler bytes makes the reader count bytes
                // that belong to the good frame after it.
                stream += char(rng.bounded(1, 40));
                stream += QByteArray(rng.bounded(0, 3), char(0x11));
            } else if (kind == 1) {
                QByteArray bad = reply(cmd, data);
                // XOR with a nonzero value changes the check byte in every case, so the copy fails
                // its check.
                bad[bad.size() - 1] = char(bad.back() ^ 0x5A);
                stream += bad;
            }
            stream += reply(cmd, data);
            // Only good frames are expected back.
            sent.append({cmd, data});
        }
        QList<QByteArray> chunks;
        for (int pos = 0; pos < stream.size();) {
            // Chunks of 1 to 299 bytes cut frames at random points. mid past the end just returns
            // the rest.
            const int n = rng.bounded(1, 300);
            chunks << stream.mid(pos, n);
            pos += n;
        }
        FrameReader reader;
        const QVector<Cut> got = cutAll(reader, chunks);
        // Neither a damaged frame nor a false lead swallows the good frame
        // after it.
        QCOMPARE(got.size(), sent.size());
        for (int i = 0; i < got.size(); ++i)
            QVERIFY2(got[i] == sent[i], qPrintable(QString("frame %1 differs").arg(i)));
        // The stream ends with a good frame, so nothing may stay pending.
        QVERIFY(reader.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
