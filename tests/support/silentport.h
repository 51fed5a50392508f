#pragma once

#include "pseudoterminal.h"

#include <QByteArray>
#include <QString>

// A serial port that never answers: a pseudo-terminal linked at a path, for
// discovery tests with several candidates. It keeps what the program sent.
class SilentPort
{
  public:
    explicit SilentPort(const QString &linkPath);

    bool isOpen() const { return pty_.isOpen(); }
    QString errorString() const { return error_; }
    QString linkPath() const { return linkPath_; }

    // Everything written to the port so far (reads what is waiting first).
    QByteArray received();
    // The port vanishes: the link goes and the program's side hangs up.
    void close() { pty_.close(); }

  private:
    valvora::sim::PseudoTerminal pty_;
    QString linkPath_;
    QString error_;
    QByteArray received_;
};
