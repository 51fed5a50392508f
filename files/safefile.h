#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Files the program reads for the user and writes for the user. Read: only
// regular files, so that a named pipe or a device chosen by mistake cannot
// block the program. Written: only under names that nothing has yet, so that
// no earlier file is replaced and no link is followed to somewhere else.
namespace valvora
{

// Opens `file` read-only when it is a regular file (a link to one is fine);
// returns an empty string, or why not ("not a regular file", the system's
// reason). A named pipe is refused before it is opened, so that the program
// never waits for a writer to it.
QString openRegularFile(QFile &file);

// Writes all of `bytes` to an opened unbuffered file; false with `error` set to
// the real cause (a full disk, a file size limit) when that fails.
bool writeAll(QFileDevice &file, const QByteArray &bytes, QString *error);

// The outcome of writeNewFile.
enum class NewFile {
    Written,
    Taken,  // the name exists (a file, a folder, a link, also a dangling one)
    Failed, // `error` says why; nothing is left under the name
};

// Creates `path` (never an existing name, never through a link) with `bytes`
// in it. When a write fails, the half-written file is removed.
NewFile writeNewFile(const QString &path, const QByteArray &bytes, QString *error);

// Whether anything at all has the name `path`, a dangling link included.
bool nameTaken(const QString &path);

// A folder that only its user may change: made (mode 700) when missing, and
// refused when it is a link, another user's or writable by others, since
// whoever can change it can swap what the program puts there. Returns an
// empty string, or why it cannot be used.
QString privateFolderProblem(const QString &path);

} // namespace valvora
