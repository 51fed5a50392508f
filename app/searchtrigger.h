#pragma once

#include <QObject>

class QMainWindow;

namespace valvora
{

// The user's ways of asking for a new search for the cable without plugging
// it again: F5 anywhere in the window, or a click on the status bar.
class SearchTrigger : public QObject
{
    Q_OBJECT

  public:
    explicit SearchTrigger(QMainWindow *window);

  signals:
    void searchRequested();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace valvora
