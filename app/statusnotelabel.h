#pragma once

#include <QLabel>

class QStatusBar;

namespace valvora
{

// A note at the status bar's right that gives way to the bar's message. The
// message is drawn in what the bar's widgets leave free, so a long note would
// cut it; this one shortens itself with an ellipsis instead and offers the
// whole note as its tooltip. text() stays whole.
class StatusNoteLabel : public QLabel
{
    Q_OBJECT

  public:
    // Added to `bar` as a permanent widget, hidden until it has a note.
    explicit StatusNoteLabel(QStatusBar *bar);

    void showNote(const QString &note);

    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

  private:
    void giveWay();
    bool elided() const;

    QStatusBar *bar;
};

} // namespace valvora
