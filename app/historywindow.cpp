/*
 * Shows the job history from a history store as a filterable table. The filter fields build a
 * history::Filter in search(), then ask() sends it to the store with a new ticket. The store's
 * found signal brings back the newest rows and the total, and found() passes them to JobTableModel
 * only if the ticket still matches. "Show more" raises the limit of the same filter and asks
 * again. When exactly one row is selected, it decides which of the report, recording and support
 * log buttons can open a file, and the rows the model holds are what Export CSV writes.
 */
#include "historywindow.h"

#include "appsettings.h"
#include "historystore.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace valvora
{

namespace
{
// Column order of the table. Columns is the count (11), one more than headers holds, because the
// Changes column gets its title in headerData instead.
enum JobColumn {
    Started,
    Kind,
    Serial,
    Hardware,
    Software1,
    Software2,
    Changes,
    Outcome,
    Message,
    Bench,
    User,
    Columns
};

// Titles for every column but Changes, in column order. QT_TRANSLATE_NOOP only marks them for
// translation, and tr() translates them when the header is shown.
const char *const headers[] = {
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "Started (UTC)"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "Job"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "ETM serial"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "Hardware"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "SW 1"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "SW 2"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "Outcome"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "Told"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "Workstation"),
    QT_TRANSLATE_NOOP("valvora::HistoryWindow", "User"),
};

// The kinds and outcomes are stored in English, so that every store and
// every program reads them alike; they are translated only where shown.
const char *const storedWords[] = {
    QT_TRANSLATE_NOOP("history", "module seen"),
    QT_TRANSLATE_NOOP("history", "flash read"),
    QT_TRANSLATE_NOOP("history", "flash write"),
    QT_TRANSLATE_NOOP("history", "cable firmware update"),
    QT_TRANSLATE_NOOP("history", "throttle test"),
    QT_TRANSLATE_NOOP("history", "recording"),
    QT_TRANSLATE_NOOP("history", "support log"),
    QT_TRANSLATE_NOOP("history", "did not finish"),
    QT_TRANSLATE_NOOP("history", "done"),
    QT_TRANSLATE_NOOP("history", "failed"),
    QT_TRANSLATE_NOOP("history", "canceled"),
};

// Maps a stored English word to the user's language. Text not in storedWords is shown just as it
// was stored.
QString shownWord(const QString &stored)
{
    for (const char *word : storedWords)
        if (stored == QLatin1String(word))
            return QCoreApplication::translate("history", word);
    return stored;
}

// The first day the date fields offer; before it they filter nothing.
const QDate noDate(2000, 1, 1);
} // namespace

// A full reset rather than row inserts, since each answer replaces every row. The view's selection
// is dropped with it.
void JobTableModel::setRecords(QList<history::JobRecord> records, QStringList changes)
{
    beginResetModel();
    records_ = std::move(records);
    changes_ = std::move(changes);
    endResetModel();
}

int JobTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : records_.size();
}

int JobTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant JobTableModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const history::JobRecord &r = records_.at(index.row());
    switch (index.column()) {
    case Started:
        return r.started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Kind:
        return shownWord(r.kind);
    case Serial:
        return r.module.etmSerial;
    case Hardware:
        return r.module.hardware;
    case Software1:
        return r.module.software1;
    case Software2:
        return r.module.software2;
    // value() gives an empty string for rows beyond changes_, which is every row when no serial
    // was searched.
    case Changes:
        return changes_.value(index.row());
    case Outcome:
        return shownWord(r.outcome);
    case Message:
        return r.message;
    case Bench:
        return r.workstation;
    case User:
        return r.osUser;
    }
    return {};
}

QVariant JobTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Changes (6) gets its own title. Columns before it use headers[section] and later ones use
    // headers[section - 1], so Outcome (7) reads headers[6] and User (10) reads headers[9].
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return section == Changes
                   ? HistoryWindow::tr("Identification")
                   : HistoryWindow::tr(headers[section < Changes ? section : section - 1]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

HistoryWindow::HistoryWindow(history::Store &store, QWidget *parent)
    : QWidget(parent, Qt::Window), store_(store)
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(tr("Module history"));

    serial_ = new QLineEdit(this);
    serial_->setObjectName(QStringLiteral("historySerialEdit"));
    serial_->setPlaceholderText(tr("ETM serial"));
    serial_->setClearButtonEnabled(true);
    // Each date field starts at noDate, its minimum, where the special value text stands in for
    // the date, so an untouched field reads "any".
    auto dateEdit = [this](const char *name) {
        auto *edit = new QDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setCalendarPopup(true);
        edit->setMinimumDate(noDate);
        //: A date field left empty: no limit on the date
        edit->setSpecialValueText(tr("any"));
        edit->setDate(noDate);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return edit;
    };
    from_ = dateEdit("historyFromEdit");
    to_ = dateEdit("historyToEdit");
    kind_ = new QComboBox(this);
    kind_->setObjectName(QStringLiteral("historyKindBox"));
    // The first entry's empty data means no kind filter. The others carry the stored English word
    // while showing the translated one.
    kind_->addItem(tr("all jobs"), QString());
    for (const QString &kind :
         {history::Kind::moduleSeen, history::Kind::flashRead, history::Kind::flashWrite,
          history::Kind::firmwareUpdate, history::Kind::throttleTest, history::Kind::recording,
          history::Kind::supportLog})
        kind_->addItem(shownWord(kind), kind);
    auto *searchButton = new QPushButton(tr("Search"), this);
    searchButton->setObjectName(QStringLiteral("historySearchButton"));
    searchButton->setDefault(true);
    auto *exportButton = new QPushButton(tr("Export CSV..."), this);
    exportButton->setObjectName(QStringLiteral("historyExportButton"));

    auto *filters = new QHBoxLayout;
    filters->addWidget(serial_, 2);
    filters->addWidget(new QLabel(tr("from", "dates"), this));
    filters->addWidget(from_);
    filters->addWidget(new QLabel(tr("to", "dates"), this));
    filters->addWidget(to_);
    filters->addWidget(kind_);
    filters->addWidget(searchButton);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("historyTable"));
    table_->setModel(&model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);

    holding_ = new QLabel(this);
    holding_->setObjectName(QStringLiteral("historyHoldingLabel"));
    holding_->setWordWrap(true);
    holding_->hide();
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("historyCountLabel"));

    more_ = new QPushButton(tr("Show &more"), this);
    more_->setObjectName(QStringLiteral("historyMoreButton"));
    more_->hide();
    report_ = new QPushButton(tr("Open &report"), this);
    report_->setObjectName(QStringLiteral("historyReportButton"));
    recording_ = new QPushButton(tr("Open re&cording"), this);
    recording_->setObjectName(QStringLiteral("historyRecordingButton"));
    supportLog_ = new QPushButton(tr("Open support &log"), this);
    supportLog_->setObjectName(QStringLiteral("historySupportLogButton"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(count_, 1);
    bottom->addWidget(more_);
    bottom->addWidget(report_);
    bottom->addWidget(recording_);
    bottom->addWidget(supportLog_);
    bottom->addWidget(exportButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(holding_);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    resize(900, 500);

    connect(searchButton, &QPushButton::clicked, this, &HistoryWindow::search);
    connect(serial_, &QLineEdit::returnPressed, this, &HistoryWindow::search);
    connect(exportButton, &QPushButton::clicked, this, &HistoryWindow::exportCsv);
    // Keeps the last search's filter, not what the fields say now, and only raises its limit. With
    // 1000 page rows, three presses ask for 4000.
    connect(more_, &QPushButton::clicked, this, [this] {
        filter_.limit += pageRows_;
        ask();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryWindow::selectionChanged);
    // A reset drops the selection, so the open buttons are checked again then as well.
    connect(&model_, &QAbstractItemModel::modelReset, this, &HistoryWindow::selectionChanged);
    connect(report_, &QPushButton::clicked, this,
            [this] { open(history::reportPath(*selected())); });
    connect(recording_, &QPushButton::clicked, this,
            [this] { open(history::recordingPath(*selected())); });
    connect(supportLog_, &QPushButton::clicked, this,
            [this] { open(history::supportLogPath(*selected())); });
    // Nothing is selected yet, so this leaves the three open buttons disabled.
    selectionChanged();
    connect(&store_, &history::Store::found, this, &HistoryWindow::found);
    connect(&store_, &history::Store::holdingChanged, this, &HistoryWindow::setHoldingLine);
    // Takes the current line once, since holdingChanged reports only later changes.
    setHoldingLine(store_.holdingLine());
}

void HistoryWindow::showModule(const QString &etmSerial)
{
    serial_->setText(etmSerial);
    search();
}

void HistoryWindow::setHoldingLine(const QString &line)
{
    holding_->setText(line);
    holding_->setVisible(!line.isEmpty());
}

void HistoryWindow::search()
{
    // Clearing first drops a limit raised by Show more, so a new search starts again with one
    // page.
    filter_ = {};
    filter_.etmSerial = serial_->text().trimmed();
    filter_.kind = kind_->currentData().toString();
    // A date still at noDate means "any" and leaves that bound unset.
    if (from_->date() > noDate)
        filter_.from = from_->date();
    if (to_->date() > noDate)
        filter_.to = to_->date();
    filter_.limit = pageRows_;
    ask();
}

void HistoryWindow::ask()
{
    count_->setText(tr("Searching..."));
    // The store answers later through found. The incremented ticket marks this request as the
    // newest, and any earlier answer is ignored.
    store_.search(filter_, ++ticket_);
}

void HistoryWindow::found(int ticket, const QList<history::JobRecord> &records, int total)
{
    // An answer to an older search is not what the fields say now.
    if (ticket != ticket_)
        return;
    // With a page of 1000 and 1500 matching jobs, 1000 records arrive and cut is true. The count
    // then reads "Newest 1000 of 1500 jobs" and Show more appears.
    const bool cut = records.size() < total;
    // One module's visits tell how its identification went over time; the
    // oldest row shown is its first visit only when no older one is left out.
    QStringList changes;
    // Only when a serial was searched are all rows visits of one module to compare.
    if (!filter_.etmSerial.isEmpty())
        changes = history::identificationChanges(records);
    if (cut && !changes.isEmpty())
        changes.last().clear();
    model_.setRecords(records, changes);
    count_->setText(cut ? tr("Newest %1 of %2 jobs").arg(records.size()).arg(total)
                        : tr("%1 jobs").arg(records.size()));
    more_->setVisible(cut);
}

const history::JobRecord *HistoryWindow::selected() const
{
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Only a single selected row names a job; no selection or several rows give nullptr.
    return rows.size() == 1 ? &model_.records().at(rows.first().row()) : nullptr;
}

void HistoryWindow::selectionChanged()
{
    // Only a file that is still there can be opened.
    auto openable = [this](QString (*path)(const history::JobRecord &)) {
        const history::JobRecord *job = selected();
        // The path must be non-empty and name a regular file on disk, so a deleted or moved file
        // leaves its button disabled.
        return job && !path(*job).isEmpty() && QFileInfo(path(*job)).isFile();
    };
    report_->setEnabled(openable(history::reportPath));
    recording_->setEnabled(openable(history::recordingPath));
    supportLog_->setEnabled(openable(history::supportLogPath));
}

void HistoryWindow::open(const QString &path)
{
    // The desktop's viewer for the file, never a command line made of it.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        count_->setText(tr("Cannot open %1").arg(path));
}

void HistoryWindow::exportCsv()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export the jobs shown"), AppSettings::lastFolder(AppSettings::Folder::Reports),
        tr("CSV files (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // The folder is remembered before writing, so it is kept even when the save fails.
    AppSettings::rememberFolder(AppSettings::Folder::Reports, path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier file as it was.
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) &&
                       file.write(history::csvText(model_.records())) >= 0 && file.commit();
    // The count is of the rows the model holds, the same rows csvText was given, not the total the
    // store found.
    count_->setText(saved ? tr("%1 jobs saved to %2").arg(model_.rowCount()).arg(path)
                          : tr("Not saved: %1").arg(file.errorString()));
}

} // namespace valvora
