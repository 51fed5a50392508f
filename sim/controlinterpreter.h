#pragma once

#include <QString>
#include <QStringList>

namespace valvora::sim
{

class CableModel;
class LineShaper;
class RequestLog;

// What only the executable can do: the pseudo-terminal and the process.
class ControlHooks
{
  public:
    virtual ~ControlHooks() = default;
    // Each returns an empty string on success, else why it failed.
    virtual QString unplug() = 0;
    virtual QString replug() = 0;
    virtual QString linkState() const = 0;
    virtual void quit() = 0;
};

// The control channel's line protocol: one command per line, answered by
// "ok", "ok <value>" or "error <why>"; "log" answers many lines ending in "end".
class ControlInterpreter
{
  public:
    ControlInterpreter(CableModel &cable, LineShaper &line, RequestLog &log, ControlHooks &hooks)
        : cable_(cable), line_(line), log_(log), hooks_(hooks)
    {
    }

    QStringList execute(const QString &line);

    static QString help();

  private:
    QString lineFault(const QStringList &args);

    CableModel &cable_;
    LineShaper &line_;
    RequestLog &log_;
    ControlHooks &hooks_;
};

} // namespace valvora::sim
