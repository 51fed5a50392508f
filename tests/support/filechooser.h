#pragma once

#include "updatedialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Runs `answer` on the file chooser once it is the active modal window. Only
// Qt's own chooser can be filled in: set Qt::AA_DontUseNativeDialogs. A
// chooser that has not appeared within `limitMs` fails the running test, and
// the polling ends.
inline void answerFileChooser(const std::function<void(QFileDialog *)> &answer, int limitMs = 30000)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, [poll, answer, waited, limitMs] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser) {
            if (waited.hasExpired(limitMs)) {
                poll->stop();
                poll->deleteLater();
                QTest::qFail("no file chooser appeared", __FILE__, __LINE__);
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        answer(chooser);
    });
    poll->start();
}

// Opens the update dialog's file chooser and picks `path` in it; an empty
// path cancels the chooser instead.
inline void chooseFile(valvora::UpdateDialog &dialog, const QString &path)
{
    answerFileChooser([path](QFileDialog *chooser) {
        if (path.isEmpty()) {
            chooser->reject();
            return;
        }
        chooser->selectFile(path);
        static_cast<QDialog *>(chooser)->accept(); // public as a QDialog
    });
    dialog.findChild<QPushButton *>(QStringLiteral("openFile_pushButton"))->click();
}
