/*
 * Builds and parses the byte forms of an ETM's identification: part numbers as four packed-BCD
 * bytes plus a three-character suffix, the 14- and 23-byte identification replies, and the 16-byte
 * file-info records 1 to 3. Records are built from PartNumber::bytes followed by a big-endian
 * start address, and fromRecords reads the same offsets back (part at 0, address at 7), so the two
 * must keep one layout.
 */
#include "etmidentity.h"

#include <QtEndian>

namespace valvora::sim
{

namespace
{

// Four bytes, most significant first: 0x6000 gives 00 00 60 00.
QByteArray bigEndian32(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// Software part number, start address, and the unused rest of a record.
QByteArray softwareRecord(const PartNumber &part, quint32 address, int unused)
{
    // Seven part bytes, four address bytes, then zero padding: with `unused` 5 a record is 16
    // bytes.
    return part.bytes() + bigEndian32(address) + QByteArray(unused, '\0');
}

} // namespace

QByteArray PartNumber::bytes() const
{
    QByteArray out(4, '\0');
    quint32 n = number;
    // Two decimal digits per byte, filled from the right: 30785867 gives 30 78 58 67. Only the low
    // eight digits fit; higher ones are dropped by the loop running four times.
    for (int i = 3; i >= 0; --i) {
        const quint32 pair = n % 100;
        n /= 100;
        out[i] = char(((pair / 10) << 4) | (pair % 10));
    }
    // The suffix is padded with spaces or cut, so the result is always exactly seven bytes.
    return out + suffix.leftJustified(3, ' ', true);
}

PartNumber PartNumber::fromBytes(const QByteArray &sevenBytes)
{
    PartNumber p;
    p.number = 0;
    for (int i = 0; i < 4; ++i) {
        const quint8 b = quint8(sevenBytes.at(i));
        // Inverse of bytes(): the high nibble is the tens digit, and digits are accumulated left
        // to right.
        p.number = p.number * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    p.suffix = sevenBytes.mid(4, 3);
    return p;
}

QByteArray EtmIdentity::ident1() const
{
    return hardware.bytes() + diagSoftware.bytes();
}

QByteArray EtmIdentity::ident2() const
{
    return softwareRecord(software1, software1Address, 1) +
           softwareRecord(software2, software2Address, 0);
}

QByteArray EtmIdentity::record(int number) const
{
    switch (number) {
    case 1:
        return ident1() + QByteArray(2, '\0');
    case 2:
        return softwareRecord(software1, software1Address, 5);
    case 3:
        return softwareRecord(software2, software2Address, 5);
    default:
        return {};
    }
}

EtmIdentity EtmIdentity::fromRecords(const QByteArray &r1, const QByteArray &r2,
                                     const QByteArray &r3)
{
    EtmIdentity id;
    id.hardware = PartNumber::fromBytes(r1.mid(0, 7));
    id.diagSoftware = PartNumber::fromBytes(r1.mid(7, 7));
    id.software1 = PartNumber::fromBytes(r2.mid(0, 7));
    // Precondition: r2 and r3 hold at least 11 bytes, since the address is read straight from
    // offset 7.
    id.software1Address = qFromBigEndian<quint32>(r2.constData() + 7);
    id.software2 = PartNumber::fromBytes(r3.mid(0, 7));
    id.software2Address = qFromBigEndian<quint32>(r3.constData() + 7);
    return id;
}

bool EtmIdentity::operator==(const EtmIdentity &o) const
{
    return hardware == o.hardware && diagSoftware == o.diagSoftware && software1 == o.software1 &&
           software1Address == o.software1Address && software2 == o.software2 &&
           software2Address == o.software2Address;
}

EtmIdentity defaultEtmIdentity()
{
    EtmIdentity id;
    id.hardware = {30785420, " AC"};
    id.diagSoftware = {30785421, " AA"};
    id.software1 = {30785865, " AA"};
    id.software1Address = 0x6000;
    id.software2 = {30785867, " AA"};
    id.software2Address = 0x8000;
    return id;
}

} // namespace valvora::sim
