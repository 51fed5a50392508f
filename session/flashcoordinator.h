#pragma once

#include "composedline.h"
#include "flashjob.h"
#include "flashrules.h"
#include "frame.h"
#include "imagecompare.h"
#include "progress.h"
#include "supplyguard.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

struct LinkSessionProbe;

namespace valvora
{

class LinkSession;

// A flash read or write over the link, from the button to its end: the job
// and its stall rule, the records of the selected image file, the wait for
// the image's records when an ETM is found in its boot loader, the supply
// watch during a write, and the progress by which the cycle sees a job end.
// The front end shows what it reports and asks the user where it says so.
class FlashCoordinator : public QObject
{
    Q_OBJECT

  public:
    explicit FlashCoordinator(LinkSession &session);

    const flash::Progress &progress() const { return progress_; }
    // What the file-info box shows.
    const QString &fileInfoText() const { return fileInfoText_; }
    const flash::FlashJob &job() const { return job_; }
    // The records of the selected file have all been seen: it may be written.
    bool selectionShown() const;
    // A write this program started is under way.
    bool writeUnfinished() const;

    // --- the user's actions -----------------------------------------------------
    void selectNextFile();
    void selectPreviousFile();
    void askFileInfo(quint16 index);
    // READ Flash (`start`), or CANCEL while the cable reads.
    void readPressed(bool start);
    // WRITE Flash: false (and a line saying why) when the records of the
    // selected file have not been seen.
    bool writeMayBeAsked();
    // Empty, or the box to ask before writing the selected image: it was
    // read from other hardware than the ETM's.
    std::optional<ComposedLine> imageMismatchText() const;
    // That box answered: said in the information box either way.
    void imageMismatchAnswered(bool write);
    // The write's warning accepted; after a finished write, the way out of
    // programming mode.
    void warningAccepted();
    // What the warning's backup box starts as: ticked while the ETM answers
    // and no image file seen on this card holds its identification.
    bool backupAdvised() const;
    // The warning accepted with a backup first: the ETM is read into a new
    // image file, that file must hold the ETM's identification, the chosen
    // file is asked for again, and only then is programming mode entered.
    void backupThenWrite();
    bool backupRunning() const { return backup_.step != BackupStep::None; }
    // Keeps the shown file's records to compare the files shown next with;
    // false (and a line saying why) when they have not all been read.
    bool comparePressed();
    void compareClosed() { comparePinned_.reset(); }
    // The box about an ETM found in boot mode answered.
    void answerBootMode(bool write);

    // --- what the link tells it ---------------------------------------------------
    void fileCountReply(const Packet &packet);
    void fileInfoReply(const Packet &packet);
    void readProgressReply(const Packet &packet);
    void writeProgressReply(const Packet &packet);
    void bootVersionReply(const Packet &packet);
    void chipIdReply(const Packet &packet);
    // The ETM has answered its identification (0x11 and 0x12).
    void identificationSeen();
    void batteryReading(quint16 hundredthsOfVolt);
    void statusSeen();
    // The cable came, went, or is searched for afresh.
    void linkChanged();
    void cableLost();
    void noCableFound() { writeEnabled_ = false; }
    // One tick of the communication cycle.
    void tick();
    // The cycle's hooks.
    void setProgressValue(int value);
    void clearFileInfo() { setFileInfo(QString()); }
    void fileInfoAsked(quint16 index) { fileInfoWatch_.asked(index); }
    void fileInfoPass(quint16 index);

    // How a flash job ended, for whoever keeps a record of it.
    enum class JobEnd { Done, Failed, Canceled };

  signals:
    // A read or write begins (the user's start), and ends with the line the
    // user was told.
    void jobStarted(bool write);
    void jobEnded(bool write, valvora::FlashCoordinator::JobEnd end, const QString &line);
    void progressChanged(int value, int maximum);
    void fileInfoChanged(const QString &text);
    // An ETM waits in its boot loader: `text` names the image OK would write.
    void bootModeQuestion(const valvora::ComposedLine &text);
    // After a finished write the ETM reports other software than the image's.
    void writeMismatch(const valvora::ComposedLine &text);
    // The kept file and the one shown now (0: none yet), field by field.
    void comparisonChanged(quint16 leftFile, quint16 rightFile,
                           const QList<valvora::flash::ComparedField> &fields);

  private:
    friend struct ::LinkSessionProbe;
    void setProgressMaximum(int maximum);
    void setFileInfo(const QString &text);
    void appendFileInfo(const QString &line);
    void info(const QString &line);
    void info(const ComposedLine &line);
    void forgetFileInfo();
    void followBootImage();
    void giveUpBootImage(const QString &line);
    void askAboutBootMode();
    void act(const flash::FlashJob::Outcome &outcome);
    void startJob(flash::FlashJob::Kind kind);
    void endJob(JobEnd end, const QString &line);
    flash::Identification etmIdentification() const;
    void recordsComplete();
    void followBackup();
    void backupFailed(const ComposedLine &line);
    void compareShown();

    enum class BackupStep {
        None,
        Reading,     // the ETM read into a new file
        Checking,    // that file's records asked for
        Reselecting, // the chosen file asked for again, so the cable writes it
    };
    struct Backup {
        BackupStep step = BackupStep::None;
        quint16 chosen = 0;
        flash::Identification chosenImage;
        quint16 countBefore = 0;
        quint16 file = 0;
        std::optional<flash::FlashJob::Clock> until;
    };

    LinkSession &session_;
    flash::Progress progress_;
    QString fileInfoText_;
    flash::ImageRecords shown_; // what the records shown hold
    // The records of each file of this card seen whole since it last changed.
    QMap<quint16, flash::Identification> cardImages_;
    Backup backup_;
    std::optional<std::pair<quint16, flash::ImageRecords>> comparePinned_;
    flash::Identification writtenImage_;
    // After a finished write, until the ETM has identified again.
    std::optional<flash::FlashJob::Clock> verifyUntil_;
    // Writing is offered from the first status reply until no cable is found.
    bool writeEnabled_ = false;
    flash::FileInfoWatch fileInfoWatch_;
    flash::FlashJob job_;
    flash::FlashJob::Kind reported_ = flash::FlashJob::Kind::None; // the job told as started
    flash::BootImageWait bootImageWait_;
    supply::WriteWatch supplyWatch_;
};

} // namespace valvora
