#include "commcycle.h"

#include "statusbyte.h"

namespace valvora
{

void CommCycle::step(CommCycleHost &host)
{
    const qint16 status = host.cableStatus();
    const quint16 mode = quint16(status & StatusBit::modeMask);
    if (mode != lastMode_) {
        if (status & StatusBit::etmConnected)
            commStep_ = cableStatusStep;
        if (status & StatusBit::bootMode) {
            commStep_ = bootVersionStep;
            host.setInterval(bootModeInterval);
        }
        if (mode == 0) {
            commStep_ = cableStatusStep;
            lastMode_ = 0;
            perform(host);
            return;
        }
    }
    lastMode_ = mode;
    perform(host);
}

void CommCycle::perform(CommCycleHost &host)
{
    switch (commStep_) {
    case cableStatusStep:
        // Without a cable the schedule waits here; when one answers, the
        // first status request is answered before the ETM is asked anything.
        if (!host.connected())
            return;
        host.send(plainRequest(Cmd::cableStatusRequest));
        host.setInterval(identifyInterval);
        commStep_ = ident1Step;
        break;
    case ident1Step:
        if (host.etmConnected())
            host.send(plainRequest(Cmd::etmIdent1Request));
        host.setInterval(pollInterval);
        commStep_ = ident2Step;
        break;
    case ident2Step:
        if (host.etmConnected())
            host.send(plainRequest(Cmd::etmIdent2Request));
        commStep_ = ident3Step;
        break;
    case ident3Step:
        if (host.etmConnected())
            host.send(plainRequest(Cmd::etmIdent3Request));
        // The count reply then selects the newest file.
        host.setFileCount(0);
        host.setFileIndex(0);
        host.send(plainRequest(Cmd::fileCountRequest));
        commStep_ = pollStatusStep;
        break;
    case liveDataStep:
        host.send(plainRequest(Cmd::liveDataRequest));
        commStep_ = pollStatusStep;
        break;
    case pollStatusStep:
        host.send(plainRequest(Cmd::cableStatusRequest));
        commStep_ = viewStep;
        break;
    case viewStep:
        showView(host);
        break;
    case readStep:
        followRead(host);
        commStep_ = pollStatusStep;
        break;
    case bootVersionStep:
        // An ETM found in its boot loader without a write confirmed in this
        // run: the user is asked first, and until then nothing goes to the
        // ETM; the cable's status alone shows whether it is still there.
        if (!host.writeStartAllowed()) {
            host.send(plainRequest(Cmd::cableStatusRequest));
            break;
        }
        host.clearChipIdReceived();
        host.clearWriteDone();
        host.send(plainRequest(Cmd::bootVersionRequest));
        commStep_ = chipIdStep;
        break;
    case chipIdStep:
        host.send(plainRequest(Cmd::chipIdRequest));
        commStep_ = bootStatusStep;
        break;
    case bootStatusStep: {
        host.send(plainRequest(Cmd::cableStatusRequest));
        // After a finished write, keep asking the ETM to leave its boot
        // loader until the cable reports it has.
        const bool done = host.writeDone();
        if (done)
            host.warningAccepted();
        commStep_ = done ? bootStatusStep : writeStep;
        break;
    }
    case writeStep:
        if (host.chipIdReceived() && host.writeStartAllowed()) {
            host.send(writeStartRequest());
            host.clearChipIdReceived();
        } else {
            host.send(plainRequest(Cmd::writeProgressRequest));
        }
        commStep_ = bootStatusStep;
        break;
    default:
        break;
    }
}

void CommCycle::showView(CommCycleHost &host)
{
    const int tab = host.currentTab();
    commStep_ = pollStatusStep;
    if (host.etmConnected()) {
        if (tab == statusTab) {
            host.refreshStatusView();
        } else if (tab == liveDataTab) {
            host.refreshLiveDataView();
            commStep_ = liveDataStep;
        }
    }
    if (tab != programmingTab)
        return;

    const quint16 index = host.fileIndex();
    if (index != shownFileIndex_) {
        // What the box shows belongs to another file, or to one that is gone.
        host.clearFileInfo();
        if (index != 0) {
            host.send(fileInfoRequest(index));
            host.fileInfoAsked(index);
        }
    } else if (index != 0) {
        host.fileInfoPass(index);
    }
    host.setFileLabel(
        {QT_TRANSLATE_NOOP("Message", "File %1 of %2"), {int(index), int(host.fileCount())}});
    shownFileIndex_ = index;
    commStep_ = readStep;
}

void CommCycle::followRead(CommCycleHost &host)
{
    if (host.cableStatus() & StatusBit::readingFlash) {
        host.send(plainRequest(Cmd::readProgressRequest));
        return;
    }
    if (host.progress() < readCompleteProgress)
        return;
    // Going back to 0 makes the messages appear once per read.
    host.setProgress(0);
    host.appendInfo(QStringLiteral(QT_TRANSLATE_NOOP("Message", "ETM Flash read successful")));
    host.appendInfo(
        QStringLiteral(QT_TRANSLATE_NOOP("Message", "File written in the last possition")));
    // The count reply selects the last file, the one just written.
    host.setFileIndex(0);
    host.send(plainRequest(Cmd::fileCountRequest));
}

} // namespace valvora
