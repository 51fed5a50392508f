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
    };
    ThrottleTestLauncher(valvora::Sampler *sampler, QWidget *tab, Sources sources);
    ~ThrottleTestLauncher() override;

    QPushButton *button() const { return button_; }
    // The cable went, the ETM went or the link failed: a running test ends.
    void linkLost(const QString &why);

    // Where reports go: the folder last used for them, else the recordings'.
    static QString reportsFolder();

  signals:
    void runStarted(valvora::ThrottleRun *run);

  private:
    void start();

    valvora::Sampler *sampler_;
    Sources sources_;
    QPushButton *button_;
    QPointer<valvora::ThrottleTestWindow> window_;
    QPointer<valvora::ThrottleRun> run_;
};

} // namespace valvora
