/*
 * Finds the access file, reads and rewrites the one INI value that holds the scrambled password,
 * and compares typed passwords with it. check reads the stored value from the file on disk and
 * checkIn reads it from given bytes; both then go through checkStored, which unscrambles the value
 * and compares it with the normalised typed text. store reads the current content and puts in the
 * new value through withPassword. It then saves the result to the data folder. Typed text is
 * normalised the same way when it is stored and when it is checked, so login and change agree.
 */
#include "AccessFile.h"

#include "Crypt.h"

#include "common/IniFile.h"
#include "common/ProgramFolder.h"
#include "common/SaveFile.h"
#include "common/TextUtil.h"

#include <QFile>
#include <QFileInfo>

namespace AccessFile {

namespace {
const QString kFile = QStringLiteral("unins000.dll");
const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
constexpr qsizetype kMaxDigits = 510;
}

QString path()
{
    // The data folder's copy comes first because store always writes there.
    const QString data = ProgramFolder::dataFile(kFile);
    if (QFileInfo::exists(data))
        return data;
    const QString shipped = ProgramFolder::installFile(kFile);
    // When neither file exists, the data folder's path is still returned, which is the file a
    // later store writes.
    return QFileInfo::exists(shipped) ? shipped : data;
}

QString normalise(const QString &typed)
{
    return text::trimmed(text::upperAscii(typed));
}

Result check(const QString &typed)
{
    return checkStored(ini::readString(path(), kSection, kKey), typed);
}

Result checkIn(const QByteArray &content, const QString &typed)
{
    return checkStored(ini::readStringFrom(content, kSection, kKey), typed);
}

QByteArray withPassword(const QByteArray &existing, const QString &typed)
{
    // The typed text is normalised before it is scrambled, so checkStored later compares like with
    // like.
    return ini::withString(existing, kSection, kKey, text::trimmed(ScrambleText(normalise(typed))));
}

QByteArray shippedContent()
{
    QFile file(ProgramFolder::installFile(kFile));
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Result checkStored(const QString &stored, const QString &typed)
{
    // 510 digits are 255 pairs, the longest password isStorablePassword accepts; a longer value is
    // rejected before any unscrambling.
    if (stored.size() > kMaxDigits)
        return Result::Damaged;
    QString password;
    try {
        password = text::trimmed(UnscrambleText(stored));
    } catch (const ScrambleError &) {
        return Result::Damaged;
    }
    // Both sides are normalised, so typed "abc" matches a stored "ABC".
    return password == normalise(typed) ? Result::Match : Result::Mismatch;
}

bool store(const QString &typed)
{
    // The change always goes to the data folder's copy: the installation folder may be
    // read-only. A first change there starts from the shipped file.
    const QString target = ProgramFolder::dataFile(kFile);
    QString base = target;
    // base is only where the existing content is read from; the result always goes to target.
    if (!QFileInfo::exists(target) && QFileInfo::exists(ProgramFolder::installFile(kFile)))
        base = ProgramFolder::installFile(kFile);
    QByteArray existing;
    QFile file(base);
    // When base is missing, existing stays empty and the new value is written into empty content.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        existing = file.readAll();
        // A read error stops before saving, so a partly read file never replaces the whole one.
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    return fileio::saveToFile(target, withPassword(existing, typed));
}

} // namespace AccessFile
