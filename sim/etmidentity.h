#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace valvora::sim
{

// An eight-digit part number with its three suffix characters, e.g.
// 30785867 " AA"; on the wire four packed-BCD bytes and the suffix.
struct PartNumber {
    quint32 number = 0;
    QByteArray suffix = "   ";

    QByteArray bytes() const;
    static PartNumber fromBytes(const QByteArray &sevenBytes);
    bool operator==(const PartNumber &o) const { return number == o.number && suffix == o.suffix; }
};

// What an ETM's software tells about itself; an image file records it too.
struct EtmIdentity {
    PartNumber hardware;
    PartNumber diagSoftware;
    PartNumber software1;
    quint32 software1Address = 0x6000;
    PartNumber software2;
    quint32 software2Address = 0x8000;

    // The identification replies: 0x11 (14 bytes) and 0x12 (23 bytes).
    QByteArray ident1() const;
    QByteArray ident2() const;
    // File-info records 1 to 3, 16 bytes each.
    QByteArray record(int number) const;
    static EtmIdentity fromRecords(const QByteArray &r1, const QByteArray &r2,
                                   const QByteArray &r3);

    bool operator==(const EtmIdentity &o) const;
    bool operator!=(const EtmIdentity &o) const { return !(*this == o); }
};

// The ETM on the bench unless told otherwise.
EtmIdentity defaultEtmIdentity();

} // namespace valvora::sim
