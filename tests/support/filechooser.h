#pragma once

#include "updatedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

// Runs `answer` on the file chooser once it is the active modal window. Only
// Qt's own chooser can be filled in: set Qt::AA_DontUseNativeDialogs.
inline void answerFileChooser(const std::function<void(QFileDialog *)> &answer)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        poll->stop();
        poll->deleteLater();
        answer(chooser);
    });
    poll->start();
}

// Opens the update dialog's file chooser and picks `path` in it; an empty
// path cancels the chooser instead.
inline void chooseFile(UpdateDialog &dialog, const QString &path)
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
