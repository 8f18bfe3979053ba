#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// The only way the program writes a whole file (INI files, the access file, photos, exports,
// attachment copies). The bytes go to a temporary file beside the target, the final flush is
// checked, the file is synced to disk and only then renamed over the target. On any failure
// the previous file is left exactly as it was.
namespace fileio {

// Writes data as the whole content of path. False on failure, with the reason in error.
bool saveToFile(const QString &path, const QByteArray &data, QString *error = nullptr);

// Streams the content: write gets the temporary file and returns false to give up (a
// cancelled export, a source that cannot be read).
using Writer = std::function<bool(QIODevice &out)>;
bool saveToFile(const QString &path, const Writer &write, QString *error = nullptr);

} // namespace fileio
