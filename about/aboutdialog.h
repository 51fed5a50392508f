#ifndef VALVORA_ABOUTDIALOG_H
#define VALVORA_ABOUTDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui
{
class AboutDialog;
}

namespace valvora
{

// The About box: program name, version, maker and contact line.
class AboutDialog : public QDialog
{
    Q_OBJECT

  public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

  signals:
    // "Save support log…": the window that knows the program's state writes it.
    void supportLogRequested();

  private:
    std::unique_ptr<Ui::AboutDialog> ui;
};

#endif

} // namespace valvora
