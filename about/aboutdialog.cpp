#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "appfont.h"
#include "supportlog.h"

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

    auto *save = new QPushButton(tr("Save support log…"), this);
    save->setObjectName(QStringLiteral("supportLog_pushButton"));
    save->setAutoDefault(false);
    // The box has no room for what the log holds: the button's tip says
    // it, and a box says it again before the file is chosen.
    save->setToolTip(supportLogContents());
    ui->verticalLayout->addWidget(save, 0, Qt::AlignCenter);
    connect(save, &QPushButton::clicked, this, &AboutDialog::supportLogRequested);
}

AboutDialog::~AboutDialog() = default;

} // namespace valvora
