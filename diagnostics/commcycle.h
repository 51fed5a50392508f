#pragma once

#include "commands.h"
#include "composedline.h"

#include <QString>

#include <chrono>

namespace valvora
{

// The tab indices of the diagnostics view, as the cycle chooses by them.
enum DiagTab { infoTab = 0, statusTab = 1, liveDataTab = 2, programmingTab = 3 };

// What one tick of the communication cycle reads and acts on. The window
// implements it over its members and widgets; tests record it.
class CommCycleHost
{
  public:
    virtual ~CommCycleHost() = default;

    virtual bool connected() const = 0;
    virtual qint16 cableStatus() const = 0;
    virtual bool etmConnected() const = 0;
    virtual int currentTab() const = 0;

    virtual quint16 fileCount() const = 0;
    virtual void setFileCount(quint16 count) = 0;
    virtual quint16 fileIndex() const = 0;
    virtual void setFileIndex(quint16 index) = 0;
    virtual bool chipIdReceived() const = 0;
    virtual void clearChipIdReceived() = 0;
    virtual bool writeDone() const = 0;
    // Only a write that the user confirmed in this run may be started.
    virtual bool writeStartAllowed() const = 0;
    virtual void clearWriteDone() = 0;
    // The progress bar's value is the flash operations' state.
    virtual int progress() const = 0;
    virtual void setProgress(int value) = 0;

    virtual void send(const Request &request) = 0;
    virtual void setInterval(std::chrono::milliseconds interval) = 0;
    virtual void refreshStatusView() = 0;
    virtual void refreshLiveDataView() = 0;
    virtual void warningAccepted() = 0;
    virtual void setFileLabel(const ComposedLine &text) = 0;
    virtual void clearFileInfo() = 0;
    virtual void appendInfo(const QString &line) = 0;

    // The records of the newly selected file have been asked for.
    virtual void fileInfoAsked(quint16 index) { Q_UNUSED(index) }
    // A Programming-tab view pass with the selection unchanged: the records
    // asked for may have to be asked for again.
    virtual void fileInfoPass(quint16 index) { Q_UNUSED(index) }
};

// The schedule of requests that keeps the views up to date: a one-time ETM
// identification, then a polling pass that depends on the tab shown; or,
// while the ETM is in its boot loader, the flash-write schedule. One step()
// per timer tick; nothing waits for a reply, replies are read on later ticks.
// Its state lives as long as the window and is never reset, so a cable that
// comes back with an unchanged status is picked up where it was.
class CommCycle
{
  public:
    static constexpr std::chrono::milliseconds identifyInterval{1000};
    static constexpr std::chrono::milliseconds pollInterval{50};
    static constexpr std::chrono::milliseconds bootModeInterval{500};
    // A read has finished once the cable has reported (nearly) all of it.
    static constexpr int readCompleteProgress = 255;

    // Steps 5 to 12 are the normal schedule, 20 to 23 the boot-mode one.
    enum Step : quint8 {
        cableStatusStep = 5, // once per (re)start, then identification
        ident1Step = 6,
        ident2Step = 7,
        ident3Step = 8, // and the file count
        liveDataStep = 9,
        pollStatusStep = 10,
        viewStep = 11,
        readStep = 12,
        bootVersionStep = 20,
        chipIdStep = 21,
        bootStatusStep = 22,
        writeStep = 23,
    };
    // No real mode, so the very first tick always sees a mode change.
    static constexpr quint16 noMode = 0x00FF;

    void step(CommCycleHost &host);

    quint8 commStep() const { return commStep_; }
    quint16 lastMode() const { return lastMode_; }
    quint32 shownFileIndex() const { return shownFileIndex_; }
    // The identification runs; it ends by asking for the file count.
    bool identifying() const { return commStep_ >= cableStatusStep && commStep_ <= ident3Step; }
    // What the box shows no longer counts (another card, or the link lost):
    // the next Programming-tab pass clears it and asks for the records of
    // the selection, whatever it is.
    void forgetShownFile() { shownFileIndex_ = noFileShown; }
    static constexpr quint32 noFileShown = 0xFFFFFFFF;

  private:
    void perform(CommCycleHost &host);
    void showView(CommCycleHost &host);
    void followRead(CommCycleHost &host);

    quint8 commStep_ = cableStatusStep;
    quint16 lastMode_ = noMode;
    quint32 shownFileIndex_ = 0;
};

} // namespace valvora
