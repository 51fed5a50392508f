/*
 * Maps each reply code to the length rule its data must meet, and builds the outgoing requests.
 * replyAccepted consults replyLengthRule for every reply, and the builders return Request values
 * whose 16-bit data goes low byte first.
 */
#include "commands.h"

namespace valvora
{

ReplyLengthRule replyLengthRule(quint8 code)
{
    using R = ReplyLengthRule;
    // Codes not listed fall to the default, whose Unknown rule makes replyAccepted refuse every
    // length.
    switch (code) {
    case Cmd::identificationProbe:
    case Cmd::updateModeRequest:
        return {R::AnyLength, 0};
    // Its handler tells a progress value (2 bytes) from a bare notice itself.
    case Cmd::writeProgressRequest:
        return {R::AnyLength, 0};
    case Cmd::updateSizeRequest:
        return {R::AtLeast, CmdLen::updateSizeReply};
    case Cmd::updateHeaderRequest:
    case Cmd::updateBlockRequest:
        return {R::AtLeast, CmdLen::statusByteReply};
    case Cmd::cableStatusRequest:
        return {R::AtLeast, CmdLen::cableStatusReply};
    case Cmd::etmIdent1Request:
        return {R::AtLeast, CmdLen::etmIdent1Reply};
    case Cmd::etmIdent2Request:
        return {R::AtLeast, CmdLen::etmIdent2Reply};
    case Cmd::etmIdent3Request:
        return {R::AtLeast, CmdLen::etmIdent3Reply};
    case Cmd::liveDataRequest:
        return {R::Exactly, CmdLen::liveDataReply};
    case Cmd::fileCountRequest:
        return {R::AtLeast, CmdLen::fileCountReply};
    case Cmd::fileInfoRequest:
        return {R::Exactly, CmdLen::fileInfoReply};
    case Cmd::readProgressRequest:
        return {R::Exactly, CmdLen::progressReply};
    case Cmd::bootVersionRequest:
        return {R::Exactly, CmdLen::bootVersionReply};
    case Cmd::chipIdRequest:
        return {R::AtLeast, CmdLen::chipIdReply};
    case Cmd::cableSerialRequest:
        return {R::AtLeast, CmdLen::cableSerialReply};
    default:
        return {};
    }
}

bool replyAccepted(quint8 code, int length)
{
    const ReplyLengthRule rule = replyLengthRule(code);
    switch (rule.kind) {
    case ReplyLengthRule::AnyLength:
        return true;
    case ReplyLengthRule::AtLeast:
        return length >= rule.length;
    case ReplyLengthRule::Exactly:
        return length == rule.length;
    case ReplyLengthRule::Unknown:
        break;
    }
    // Reached only for Unknown, so a code without a rule is never handed on.
    return false;
}

Request plainRequest(quint8 cmd)
{
    return {cmd, {}};
}

// Low byte first: 500 (0x01F4) becomes F4 01.
static QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
    return bytes;
}

Request setPwmDutyRequest(quint16 duty)
{
    return {Cmd::setPwmDuty, littleEndian16(duty)};
}

Request pwmOffRequest()
{
    return plainRequest(Cmd::pwmOff);
}

Request fileInfoRequest(quint16 fileIndex)
{
    // The index is moved to the wire's zero-based numbering before encoding, so index 3 goes out
    // as 02 00, followed by the record marker byte.
    QByteArray data = littleEndian16(quint16(fileIndex - 1));
    data.append(char(CmdLen::fileInfoRecordMarker));
    return {Cmd::fileInfoRequest, data};
}

Request writeStartRequest()
{
    return {Cmd::writeStart, QByteArray(1, char(1))};
}

QByteArray toHex(const Request &request)
{
    // The code is hex-encoded on its own and the data bytes are joined with spaces, so a request
    // with empty data yields just two hex digits.
    QByteArray text = QByteArray(1, char(request.cmd)).toHex();
    if (!request.data.isEmpty())
        text += ' ' + request.data.toHex(' ');
    return text;
}

} // namespace valvora
