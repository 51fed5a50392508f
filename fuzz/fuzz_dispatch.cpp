// Feeds arbitrary byte streams through the main window's own receive path:
// its link session's frame cutter and reply dispatch, every decoder and the
// widgets the window fills from what the session reports, with a tick of
// each step machine after every read. One window serves every input, as one
// window serves a whole session with the cable.
#include "flashcoordinator.h"
#include "fuzzinput.h"
#include "linksession.h"
#include "linksessionprobe.h"
#include "mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

using namespace valvora;

struct MainWindowProbe {
    // Bytes as the port would deliver them, into the window's link session.
    static void receive(MainWindow &w, const QByteArray &bytes) { w.session()->receive(bytes); }
    // A tick of the step machines that act on what replies leave behind (the
    // views, the firmware transfer), as if their timers had fired between two
    // reads. Discovery is left out: with no port it only repaints its failure.
    static void tick(MainWindow &w)
    {
        LinkSessionProbe{*w.session()}.cycleTick();
        w.UpdateFlow();
    }
};

namespace
{

MainWindow *window = nullptr;
QLineEdit *battery = nullptr;
QLabel *statusWord = nullptr;
QPlainTextEdit *infoBox = nullptr;
QPlainTextEdit *fileInfoBox = nullptr;
// What the form shows before the first reply.
QString batteryAtStart;
QString statusWordAtStart;

// Whatever bytes arrive, the texts shown keep their form.
void checkShownTexts()
{
    static const QRegularExpression batteryForm(
        QStringLiteral("^(Battery voltage: \\d+\\.\\d\\d Volts)?$"));
    static const QRegularExpression statusForm(QStringLiteral("^([0-9A-F]{4})?$"));
    if (battery->text() != batteryAtStart && !batteryForm.match(battery->text()).hasMatch())
        fail("battery text", battery->text());
    if (statusWord->text() != statusWordAtStart && !statusForm.match(statusWord->text()).hasMatch())
        fail("status word text", statusWord->text());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // An empty list: no port of this machine is ever opened.
    qputenv("VALVORA_PORTS", "");
    static int argc = 1;
    static char name[] = "fuzz_dispatch";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
    window = new MainWindow;
    window->show();
    battery = window->findChild<QLineEdit *>(QStringLiteral("battery_lineEdit"));
    statusWord = window->findChild<QLabel *>(QStringLiteral("status_label"));
    infoBox = window->findChild<QPlainTextEdit *>(QStringLiteral("info_plainTextEdit"));
    fileInfoBox = window->findChild<QPlainTextEdit *>(QStringLiteral("File_info_textEdit"));
    if (!battery || !statusWord || !infoBox || !fileInfoBox) {
        std::fprintf(stderr, "a widget the target checks is missing from the form\n");
        std::abort();
    }
    batteryAtStart = battery->text();
    statusWordAtStart = statusWord->text();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FuzzInput input(data, size);
    // A handful of ticks per input: a view refresh costs far more than a
    // reply, and the fuzzer should spend its time on the replies.
    const size_t ticksEvery = input.chunks.size() / 8 + 1;
    for (size_t i = 0; i < input.chunks.size(); ++i) {
        MainWindowProbe::receive(*window, input.chunks[i]);
        if (i % ticksEvery == ticksEvery - 1 || i + 1 == input.chunks.size())
            MainWindowProbe::tick(*window);
        checkShownTexts();
    }
    // The message boxes only grow; emptied so that a long run measures the
    // decoders, not an ever longer text document.
    infoBox->clear();
    fileInfoBox->clear();
    // A queued call may open a modal box (the ETM found in boot mode, asked
    // by the session's flash jobs), whose own event loop would wait for a
    // user and run the timers: such calls are dropped here; the decisions
    // behind them are fuzzed in fuzz_core.
    QCoreApplication::removePostedEvents(window, QEvent::MetaCall);
    QCoreApplication::removePostedEvents(window->session()->flash(), QEvent::MetaCall);
    // Repaints and deferred deletions pile up without an event loop; timers
    // stay out so that a run depends on its input alone.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
