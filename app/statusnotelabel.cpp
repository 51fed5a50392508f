#include "statusnotelabel.h"

#include <QPainter>
#include <QStatusBar>
#include <QStyle>

namespace valvora
{

namespace
{
// Where the status bar draws its message: from this far in, and up to this
// far before the first permanent widget.
constexpr int messageIndent = 6;
constexpr int messageGap = 2;
// Between the message and the note, so that they read as two.
const QString separation = QStringLiteral("  ");
// The least of a note that stays readable when the bar is narrow.
constexpr int shortestNote = 12;
const QString ellipsis(QChar(0x2026));
} // namespace

StatusNoteLabel::StatusNoteLabel(QStatusBar *bar) : QLabel(bar), bar(bar)
{
    hide();
    bar->addPermanentWidget(this);
    connect(bar, &QStatusBar::messageChanged, this, &StatusNoteLabel::giveWay);
}

void StatusNoteLabel::showNote(const QString &note)
{
    setText(note);
    show();
    giveWay();
}

QSize StatusNoteLabel::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    if (text().size() > shortestNote)
        size.setWidth(fontMetrics().horizontalAdvance(text().left(shortestNote) + ellipsis) +
                      2 * margin() + 2 * frameWidth());
    return size;
}

void StatusNoteLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    setToolTip(elided() ? text() : QString());
}

// Whenever the bar lays itself out anew, with other room for the note, the
// note moves: that is when to measure again.
void StatusNoteLabel::moveEvent(QMoveEvent *event)
{
    QLabel::moveEvent(event);
    giveWay();
}

// The note's right edge stays where the bar's layout puts it whatever its
// width, so the room left of it is known before the layout runs again.
void StatusNoteLabel::giveWay()
{
    if (!isVisible())
        return;
    const QString message = bar->currentMessage();
    const int needed = message.isEmpty()
                           ? 0
                           : messageIndent + bar->fontMetrics().horizontalAdvance(message) +
                                 messageGap + bar->fontMetrics().horizontalAdvance(separation);
    const int right = geometry().right() + 1;
    setMaximumWidth(qMax(minimumSizeHint().width(), right - needed));
    setToolTip(elided() ? text() : QString());
}

bool StatusNoteLabel::elided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void StatusNoteLabel::paintEvent(QPaintEvent *event)
{
    if (!elided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    style()->drawItemText(&painter, room, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(),
                          fontMetrics().elidedText(text(), Qt::ElideRight, room.width()),
                          foregroundRole());
}

} // namespace valvora
