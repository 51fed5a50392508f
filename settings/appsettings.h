#pragma once

#include <QByteArray>
#include <QString>

namespace valvora
{

// What the program remembers between runs. Each call opens the settings of
// the running application (its organisation and application names), so any
// subsystem can use these without being handed an object.
namespace AppSettings
{

// Folders in which the user last chose a file of each kind.
enum class Folder {
    UpdateFiles,
    Recordings,
    Reports,
};

// The folder last used for `kind`; empty when none is remembered or it no
// longer exists, so a file dialog falls back to its usual start.
QString lastFolder(Folder kind);

// Remembers the folder that holds `filePath`. An empty path (a dialog
// cancelled) changes nothing.
void rememberFolder(Folder kind, const QString &filePath);

// The folder chosen for `kind` as stored, also when it is gone (a writer
// makes it again); empty when none was chosen. setFolder stores one.
QString chosenFolder(Folder kind);
void setFolder(Folder kind, const QString &folder);

// The main window's saved geometry (QWidget::saveGeometry); empty at first.
QByteArray windowGeometry();
void setWindowGeometry(const QByteArray &geometry);

// The workshop's details for the throttle test's report, entered once, and
// the technician last named there.
struct Workshop {
    QString name;
    QString address;
    QString logo; // an image file
    QString technician;
};
Workshop workshop();
void setWorkshop(const Workshop &workshop);

// The shared history store of a plant ("postgresql://user@host/db"); empty
// for none. Never a password: libpq reads it from ~/.pgpass or a service file.
QString historyServer();

// The language chosen in the program ("de"); empty to follow the system's.
// Read once at start, so a change takes effect at the next one.
QString language();
void setLanguage(const QString &code);

// Forgets everything above.
void reset();

// When the settings file is there but is not a regular file (a named pipe
// would hold the program up at its first setting), settings live in a
// folder of this run instead, neither read from it nor saved to it; says
// so, naming the file. Called once at start, before anything reads settings.
QString avoidIrregularFile();

} // namespace AppSettings

} // namespace valvora
