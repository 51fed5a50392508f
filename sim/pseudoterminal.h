#pragma once

#include <QByteArray>
#include <QString>

namespace valvora::sim
{

// A pseudo-terminal pair whose slave side is reachable at a chosen path (a
// symbolic link to /dev/pts/N), as a serial port is for the program. POSIX only.
class PseudoTerminal
{
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal() { close(); }
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Opens a raw, non-blocking master and links its slave at `linkPath`,
    // replacing a stale link there. On failure returns false with `error` set.
    bool open(const QString &linkPath, QString *error);
    // Removes the link and closes both sides: a program holding the slave
    // sees a hang-up, as when a cable is pulled.
    void close();

    bool isOpen() const { return master_ >= 0; }
    int masterFd() const { return master_; }
    QString linkPath() const { return linkPath_; }
    QString slavePath() const { return slavePath_; }

    // Whatever is waiting on the master, without blocking.
    QByteArray readAvailable();
    // Writes what the terminal takes now; returns the number of bytes taken,
    // or -1 when the terminal is gone.
    qint64 write(const char *data, qint64 size);

  private:
    int master_ = -1;
    // Held open so that the master never reads a hang-up while the program
    // has the port closed, and so that the raw settings stay in force.
    int slave_ = -1;
    QString linkPath_;
    QString slavePath_;
};

// The default link: $XDG_RUNTIME_DIR/valvora/cable0, or /tmp/valvora-$UID/cable0.
QString defaultLinkPath();

} // namespace valvora::sim
