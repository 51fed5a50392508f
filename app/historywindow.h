#pragma once

#include "jobrecord.h"

#include <QAbstractTableModel>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace valvora
{

namespace history
{
class Store;
}

// The jobs the store found, one row each.
class JobTableModel : public QAbstractTableModel
{
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;
    // `changes`: for each record, what its module's identification shows
    // that differs from the visit before (empty: no such column text).
    void setRecords(QList<history::JobRecord> records, QStringList changes = {});
    const QList<history::JobRecord> &records() const { return records_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<history::JobRecord> records_;
    QStringList changes_;
};

// The module history: the jobs newest first, filtered by ETM serial, dates
// and kind, and the rows shown saved as CSV; the files a job left opened.
// It asks the store and shows what comes back; it never waits for it. It
// shows the newest rows only, more on request, so that a large store does
// not load at once.
class HistoryWindow : public QWidget
{
    Q_OBJECT

  public:
    HistoryWindow(history::Store &store, QWidget *parent = nullptr);

    // Shows one module's visits.
    void showModule(const QString &etmSerial);
    void setHoldingLine(const QString &line);
    // How many rows a search shows at first, and how many more each "Show
    // more" adds.
    void setPageRows(int rows) { pageRows_ = rows; }
    const JobTableModel &model() const { return model_; }

  private:
    void search();
    void ask();
    void found(int ticket, const QList<history::JobRecord> &records, int total);
    void exportCsv();
    void selectionChanged();
    void open(const QString &path);
    const history::JobRecord *selected() const;

    history::Store &store_;
    JobTableModel model_;
    QLineEdit *serial_ = nullptr;
    QDateEdit *from_ = nullptr;
    QDateEdit *to_ = nullptr;
    QComboBox *kind_ = nullptr;
    QLabel *holding_ = nullptr;
    QLabel *count_ = nullptr;
    QTableView *table_ = nullptr;
    QPushButton *more_ = nullptr;
    QPushButton *report_ = nullptr;
    QPushButton *recording_ = nullptr;
    QPushButton *supportLog_ = nullptr;
    int ticket_ = 0;
    int pageRows_ = 1000;
    history::Filter filter_;
};

} // namespace valvora
