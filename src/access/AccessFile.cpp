/*
 * Checks and stores the access password, kept scrambled under key Valore of section Accesso in an
 * INI-style file. Typed text is upper-cased in ASCII and trimmed before it is compared or
 * scrambled.
 */
#include "AccessFile.h"

#include "Crypt.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/TextUtil.h"

#include <QFileInfo>

namespace AccessFile {

namespace {
const QString kFile = QStringLiteral("unins000.dll");
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
constexpr qsizetype kMaxDigits = 510;
}

// Prefers the copy in the data folder, then the installed one. When neither exists the data path
// is returned, so a first store creates the file there.
QString path()
{
    const QString data = ProgramFolder::dataFile(kFile);
    if (QFileInfo::exists(data))
        return data;
    const QString shipped = ProgramFolder::installFile(kFile);
    return QFileInfo::exists(shipped) ? shipped : data;
}

QString normalise(const QString &typed)
{
    return text::trimmed(text::upperAscii(typed));
}

Result check(const QString &typed)
{
    const QString stored = ini::readString(path(), kSection, kKey);
    if (stored.size() > kMaxDigits)
        return Result::Damaged;
    QString password;
    try {
        password = text::trimmed(UnscrambleText(stored));
    } catch (const ScrambleError &) {
        return Result::Damaged;
    }
    return password == normalise(typed) ? Result::Match : Result::Mismatch;
}

bool store(const QString &typed)
{
    return ini::writeString(path(), kSection, kKey, text::trimmed(ScrambleText(normalise(typed))));
}

} // namespace AccessFile
