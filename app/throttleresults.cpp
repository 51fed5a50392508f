/*
 * Turns a bench run into its exit status and its JSON results. rank orders the statuses,
 * worseStatus keeps the higher ranked of two, and benchExitStatus folds every module's status into
 * one. resultsJson builds one object per module and one per untested port, plus a summary. Absent
 * texts and invalid times are written as null.
 */
#include "throttleresults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace valvora
{

namespace
{
// The order in which exit statuses count, lowest first.
int rank(int status)
{
    // Lowest first: 0, then notFoundStatus and 2 together, then 1, then any other status. So
    // worseStatus(2, 1) gives 1 and worseStatus(1, 4) gives 4.
    switch (status) {
    case 0:
        return 0;
    case HeadlessThrottleTest::notFoundStatus:
    case 2:
        return 1;
    case 1:
        return 2;
    default:
        return 3;
    }
}

QJsonValue timeValue(const QDateTime &time)
{
    // A valid time is converted to UTC before formatting, whatever zone it was recorded in.
    return time.isValid() ? QJsonValue(time.toUTC().toString(Qt::ISODateWithMs)) : QJsonValue();
}

// An empty text is a value that is not there.
QJsonValue textValue(const QString &text)
{
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

QJsonObject moduleObject(const ModuleResult &m)
{
    QJsonArray checks;
    for (const CheckResult &c : m.checks)
        checks.append(QJsonObject{
            {QStringLiteral("name"), c.name},
            {QStringLiteral("verdict"), verdictText(c.verdict)},
            {QStringLiteral("value"), c.measured.english()},
            {QStringLiteral("limit"), c.limit.english()},
            {QStringLiteral("diagnosis"),
             c.verdict == Verdict::Fail ? textValue(c.diagnosis.english()) : QJsonValue()}});
    const QJsonObject etm{{QStringLiteral("serial"), textValue(m.origin.etmSerial)},
                          {QStringLiteral("hardware"), m.hwPart.trimmed()},
                          {QStringLiteral("diagnosticSoftware"), m.diagSwPart.trimmed()},
                          {QStringLiteral("software1"), m.swPart1.trimmed()},
                          {QStringLiteral("software2"), m.swPart2.trimmed()}};
    // When the report could not be written, report and samples are null and only reportError names
    // the problem.
    const bool written = m.reportError.isEmpty();
    return QJsonObject{
        {QStringLiteral("port"), m.port},
        {QStringLiteral("cableSerial"), textValue(m.origin.cableSerial)},
        {QStringLiteral("etm"), etm},
        {QStringLiteral("checks"), checks},
        {QStringLiteral("verdict"), verdictText(m.verdict)},
        {QStringLiteral("exitStatus"), m.exitStatus},
        {QStringLiteral("stopReason"), textValue(m.note)},
        {QStringLiteral("report"), written ? textValue(m.report) : QJsonValue()},
        {QStringLiteral("samples"), written ? textValue(m.samples) : QJsonValue()},
        {QStringLiteral("reportError"), textValue(m.reportError)},
        {QStringLiteral("started"), timeValue(m.origin.start)},
        {QStringLiteral("ended"), timeValue(m.ended)},
    };
}
} // namespace

int worseStatus(int status, int other)
{
    return rank(other) > rank(status) ? other : status;
}

int benchExitStatus(const QVector<ModuleResult> &modules, const QVector<UntestedPort> &untested)
{
    if (modules.isEmpty())
        return HeadlessThrottleTest::notFoundStatus;
    // An untested port starts the status at 2 instead of 0, before any module is counted.
    int status = untested.isEmpty() ? 0 : 2;
    for (const ModuleResult &m : modules)
        status = worseStatus(status, m.exitStatus);
    // A module's notFoundStatus is lowered to 2, so nothing found is the bench's status only when
    // modules is empty. For example, statuses 0 and notFoundStatus give 2.
    return status == HeadlessThrottleTest::notFoundStatus ? 2 : status;
}

QByteArray resultsJson(const BenchRun &run)
{
    QJsonArray modules;
    int passed = 0;
    int failed = 0;
    for (const ModuleResult &m : run.modules) {
        modules.append(moduleObject(m));
        passed += m.verdict == Verdict::Pass;
        failed += m.verdict == Verdict::Fail;
    }
    QJsonArray untested;
    for (const UntestedPort &u : run.untested)
        untested.append(QJsonObject{{QStringLiteral("port"), textValue(u.port)},
                                    {QStringLiteral("why"), u.why}});
    // notTested is derived as tested minus passed minus failed, the same sum end prints in its
    // summary.
    const int tested = int(run.modules.size());
    const QJsonObject root{
        {QStringLiteral("format"), QStringLiteral("valvora-throttle-results")},
        {QStringLiteral("formatVersion"), 1},
        {QStringLiteral("programVersion"), QStringLiteral(VALVORA_VERSION)},
        {QStringLiteral("started"), timeValue(run.started)},
        {QStringLiteral("ended"), timeValue(run.ended)},
        {QStringLiteral("exitStatus"), run.exitStatus},
        {QStringLiteral("summary"),
         QJsonObject{{QStringLiteral("tested"), tested},
                     {QStringLiteral("passed"), passed},
                     {QStringLiteral("failed"), failed},
                     {QStringLiteral("notTested"), tested - passed - failed}}},
        {QStringLiteral("modules"), modules},
        {QStringLiteral("untested"), untested},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace valvora
