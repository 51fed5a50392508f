#pragma once

// A way into the link session's state for tests and the fuzz target:
// LinkSession befriends LinkSessionProbe, defined once here for all of them.

#include "flashcoordinator.h"
#include "linksession.h"

#include <QTimer>

struct LinkSessionProbe {
    valvora::LinkSession &s;

    valvora::LinkState &state() { return s.state_; }
    const QByteArray &pendingRx() const { return s.rxBuffer_.pending(); }
    // The reply being dispatched, or the last one.
    const valvora::Packet &packet() const { return s.packet_; }
    // The timers' work, one tick at a time, for callers that step the session.
    void cycleTick() { s.cycleTick(); }
    void discoveryTick() { s.discoveryTick(); }
    void followLinkLoss() { s.followLinkLoss(); }
    QTimer *linkLossTimer() { return &s.linkLossTimer_; }
    // Time passes for the session without waiting for it.
    void advanceClock(valvora::LinkSession::Clock by) { s.clockShift_ += by; }
    // The clock the live-data screen reads.
    double nowSeconds() const { return s.nowSeconds(); }
    QTimer *commTimer() { return &s.commTimer_; }
    QTimer *detectTimer() { return &s.detectTimer_; }
    // The flash jobs' progress, as a job in its course would set it.
    void setProgressMaximum(int maximum) { s.flash_->setProgressMaximum(maximum); }
    void setProgressValue(int value) { s.flash_->setProgressValue(value); }
    valvora::flash::FileInfoWatch &fileInfoWatch() { return s.flash_->fileInfoWatch_; }
};
