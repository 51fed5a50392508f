#pragma once

// A way into the link session's state for tests: LinkSession befriends
// LinkSessionProbe, defined once here for every test that needs it.

#include "flashcoordinator.h"
#include "linksession.h"

#include <QTimer>

struct LinkSessionProbe {
    valvora::LinkSession &s;

    valvora::LinkState &state() { return s.state_; }
    const QByteArray &pendingRx() const { return s.rxBuffer_.pending(); }
    void cycleTick() { s.cycleTick(); }
    QTimer *commTimer() { return &s.commTimer_; }
    QTimer *detectTimer() { return &s.detectTimer_; }
    // The flash jobs' progress, as a job in its course would set it.
    void setProgressMaximum(int maximum) { s.flash_->setProgressMaximum(maximum); }
    void setProgressValue(int value) { s.flash_->setProgressValue(value); }
    valvora::flash::FileInfoWatch &fileInfoWatch() { return s.flash_->fileInfoWatch_; }
};
