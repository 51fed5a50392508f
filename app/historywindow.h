#pragma once

#include "jobrecord.h"

#include <QAbstractTableModel>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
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
    void setRecords(QList<history::JobRecord> records);
    const QList<history::JobRecord> &records() const { return records_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QList<history::JobRecord> records_;
};

// The module history: the jobs newest first, filtered by ETM serial, dates
// and kind, and the rows shown saved as CSV. It asks the store and shows
// what comes back; it never waits for it.
class HistoryWindow : public QWidget
{
    Q_OBJECT

  public:
    HistoryWindow(history::Store &store, QWidget *parent = nullptr);

    // Shows one module's visits.
    void showModule(const QString &etmSerial);
    void setHoldingLine(const QString &line);
    const JobTableModel &model() const { return model_; }

  private:
    void search();
    void found(int ticket, const QList<history::JobRecord> &records);
    void exportCsv();

    history::Store &store_;
    JobTableModel model_;
    QLineEdit *serial_ = nullptr;
    QDateEdit *from_ = nullptr;
    QDateEdit *to_ = nullptr;
    QComboBox *kind_ = nullptr;
    QLabel *holding_ = nullptr;
    QLabel *count_ = nullptr;
    QTableView *table_ = nullptr;
    int ticket_ = 0;
};

} // namespace valvora
