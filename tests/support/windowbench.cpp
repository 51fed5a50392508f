/*
 * WindowUnderTest sets the candidate ports in the environment, then builds and shows the window.
 * WindowBench starts its cable, opens the window on the cable's link, and formats the cable's
 * request log for comparisons.
 */
#include "windowbench.h"

#include <QVariant>

using namespace valvora;

void WindowUnderTest::open(const QStringList &ports)
{
    // Joined with ':', so the list /a and /b becomes "/a:/b"; set before the window is
    // constructed.
    qputenv("VALVORA_PORTS", ports.join(QLatin1Char(':')).toLocal8Bit());
    window = std::make_unique<MainWindow>();
    window->show();
}

QString WindowUnderTest::text(const char *name) const
{
    // The text property is shared by line edits, labels and buttons, so no cast to a widget type
    // is needed.
    return widget(name)->property("text").toString();
}

QString WindowUnderTest::style(const char *name) const
{
    return widget(name)->styleSheet();
}

QStringList requestCodes(VirtualCable &cable)
{
    QStringList out;
    for (const VirtualCable::Request &r : cable.requests())
        out << QString::asprintf("%02x", r.code);
    return out;
}

WindowBench::WindowBench(const QStringList &cableArguments) : cable(cableArguments)
{
    // The cable member is built before this body runs, so its link path already exists.
    open({cable.linkPath()});
}

WindowBench::~WindowBench()
{
    // The base's window would otherwise be destroyed after the cable member, so it is reset here
    // while the cable still runs.
    window.reset();
}

QStringList WindowBench::data(quint8 code)
{
    QStringList out;
    for (const VirtualCable::Request &r : cable.requests(code))
        out << QString::fromLatin1(r.data.toHex());
    return out;
}
