#pragma once

#include "throttlereport.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace valvora
{

class Sampler;
class ThrottleRun;
class ThrottleTestWindow;

// The Live Data tab's "Throttle test" button and the runs it starts: each
// opens the result window and runs the test over the sampler; the files go
// to the reports folder. The main window tells it when the link goes.
class ThrottleTestLauncher : public QObject
{
    Q_OBJECT
  public:
    struct Sources {
        std::function<valvora::ReportHeader()> header;
        std::function<std::optional<quint16>()> battery; // hundredths of a volt
        std::function<bool()> identified;                // an identified ETM answers
    };
    ThrottleTestLauncher(valvora::Sampler *sampler, QWidget *tab, Sources sources);
    ~ThrottleTestLauncher() override;

    QPushButton *button() const { return button_; }
    // The cable went, the ETM went or the link failed: a running test ends.
    void linkLost(const QString &why);
    // The module went (the ETM or the cable), or one may have come: "Test
    // next module" waits for the one and then the other.
    void moduleGone();
    void moduleMayBeReady();

    // Where reports go: the folder last used for them, else the recordings'.
    static QString reportsFolder();

  signals:
    void runStarted(valvora::ThrottleRun *run);

  private:
    // Opens the window, where the job is asked before Start.
    void open();
    void start();
    void testNext();
    void showNextWaiting(bool waiting);

    enum class Next { Off, AwaitingRemoval, AwaitingModule };

    valvora::Sampler *sampler_;
    Sources sources_;
    QPushButton *button_;
    QPointer<valvora::ThrottleTestWindow> window_;
    QPointer<valvora::ThrottleRun> run_;
    Next next_ = Next::Off;
    bool series_ = false; // "Test next module" was used in this window
    int tested_ = 0;
    int passed_ = 0;
    int failed_ = 0;
};

} // namespace valvora
