#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QtGlobal>

#include "commandcodes.h"

namespace valvora
{

// How a reply's data length decides whether it is handled at all. Replies
// whose handler reads fields at fixed positions need at least those bytes:
// a shorter one would show bytes left in the packet buffer by an earlier
// frame, so it is dropped whole.
struct ReplyLengthRule {
    enum Kind : quint8 {
        Unknown,   // not a reply the program understands
        AnyLength, // the data is not read, or its handler checks the length
        AtLeast,
        Exactly,
    };
    Kind kind = Unknown;
    quint8 length = 0;
};

ReplyLengthRule replyLengthRule(quint8 code);
// True when a reply of this code and data length goes to its handler.
bool replyAccepted(quint8 code, int length);

// One request as it goes on the wire: its code and data bytes.
struct Request {
    quint8 cmd = 0;
    QByteArray data;

    friend bool operator==(const Request &a, const Request &b)
    {
        return a.cmd == b.cmd && a.data == b.data;
    }
    friend bool operator!=(const Request &a, const Request &b) { return !(a == b); }
};

Request plainRequest(quint8 cmd);
Request setPwmDutyRequest(quint16 duty);
Request pwmOffRequest();
// `fileIndex` counts from 1; on the wire the file number counts from 0.
Request fileInfoRequest(quint16 fileIndex);
Request writeStartRequest();

// Readable form for test failures and logs: "31 00 00 04".
QByteArray toHex(const Request &request);

} // namespace valvora

Q_DECLARE_METATYPE(valvora::Request)
