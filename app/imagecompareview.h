#pragma once

#include "imagecompare.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace valvora
{

// Two image files' records side by side, the fields that differ marked. It
// shows what the flash coordinator compares; the arrows of the file browser
// choose the second file while it stays open.
class ImageCompareView : public QDialog
{
    Q_OBJECT

  public:
    explicit ImageCompareView(QWidget *parent = nullptr);

    // `rightFile` 0: only the kept file is known so far.
    void showComparison(quint16 leftFile, quint16 rightFile,
                        const QList<flash::ComparedField> &fields);

  private:
    QLabel *hint_;
    QTableWidget *table_;
};

} // namespace valvora
