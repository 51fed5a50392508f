#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "appfont.h"
#include "supportlog.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace valvora
{

namespace
{
constexpr int programNamePointSize = 24;
}

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    // The form only names a point size; the display family is the one the
    // application registered at start-up, so ask for it rather than by name.
    ui->progName_label->setFont(QFont(appFontFamily(), programNamePointSize));

    auto *save = new QPushButton(QStringLiteral("Save support log…"), this);
    save->setObjectName(QStringLiteral("supportLog_pushButton"));
    save->setAutoDefault(false);
    // What the log holds, where the user decides to save it.
    auto *contents = new QLabel(supportLogContents(), this);
    contents->setObjectName(QStringLiteral("supportLogContents_label"));
    contents->setWordWrap(true);
    contents->setAlignment(Qt::AlignCenter);
    // The box has a fixed size: the note is small print.
    QFont small = contents->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    contents->setFont(small);
    ui->verticalLayout->addWidget(contents);
    ui->verticalLayout->addWidget(save, 0, Qt::AlignCenter);
    connect(save, &QPushButton::clicked, this, &AboutDialog::supportLogRequested);
}

AboutDialog::~AboutDialog() = default;

} // namespace valvora
