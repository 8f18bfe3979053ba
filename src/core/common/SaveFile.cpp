#include "SaveFile.h"

#include <QSaveFile>

#include "platform/PlatformFile.h"

namespace fileio {

bool saveToFile(const QString &path, const Writer &write, QString *error)
{
    QSaveFile file(path);
    // Writing straight into the target would destroy it on failure.
    file.setDirectWriteFallback(false);
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!write(file))
        return fail(file.error() != QFileDevice::NoError ? file.errorString()
                                                         : QStringLiteral("writing cancelled"));
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    // commit() does not notice a failed final flush of a small buffered file (Qt 6.4): it
    // would rename an empty file over the good one. Flush and sync first, and check both.
    if (!file.flush())
        return fail(file.errorString());
    if (!platformfile::sync(file.handle()))
        return fail(QStringLiteral("cannot sync to disk"));
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool saveToFile(const QString &path, const QByteArray &data, QString *error)
{
    return saveToFile(path, [&](QIODevice &out) { return out.write(data) == data.size(); }, error);
}

} // namespace fileio
