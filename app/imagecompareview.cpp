/*
 * Shows the field-by-field comparison of two image files in a dialog. The constructor builds a
 * hint label and a four-column read-only table. Each showComparison call relabels the columns,
 * refills every row, rewrites the hint and then shows the dialog.
 */
#include "imagecompareview.h"

#include "language.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace valvora
{

namespace
{
enum Column { fieldColumn, leftColumn, rightColumn, markColumn, columnCount };
// Background of every cell in a row whose field differs.
const QColor differingColor(255, 214, 204);
} // namespace

ImageCompareView::ImageCompareView(QWidget *parent)
    : QDialog(parent), hint_(new QLabel(this)), table_(new QTableWidget(0, columnCount, this))
{
    setObjectName(QStringLiteral("imageCompare_dialog"));
    setWindowTitle(tr("Compare image files"));
    table_->setObjectName(QStringLiteral("imageCompare_tableWidget"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    hint_->setObjectName(QStringLiteral("imageCompare_label"));
    hint_->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addWidget(table_);
    resize(720, 260);
}

void ImageCompareView::showComparison(quint16 leftFile, quint16 rightFile,
                                      const QList<flash::ComparedField> &fields)
{
    const QString left = tr("Image file %1").arg(leftFile);
    // 0 means there is no second file yet, so its column is titled with a dash.
    const QString right = rightFile ? tr("Image file %1").arg(rightFile) : QStringLiteral("-");
    table_->setHorizontalHeaderLabels({tr("Field"), left, right, QString()});
    table_->setRowCount(fields.size());
    int differing = 0;
    for (int row = 0; row < fields.size(); ++row) {
        const flash::ComparedField &f = fields.at(row);
        const QStringList cells{Language::shown(f.name), f.left, f.right,
                                f.differs ? tr("differs") : QString()};
        for (int column = 0; column < columnCount; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (f.differs) {
                item->setBackground(differingColor);
                QFont font = item->font();
                // In a differing row the values and the mark are bold, but the field name is not.
                font.setBold(column != fieldColumn);
                item->setFont(font);
            }
            table_->setItem(row, column, item);
        }
        // A bool adds 1 or 0, so differing counts the marked rows.
        differing += f.differs;
    }
    // There are three cases: no second file, some fields differing, or none. For example, files 4
    // and 7 with 3 of 12 fields differing give "Image file 4 and image file 7 differ in 3 of 12
    // fields, marked."
    hint_->setText(!rightFile ? tr("%1 is kept. Choose another file with the "
                                   "arrows to compare it.")
                                    .arg(left)
                   : differing ? tr("%1 and %2 differ in %3 of %4 fields, marked.")
                                     .arg(left, right.toLower())
                                     .arg(differing)
                                     .arg(fields.size())
                               : tr("%1 and %2 hold equal records.").arg(left, right.toLower()));
    QDialog::show();
    // Brings the dialog forward when it is already open behind other windows.
    raise();
}

} // namespace valvora
