#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace valvora
{

// The virtual interface cable that the demo runs on a private
// pseudo-terminal. The cable watches its standard input, a pipe from this
// program: when the program ends in any way, even killed, the pipe closes
// and the cable exits.
class DemoCable : public QObject
{
    Q_OBJECT

  public:
    explicit DemoCable(QObject *parent = nullptr);
    ~DemoCable() override; // stops the cable

    // Starts the cable and waits until it serves. False with errorText() set
    // when it cannot.
    bool start();
    QString linkPath() const;
    QString cardFolder() const;
    QString errorText() const { return error_; }

    // The executable that the demo runs: installed beside the program, or in
    // the build tree's sim/ folder.
    static QString cableProgram();

  private:
    void stop();

    QTemporaryDir runtimeDir_;
    QProcess process_;
    QString error_;
};

} // namespace valvora
