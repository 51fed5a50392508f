#pragma once

#include "frame.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace valvora::sim
{

// An opt-in record of every request frame, kept on disk so that the traffic
// of whole test runs can be compared between two builds of the program. Each
// cable process writes a file of its own: "<UTC start time>-<pid>.trace",
// whose names sort in the order the cables started.
//
// The file starts with "# valvora-cable <arguments>"; then one line per good
// request frame, "<ms since start> <frame hex>" (lead byte to checksum), and
// "<ms> skipped <n>" where bytes arrived that made no good frame.
class RequestTrace
{
  public:
    // The environment variable that names the trace folder.
    static const char *const variable;

    // Creates the folder when missing and this process's file in it.
    bool open(const QString &folder, const QStringList &arguments, QString *error);
    bool isOpen() const { return file_.isOpen(); }
    QString fileName() const { return file_.fileName(); }

    void frame(qint64 ms, const Packet &request);
    void skipped(qint64 ms, int bytes);

  private:
    void writeLine(const QByteArray &line);

    QFile file_;
};

} // namespace valvora::sim
