#pragma once

#include "mainwindow.h"
#include "virtualcable.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

// The real main window over the candidate ports a test lists for it (through
// VALVORA_PORTS), shown offscreen, its widgets looked up by objectName.
class WindowUnderTest
{
  public:
    // Makes and shows the window. Discovery says its first word only at its
    // timer's first tick, so connecting to the window afterwards misses nothing.
    void open(const QStringList &ports);

    // A missing widget ends the run: no check of the test could mean anything.
    template <class T = QWidget> T *widget(const char *name) const
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // The text of a line edit, label or button.
    QString text(const char *name) const;
    QString style(const char *name) const;

    std::unique_ptr<valvora::MainWindow> window;
};

// The code of each request in the cable's log, in hex ("10"), in order: a
// comparison shows what differed.
QStringList requestCodes(VirtualCable &cable);

// A window connected to a fresh virtual cable, and the cable's log of what
// the window sent it. Tests of one tab extend it with that tab's helpers.
class WindowBench : public WindowUnderTest
{
  public:
    // `cableArguments` go to the cable (e.g. "--battery", "1187").
    explicit WindowBench(const QStringList &cableArguments = {});
    // The window goes first, so that it never sees its cable vanish.
    ~WindowBench();
    WindowBench(const WindowBench &) = delete;
    WindowBench &operator=(const WindowBench &) = delete;

    QStringList codes() { return requestCodes(cable); }
    // The data of each request of one code, in hex.
    QStringList data(quint8 code);
    int count(quint8 code) { return cable.requests(code).size(); }

    VirtualCable cable;
};
