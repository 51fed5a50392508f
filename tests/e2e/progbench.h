#pragma once

// The Programming tab's bench: the real window, offscreen, against a fresh
// virtual cable, with what its card holds and what the tab shows. Included by
// one test file per executable.

#include "windowbench.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <optional>

using namespace valvora;

namespace
{
constexpr int waitMs = 30000;

// The six lines of the virtual card's three sample images.
const QStringList olderImage{"Hardware part #:        30785420 AC",
                             "Diag.software part #:  30785421 AA",
                             "Software1 part #:       30785864 AA   00006000",
                             "Software2 part #:       30785866 AA   00008000",
                             " ",
                             "Reading Date:             12.03.2015 09:41"};
const QStringList currentImage{"Hardware part #:        30785420 AC",
                               "Diag.software part #:  30785421 AB",
                               "Software1 part #:       30785865 AA   00006000",
                               "Software2 part #:       30785867 AA   00008000",
                               " ",
                               "Reading Date:             27.11.2016 15:02"};
const QStringList otherImage{"Hardware part #:        30786010 AA",
                             "Diag.software part #:  30786011 AA",
                             "Software1 part #:       30786102 AB   00006000",
                             "Software2 part #:       30786104 AB   00008000",
                             " ",
                             "Reading Date:             04.06.2018 11:20"};

QStringList lines(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// A window connected to a fresh virtual cable, and the Programming tab's
// controls and the cable's card.
class Bench : public WindowBench
{
  public:
    using WindowBench::WindowBench;

    QStringList infoLines() const
    {
        return lines(widget<QPlainTextEdit>("info_plainTextEdit")->toPlainText());
    }
    QStringList fileInfoLines() const
    {
        return lines(widget<QPlainTextEdit>("File_info_textEdit")->toPlainText());
    }
    QProgressBar *progressBar() const { return widget<QProgressBar>("progressBar"); }
    QPushButton *readButton() const { return widget<QPushButton>("ReadFlash_pushButton"); }
    QPushButton *writeButton() const { return widget<QPushButton>("WriteFlash_pushButton"); }
    QToolButton *upButton() const { return widget<QToolButton>("fileup_toolButton"); }
    QToolButton *downButton() const { return widget<QToolButton>("filedown_toolButton"); }

    // Connected, the ETM identified, then the Programming tab clicked the
    // way the user does it.
    bool openProgrammingTab()
    {
        if (!cable.isReady()) {
            qWarning("cable: %s", qPrintable(cable.errorString()));
            return false;
        }
        // After the identification, whose step resets the file selection.
        if (!QTest::qWaitFor([&] { return text("etm_lineEdit") == "ETM connected"; }, waitMs) ||
            !QTest::qWaitFor([&] { return count(0x13) > 0; }, waitMs))
            return false;
        auto *tabs = widget<QTabWidget>("diag_tabWidget");
        QTabBar *bar = tabs->findChild<QTabBar *>();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        return tabs->currentIndex() == 3;
    }

    // The requests of one code that carry `size` data bytes.
    QList<VirtualCable::Request> requests(quint8 code, int size)
    {
        QList<VirtualCable::Request> out;
        for (const auto &r : cable.requests(code))
            if (r.data.size() == size)
                out << r;
        return out;
    }

    // The number of image files on the virtual card ("ok <state> <dir> <n>").
    int cardFiles() { return cable.command("sd").section(' ', -1).toInt(); }
    // The folder that is the virtual card.
    QString cardDir() { return cable.command("sd").section(' ', 2, 2); }
    // The path of image file `number` (from 1) on the card.
    QString cardFile(int number)
    {
        return QDir(cardDir()).filePath(QString("img%1.etmimg").arg(number, 4, 10, QChar('0')));
    }

    // Lets the cycle run on until the cable has seen `passes` more status
    // requests: a wait for something that should not happen has to end on
    // something that does.
    bool letCycleRun(int passes)
    {
        const int target = count(0x10) + passes;
        return QTest::qWaitFor([&] { return count(0x10) >= target; }, waitMs);
    }

    // Moves the selection down `presses` times from the newest file, and
    // waits until its records and WRITE Flash are offered.
    bool chooseFile(int presses, const QStringList &records)
    {
        if (!QTest::qWaitFor([&] { return fileInfoLines() == otherImage; }, waitMs))
            return false;
        for (int i = 0; i < presses; ++i)
            downButton()->click();
        return QTest::qWaitFor(
            [&] { return fileInfoLines() == records && writeButton()->isEnabled(); }, waitMs);
    }

    // Presses WRITE Flash and answers the warning box with `answer`, its
    // backup box set to `backup` (left as offered when none; what it offered
    // is kept in `backupOffered`), and the box about an image read from other
    // hardware, when it comes, with `foreign`; that box is kept in
    // `mismatch`. True when the warning came.
    bool pressWrite(QMessageBox::StandardButton answer,
                    QMessageBox::StandardButton foreign = QMessageBox::Ok,
                    std::optional<bool> backup = false)
    {
        bool answered = false;
        mismatch = {};
        backupOffered.reset();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->objectName() == "imageMismatch_messageBox") {
                mismatch = {true, box->text(),
                            box->defaultButton() == box->button(QMessageBox::Cancel)};
                box->button(foreign)->click();
            } else if (!answered) {
                answered = true;
                if (auto *tick = box->findChild<QCheckBox *>("backupFirst_checkBox")) {
                    backupOffered = tick->isChecked();
                    if (backup)
                        tick->setChecked(*backup);
                }
                box->button(answer)->click();
            }
        });
        poll.start();
        writeButton()->click();
        return answered;
    }
    // A write of the newest image under way, then the program gone as if
    // killed: the cable and its ETM stay in programming mode.
    bool writeStartedThenWindowGone()
    {
        if (!openProgrammingTab() ||
            !QTest::qWaitFor([&] { return fileInfoLines() == otherImage; }, waitMs) ||
            !QTest::qWaitFor([&] { return writeButton()->isEnabled(); }, waitMs) ||
            !pressWrite(QMessageBox::Ok) ||
            !QTest::qWaitFor([&] { return data(0x43).contains("01"); }, waitMs))
            return false;
        window.reset();
        return true;
    }
    std::optional<bool> backupOffered;
    struct Mismatch {
        bool shown = false;
        QString text;
        bool cancelIsDefault = false;
    } mismatch;
};

// Every value the progress bar takes.
class ProgressRecorder
{
  public:
    explicit ProgressRecorder(QProgressBar *bar)
    {
        QObject::connect(bar, &QProgressBar::valueChanged, &context,
                         [this](int v) { values.append(v); });
    }
    bool movedBetween(int low, int high) const
    {
        return std::any_of(values.cbegin(), values.cend(),
                           [&](int v) { return v > low && v < high; });
    }
    QByteArray seen() const
    {
        QStringList out;
        for (int v : values)
            out << QString::number(v);
        return out.join(' ').toLatin1();
    }
    QList<int> values;

  private:
    QObject context;
};

} // namespace
