#include "aboutdialog.h"
#include "ui_aboutdialog.h"

#include "appfont.h"

namespace {
constexpr int programNamePointSize = 24;
}

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    // The form only names a point size; the display family is the one the
    // application registered at start-up, so ask for it rather than by name.
    ui->progName_label->setFont(QFont(appFontFamily(), programNamePointSize));
}

AboutDialog::~AboutDialog() = default;
