#pragma once

#include <QtGlobal>

namespace valvora
{

// Every request the program sends and every reply it understands, by code.
// A reply carries the code of the request it answers. Codes with two request
// forms (0x01, 0x33, 0x43) are told apart by their data length.
namespace Cmd
{
enum : quint8 {
    identificationProbe = 0x00,
    setPwmDuty = 0x01, // 2 bytes: duty in tenths of a per cent, LE
    pwmOff = 0x01,     // no data
    updateExitNotice = 0x0A,
    updateModeRequest = 0x0B,
    updateSizeRequest = 0x0C,
    updateHeaderRequest = 0x0E, // 8 bytes: the update file's header
    updateBlockRequest = 0x0F,  // 67 bytes: page LE, block, 64 body bytes
    cableStatusRequest = 0x10,
    etmIdent1Request = 0x11,
    etmIdent2Request = 0x12,
    etmIdent3Request = 0x13,
    liveDataRequest = 0x20,
    fileCountRequest = 0x30,
    fileInfoRequest = 0x31,     // 3 bytes: file number from 0 LE, then 4
    readFlashRequest = 0x33,    // 17 bytes: start/cancel, "dd.MM.yyyy hh:mm"
    readProgressRequest = 0x33, // no data
    programModeRequest = 0x40,  // 1 byte: 1 enter, 0 leave
    bootVersionRequest = 0x41,
    chipIdRequest = 0x42,
    writeStart = 0x43,           // 1 byte: 1
    writeProgressRequest = 0x43, // no data
    cableSerialRequest = 0xF0,
};
} // namespace Cmd

// Data lengths of the requests that carry data, and of the replies whose
// fields are read.
namespace CmdLen
{
constexpr quint8 setPwmDuty = 2;
constexpr quint8 updateHeader = 8;
constexpr quint8 updateBlock = 67;
constexpr quint8 fileInfoRequest = 3;
constexpr quint8 fileInfoRecordMarker = 4;
constexpr quint8 readFlashRequest = 17;
constexpr quint8 programMode = 1;
constexpr quint8 writeStart = 1;

constexpr quint8 cableStatusReply = 6;
constexpr quint8 etmIdent1Reply = 14;
constexpr quint8 etmIdent2Reply = 23;
constexpr quint8 etmIdent3Reply = 6;
constexpr quint8 liveDataReply = 16;
constexpr quint8 fileCountReply = 2;
constexpr quint8 fileInfoReply = 17;
constexpr quint8 progressReply = 2;
constexpr quint8 bootVersionReply = 6;
constexpr quint8 chipIdReply = 4;
constexpr quint8 updateSizeReply = 4;
constexpr quint8 statusByteReply = 1;
constexpr quint8 cableSerialReply = 8;
} // namespace CmdLen

} // namespace valvora
