/*
 * Turns one text line from the control socket into reply lines: the line is split into words, the
 * first word and the number of the rest pick a command form, and that form reads or sets state in
 * the cable model, in the line shaper's live settings, in the request log, or through the server's
 * hooks. A reply is "ok", "ok" followed by values, or "error " followed by a reason. Replies of
 * several lines (log, help) end with a line "end", so a client knows where they stop. The checks
 * here run before any setter, so an argument rejected here sets nothing.
 */
#include "controlinterpreter.h"

#include "adapterbuffer.h"
#include "cablemodel.h"
#include "linefaults.h"
#include "requestlog.h"

namespace valvora::sim
{

namespace
{

// The whole reply of every command that only sets something.
const QString ok = QStringLiteral("ok");

// Callers pass only the reason; the "error " prefix is added here, e.g. error("empty command")
// gives "error empty command".
QString error(const QString &why)
{
    return QStringLiteral("error ") + why;
}

// Only the exact lowercase words count. On any other word this returns false and leaves *value as
// it was, so a caller may pass a live setting such as pacing directly.
bool parseOnOff(const QString &word, bool *value)
{
    if (word == QLatin1String("on"))
        *value = true;
    else if (word == QLatin1String("off"))
        *value = false;
    else
        return false;
    return true;
}

// Both bounds are inclusive. On failure *value is not written, so a bad number keeps the old value
// even when `value` points into the live settings, e.g. "fault noise 70" leaves noiseBytes alone.
bool parseInt(const QString &word, int min, int max, int *value)
{
    bool good = false;
    const int v = word.toInt(&good);
    if (!good || v < min || v > max)
        return false;
    *value = v;
    return true;
}

// A reply code in hex, as the log writes it.
bool parseCode(const QString &word, int *code)
{
    bool good = false;
    // Base 16, e.g. "7f" gives 127; "100" gives 256 and is rejected as above 0xFF.
    const int v = word.toInt(&good, 16);
    if (!good || v < 0 || v > 0xFF)
        return false;
    *code = v;
    return true;
}

} // namespace

// The same text the "help" command returns, one reply line per text line.
QString ControlInterpreter::help()
{
    return QStringLiteral(
        "battery <centivolts>            battery voltage, e.g. battery 1260 for 12.60 V\n"
        "faults <hex word>               the ETM's fault word, e.g. faults 4001\n"
        "etm plug|unplug                 connect or disconnect the ETM\n"
        "etm serial <12 hex digits>      the ETM's serial number (another module)\n"
        "cabletype none|etm6|obd         which cable reaches the ETM\n"
        "sd ready|error|fault            SD card state; \"sd\" alone: state, folder, file count\n"
        "serial <16 hex digits>          the cable's serial number\n"
        "readtime <seconds>              how long reading the ETM's flash takes\n"
        "writetime <seconds>             how long writing an image into the ETM takes\n"
        "read halt                       the read under way stops half way: no file\n"
        "write halt                      the write under way stops: an incomplete image\n"
        "write take|keep|vanish          a finished write: the image in the ETM, the old\n"
        "                                software kept, or the ETM gone once it runs\n"
        "problem                         why the last read or write did not happen\n"
        "update                          the firmware transfer and the firmware version\n"
        "factors <f1> <f2>               update size factors (file at most f1*f2+8 bytes)\n"
        "unplug                          pull the cable: the port hangs up and its link goes\n"
        "replug                          plug it in again at the same link\n"
        "log                             received requests, one per line, then \"end\"\n"
        "log clear                       forget the requests received so far\n"
        "state                           a one-line summary\n"
        "pacing on|off                   replies at 57600 baud, or as fast as possible\n"
        "latency-timer <ms>              a USB-serial adapter's latency timer (0: none)\n"
        "fault                           the line faults in force\n"
        "fault off                       clear every line fault\n"
        "fault noise <bytes>             random bytes before every reply\n"
        "fault corrupt <percent>         replies with a wrong checksum\n"
        "fault drop <percent>            replies not sent\n"
        "fault drop-next <code> <n>      the next n replies of that code (hex) not sent\n"
        "fault cancel <percent> [<code>] replies (of that code, hex) with two data bytes\n"
        "                                changed so that the checksum still matches\n"
        "fault delay <ms>                extra delay before every reply\n"
        "fault bytewise on|off [<gap ms>] one write per byte, with gaps\n"
        "fault reask <n>                 ask again for every nth firmware block (0: never)\n"
        "fault reject-header on|off      reject every firmware update header\n"
        "throttle                        the throttle module's faults in force\n"
        "throttle off                    a sound throttle module again\n"
        "throttle dead-spot tps1|tps2 <from> <to>  a sensor stuck between two angles (deg)\n"
        "throttle dead-spot off          no dead spot\n"
        "throttle drift <mV>             TPS2 offset\n"
        "throttle shorted on|off         the two sensor signals shorted together\n"
        "throttle sticky <deg>           the plate holds, then jumps by more than this\n"
        "throttle spring <slowdown>      a weak spring: the return that many times slower\n"
        "throttle motor open|<ohms>      an open motor circuit, or its resistance (2.6)\n"
        "quit                            stop the cable as on SIGTERM\n");
}

QStringList ControlInterpreter::execute(const QString &line)
{
    // simplified() folds runs of whitespace, so "battery   1260 " becomes the words "battery" and
    // "1260"; an empty or all-blank line leaves no words.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {error(QStringLiteral("empty command"))};
    const QString &cmd = words.first();
    const QStringList args = words.mid(1);
    // A form is chosen by name and argument count together, so a known name with the wrong count
    // falls through to the last line, e.g. "battery" alone replies "error unknown command:
    // battery".
    const int argc = args.size();

    if (cmd == QLatin1String("battery") && argc == 1) {
        int v;
        // The range is exactly what quint16 holds, so the cast below cannot wrap.
        if (!parseInt(args[0], 0, 0xFFFF, &v))
            return {error(QStringLiteral("battery wants centivolts 0..65535"))};
        cable_.setBattery(quint16(v));
        return {ok};
    }
    if (cmd == QLatin1String("faults") && argc == 1) {
        bool good = false;
        // The word is read as hex, e.g. "4001" gives 0x4001.
        const uint v = args[0].toUInt(&good, 16);
        if (!good || v > 0xFFFF)
            return {error(QStringLiteral("faults wants a hex word 0..ffff"))};
        cable_.setFaultWord(quint16(v));
        return {ok};
    }
    if (cmd == QLatin1String("etm") && argc == 2 && args[0] == QLatin1String("serial")) {
        // fromHex skips characters that are not hex digits, so both the digit count and the
        // decoded size are checked: "0011223344zz" has 12 characters but decodes to 5 bytes and is
        // rejected.
        const QByteArray serial = QByteArray::fromHex(args[1].toLatin1());
        if (args[1].size() != 12 || serial.size() != 6)
            return {error(QStringLiteral("etm serial wants 12 hex digits"))};
        cable_.setEtmSerial(serial);
        return {ok};
    }
    if (cmd == QLatin1String("etm") && argc == 1) {
        if (args[0] == QLatin1String("plug"))
            cable_.setEtmPlugged(true);
        else if (args[0] == QLatin1String("unplug"))
            cable_.setEtmPlugged(false);
        else
            return {error(QStringLiteral("etm plug|unplug"))};
        return {ok};
    }
    if (cmd == QLatin1String("cabletype") && argc == 1) {
        if (args[0] == QLatin1String("none"))
            cable_.setCableType(CableType::None);
        else if (args[0] == QLatin1String("etm6"))
            cable_.setCableType(CableType::Etm6);
        else if (args[0] == QLatin1String("obd"))
            cable_.setCableType(CableType::Obd);
        else
            return {error(QStringLiteral("cabletype none|etm6|obd"))};
        return {ok};
    }
    if (cmd == QLatin1String("sd") && argc == 1) {
        if (args[0] == QLatin1String("ready"))
            cable_.setSdState(SdState::Ready);
        else if (args[0] == QLatin1String("error"))
            cable_.setSdState(SdState::Error);
        else if (args[0] == QLatin1String("fault"))
            cable_.setSdState(SdState::Fault);
        else
            return {error(QStringLiteral("sd ready|error|fault"))};
        return {ok};
    }
    if (cmd == QLatin1String("sd") && argc == 0) {
        // Indexed by the state's integer value, so this list must stay in the order of SdState's
        // values.
        static const char *const names[] = {"ready", "error", "fault"};
        // The integer is added by a separate arg() because this chain mixes strings and a number,
        // e.g. "ok ready <folder> 3".
        return {QStringLiteral("ok %1 %2 %3")
                    .arg(QLatin1String(names[int(cable_.sdState())]), cable_.sdCard().directory())
                    .arg(cable_.sdCard().count())};
    }
    if ((cmd == QLatin1String("readtime") || cmd == QLatin1String("writetime")) && argc == 1) {
        bool good = false;
        const double seconds = args[0].toDouble(&good);
        if (!good || seconds <= 0 || seconds > 3600)
            return {error(cmd + QStringLiteral(" wants seconds, above 0 and up to 3600"))};
        // Seconds become whole milliseconds, truncated, and at least 1: 2.5 gives 2500, 0.0004
        // gives 0 and then 1.
        const qint64 ms = qMax<qint64>(1, qint64(seconds * 1000));
        if (cmd == QLatin1String("readtime"))
            cable_.setReadTime(ms);
        else
            cable_.setWriteTime(ms);
        return {ok};
    }
    if (cmd == QLatin1String("read") && argc == 1 && args[0] == QLatin1String("halt"))
        return {cable_.haltRead() ? ok : error(QStringLiteral("no read under way"))};
    if (cmd == QLatin1String("write") && argc == 1) {
        if (args[0] == QLatin1String("halt"))
            return {cable_.haltWrite() ? ok : error(QStringLiteral("no write under way"))};
        // These three only set what a write that finishes will do; they stop nothing under way.
        if (args[0] == QLatin1String("take"))
            cable_.setWriteOutcome(CableModel::WriteOutcome::Take);
        else if (args[0] == QLatin1String("keep"))
            cable_.setWriteOutcome(CableModel::WriteOutcome::Keep);
        else if (args[0] == QLatin1String("vanish"))
            cable_.setWriteOutcome(CableModel::WriteOutcome::Vanish);
        else
            return {error(QStringLiteral("write wants halt, take, keep or vanish"))};
        return {ok};
    }
    if (cmd == QLatin1String("update") && argc == 0) {
        return {QStringLiteral("ok %1 firmware=%2")
                    .arg(cable_.firmwareReceiver().describe(), cable_.firmwareVersion())};
    }
    if (cmd == QLatin1String("factors") && argc == 2) {
        int f1, f2;
        // Zero is refused for either factor; both must fit in quint16.
        if (!parseInt(args[0], 1, 0xFFFF, &f1) || !parseInt(args[1], 1, 0xFFFF, &f2))
            return {error(QStringLiteral("factors wants two numbers 1..65535"))};
        cable_.setUpdateFactors(quint16(f1), quint16(f2));
        return {ok};
    }
    if (cmd == QLatin1String("problem") && argc == 0)
        return {QStringLiteral("ok ") + cable_.lastProblem()};
    if (cmd == QLatin1String("serial") && argc == 1) {
        // The same double check as the ETM serial: 16 characters that decode to exactly 8 bytes.
        const QByteArray serial = QByteArray::fromHex(args[0].toLatin1());
        if (args[0].size() != 16 || serial.size() != 8)
            return {error(QStringLiteral("serial wants 16 hex digits"))};
        cable_.setSerial(serial);
        return {ok};
    }
    if (cmd == QLatin1String("unplug") && argc == 0) {
        // A hook returns an empty string on success and a reason otherwise, e.g. "already
        // unplugged" when the pseudo-terminal is closed.
        const QString why = hooks_.unplug();
        return {why.isEmpty() ? ok : error(why)};
    }
    if (cmd == QLatin1String("replug") && argc == 0) {
        const QString why = hooks_.replug();
        return {why.isEmpty() ? ok : error(why)};
    }
    if (cmd == QLatin1String("log") && argc == 0) {
        // Possibly many lines, so "end" closes the reply.
        QStringList out = log_.lines();
        out.append(QStringLiteral("end"));
        return out;
    }
    if (cmd == QLatin1String("log") && argc == 1 && args[0] == QLatin1String("clear")) {
        log_.clear();
        return {ok};
    }
    if (cmd == QLatin1String("state") && argc == 0) {
        // The request count is the number of log entries, so it drops to 0 after "log clear".
        return {QStringLiteral("ok %1 link=%2 requests=%3 %4")
                    .arg(cable_.summary(), hooks_.linkState())
                    .arg(log_.entries().size())
                    .arg(line_.describe())};
    }
    if (cmd == QLatin1String("pacing") && argc == 1) {
        // Writes straight into the shaper's settings; CableServer::pump reads pacing on every run,
        // so the change holds from its next run.
        if (!parseOnOff(args[0], &line_.settings().pacing))
            return {error(QStringLiteral("pacing on|off"))};
        return {ok};
    }
    if (cmd == QLatin1String("latency-timer") && argc == 0)
        return {QStringLiteral("ok %1").arg(line_.settings().latencyTimerMs)};
    if (cmd == QLatin1String("latency-timer") && argc == 1) {
        // 0 turns the adapter buffer off: CableServer::deliver then writes straight to the
        // terminal once nothing is held.
        if (!parseInt(args[0], 0, AdapterBuffer::maxTimerMs, &line_.settings().latencyTimerMs))
            return {error(
                QStringLiteral("latency-timer wants ms 0..%1").arg(AdapterBuffer::maxTimerMs))};
        return {ok};
    }
    // Every form starting with "fault", known or not, is answered by lineFault() in one line.
    if (cmd == QLatin1String("fault"))
        return {lineFault(args)};
    if (cmd == QLatin1String("throttle") && argc == 0)
        return {QStringLiteral("ok ") + cable_.throttle().faults().describe()};
    // Parsing of the throttle arguments is left to the throttle's fault set, which returns an
    // empty reason when it accepts them.
    if (cmd == QLatin1String("throttle")) {
        const QString why = cable_.throttle().faults().apply(args);
        return {why.isEmpty() ? ok : error(why)};
    }
    if (cmd == QLatin1String("quit") && argc == 0) {
        hooks_.quit();
        return {ok};
    }
    if (cmd == QLatin1String("help") && argc == 0) {
        // Splitting drops the empty part after the text's final newline, so no blank line comes
        // before "end".
        QStringList out = help().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        out.append(QStringLiteral("end"));
        return out;
    }
    // The echoed command is the simplified line, so its spacing may differ from what was sent.
    return {error(QStringLiteral("unknown command: ") + line.simplified())};
}

QString ControlInterpreter::lineFault(const QStringList &args)
{
    // A reference, so every assignment below changes the settings the shaper uses for the next
    // reply.
    LineSettings &s = line_.settings();
    if (args.isEmpty()) {
        // Reask and reject-header are kept by the cable model, not in LineSettings, so they are
        // added to the shaper's description here.
        return QStringLiteral("ok %1 reask=%2 reject-header=%3")
            .arg(line_.describe())
            .arg(cable_.reaskEvery())
            .arg(cable_.rejectHeaders() ? QLatin1String("on") : QLatin1String("off"));
    }
    const QString &what = args[0];
    // Pacing and the latency timer have their own commands and are no line fault, so they survive
    // the reset to defaults; the two model-side faults are cleared too.
    if (what == QLatin1String("off") && args.size() == 1) {
        const bool pacing = s.pacing;
        const int latencyTimerMs = s.latencyTimerMs;
        s = LineSettings{};
        s.pacing = pacing;
        s.latencyTimerMs = latencyTimerMs;
        cable_.setReaskEvery(0);
        cable_.setRejectHeaders(false);
        return ok;
    }
    if (what == QLatin1String("reask") && args.size() == 2) {
        int n;
        if (!parseInt(args[1], 0, 100000, &n))
            return error(QStringLiteral("fault reask wants a block count, 0 for never"));
        cable_.setReaskEvery(n);
        return ok;
    }
    if (what == QLatin1String("reject-header") && args.size() == 2) {
        bool on;
        if (!parseOnOff(args[1], &on))
            return error(QStringLiteral("fault reject-header on|off"));
        cable_.setRejectHeaders(on);
        return ok;
    }
    // The four single-number faults share one path: target points at the field and max is its
    // bound, e.g. "fault delay 70000" replies "error fault delay wants 0..60000". Any other word
    // leaves target null and falls through to the forms below.
    if (args.size() == 2) {
        int *target = nullptr;
        int max = 0;
        if (what == QLatin1String("noise")) {
            target = &s.noiseBytes;
            max = 64;
        } else if (what == QLatin1String("corrupt")) {
            target = &s.corruptPercent;
            max = 100;
        } else if (what == QLatin1String("drop")) {
            target = &s.dropPercent;
            max = 100;
        } else if (what == QLatin1String("delay")) {
            target = &s.delayMs;
            max = 60000;
        }
        if (target) {
            if (!parseInt(args[1], 0, max, target))
                return error(QStringLiteral("fault %1 wants 0..%2").arg(what).arg(max));
            return ok;
        }
    }
    if (what == QLatin1String("cancel") && (args.size() == 2 || args.size() == 3)) {
        int percent;
        // -1 is stored when no code is given, so a code from an earlier cancel is cleared.
        int code = -1;
        if (!parseInt(args[1], 0, 100, &percent) ||
            (args.size() == 3 && !parseCode(args[2], &code)))
            return error(QStringLiteral("fault cancel <percent 0..100> [<code hex>]"));
        s.cancelPercent = percent;
        s.cancelCode = code;
        return ok;
    }
    if (what == QLatin1String("drop-next") && args.size() == 3) {
        int code;
        int count;
        if (!parseCode(args[1], &code) || !parseInt(args[2], 0, 100000, &count))
            return error(QStringLiteral("fault drop-next <code hex> <count>"));
        s.dropNextCode = code;
        s.dropNextCount = count;
        return ok;
    }
    if (what == QLatin1String("bytewise") && (args.size() == 2 || args.size() == 3)) {
        bool on;
        // The gap defaults to the current one, so after "fault bytewise on 20", a later "fault
        // bytewise on" keeps 20.
        int gap = s.byteGapMs;
        if (!parseOnOff(args[1], &on) || (args.size() == 3 && !parseInt(args[2], 0, 1000, &gap)))
            return error(QStringLiteral("fault bytewise on|off [<gap ms 0..1000>]"));
        s.bytewise = on;
        s.byteGapMs = gap;
        return ok;
    }
    // Also reached by a known fault word with the wrong argument count, e.g. "fault noise".
    return error(QStringLiteral("unknown fault: ") + args.join(QLatin1Char(' ')));
}

} // namespace valvora::sim
