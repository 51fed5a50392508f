// Takes arbitrary bytes as a firmware update file the user opens: the reader
// must accept exactly the files of an allowed size, and the transfer must
// hand an accepted file to a cable unchanged: the header as its first eight
// bytes, then the body in order, block by block, zero-filled at its end and
// padded to whole pages, before it says the update succeeded.
#include "firmwaretransfer.h"
#include "fuzzinput.h"
#include "updatefile.h"

#include "commands.h"
#include "frame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace valvora;

namespace
{

// The cable's size factors: room for the largest file the reader accepts.
constexpr quint16 cableFactor1 = 256;
constexpr quint16 cableFactor2 = 512;
constexpr int blocksPerPage = 4;

QString *filePath = nullptr;

// A cable that takes every block and closes a page after four, as the real
// one does, with the transfer's timer ticking in between.
struct Cable {
    quint16 factor1 = 0;
    quint16 factor2 = 0;
    qint16 headerStatus = 0;
    qint16 blockStatus = 0;
    quint8 startRequested = 0;

    QByteArray header;
    QByteArray body;
    int blocks = 0;
    std::optional<qint16> answer;
    bool succeeded = false;
    bool refused = false;

    FirmwareTransfer transfer{{factor1, factor2, headerStatus, blockStatus, startRequested},
                              {[this](quint8 cmd, const QByteArray &data) { sent(cmd, data); },
                               [](std::chrono::milliseconds) {}, [](int) {}, [](int) {},
                               [this](const QString &text) { message(text); }, [](bool) {},
                               [](bool) {}, [](const QString &) { fail("transfer interrupted"); },
                               [](bool, const QString &) {}}};

    void sent(quint8 cmd, const QByteArray &data)
    {
        if (data.size() > valvora::maxFrameData)
            fail("request longer than a frame");
        switch (cmd) {
        case Cmd::updateSizeRequest:
            factor1 = cableFactor1;
            factor2 = cableFactor2;
            break;
        case Cmd::updateHeaderRequest:
            header = data;
            headerStatus = 1;
            break;
        case Cmd::updateBlockRequest:
            if (data.size() != CmdLen::updateBlock)
                fail("block length");
            if (quint8(data[0]) != quint8((blocks / blocksPerPage) & 0xFF) ||
                quint8(data[1]) != quint8((blocks / blocksPerPage) >> 8) ||
                quint8(data[2]) != blocks % blocksPerPage)
                fail("block out of order");
            body += data.mid(3);
            ++blocks;
            // Answered once the request is out, as a reply arrives.
            answer = blocks % blocksPerPage == 0 ? FirmwareTransfer::pageComplete
                                                 : FirmwareTransfer::blockTaken;
            break;
        default:
            fail("a request that is not the update's");
        }
    }

    void message(const QString &text)
    {
        if (text == QLatin1String("Update Successful !"))
            succeeded = true;
        else if (text == QLatin1String("Update error ! (0x02)"))
            refused = true;
        else
            fail("unexpected update message");
    }

    void run(QFile &file)
    {
        transfer.restart(&file);
        // Bounded: a whole file is 2048 blocks, each a few steps at most.
        for (int i = 0; i < 100000 && transfer.running(); ++i) {
            if (transfer.state() == FirmwareTransfer::awaitStart)
                startRequested = 1;
            transfer.step();
            while (answer) {
                blockStatus = *answer;
                answer.reset();
                transfer.blockAnswered();
            }
        }
        if (transfer.running())
            fail("transfer never ended");
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "fuzz_updatefile";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // Every input is written out and read back: in memory (tmpfs) that is
    // four times faster than on a disk's file system.
    const QString memory = QStringLiteral("/dev/shm");
    static QTemporaryDir dir((QFileInfo(memory).isWritable() ? memory : QDir::tempPath()) +
                             QStringLiteral("/fuzz_updatefile-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder for the update file\n");
        std::abort();
    }
    filePath = new QString(dir.filePath(QStringLiteral("fuzz.etm")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), int(size));
    {
        QFile out(*filePath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(content) != content.size())
            fail("could not write the update file");
    }
    QFile file(*filePath);
    const QString message = openUpdateFile(file);
    if (content.size() > maxUpdateFileSize) {
        if (message != QLatin1String("Update error ! (0x01)") || file.isOpen())
            fail("an oversized file was not refused");
        return 0;
    }
    if (!message.isEmpty() || !file.isOpen())
        fail("a file of an allowed size was refused");

    Cable cable;
    cable.run(file);
    if (content.size() > qint64(cableFactor1) * cableFactor2 + FirmwareTransfer::headerSize) {
        if (!cable.refused || cable.blocks != 0)
            fail("a file too large for the cable was sent");
        return 0;
    }
    if (!cable.succeeded)
        fail("an accepted file did not go through");
    const QByteArray header =
        content.left(FirmwareTransfer::headerSize) +
        QByteArray(FirmwareTransfer::headerSize -
                       std::min(int(content.size()), FirmwareTransfer::headerSize),
                   '\0');
    if (cable.header != header)
        fail("the header is not the file's first bytes");
    const QByteArray body = content.mid(FirmwareTransfer::headerSize);
    if (cable.blocks % blocksPerPage != 0 || !cable.body.startsWith(body))
        fail("the body did not go out as it is in the file");
    // Past the body: zeros to the end of its last block, then that block's
    // body again to the end of the page.
    const int dataBlocks =
        (body.size() + FirmwareTransfer::blockBodySize - 1) / FirmwareTransfer::blockBodySize;
    const int filled = dataBlocks * FirmwareTransfer::blockBodySize;
    if (cable.body.mid(body.size(), filled - body.size()) != QByteArray(filled - body.size(), '\0'))
        fail("the last block is not zero-filled");
    const QByteArray lastBody =
        cable.body.mid(filled - FirmwareTransfer::blockBodySize, FirmwareTransfer::blockBodySize);
    for (int b = dataBlocks; b < cable.blocks; ++b) {
        if (dataBlocks == 0 || cable.body.mid(b * FirmwareTransfer::blockBodySize,
                                              FirmwareTransfer::blockBodySize) != lastBody)
            fail("a padding block is not the last block again");
    }
    if (cable.blocks != (dataBlocks + blocksPerPage - 1) / blocksPerPage * blocksPerPage)
        fail("the page was not closed where it ends");
    return 0;
}
