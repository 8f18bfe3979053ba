/*
 * Makes the day's backup in three steps. It lists what to copy, copies each file into a partial
 * folder owned by this process through fileio::saveToFile, then renames that folder to its dated
 * name and prunes old dated folders. Progress is bytes copied over the total of all items, counted
 * across files. A day counts as done only when its dated folder exists.
 */
#include "DailyBackup.h"

#include "archive/Records.h"
#include "common/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace backup {

namespace {

const QString kBackup = QStringLiteral("Backup");

struct Item {
    QString source;
    QString relative;
    qint64 bytes;      // what is copied
};

// What the copy holds; an archive is copied up to its last whole card (another desk may be
// appending while it is read).
std::vector<Item> itemsOf(const QString &dataDir)
{
    const QDir data(dataDir);
    std::vector<Item> items;
    const std::pair<const char *, int> archives[] = {{TSchedaIntervento::FileName, TSchedaIntervento::RecordSize},
                                                     {TSchedaDipendente::FileName, TSchedaDipendente::RecordSize}};
    for (const auto &[name, record] : archives) {
        const QFileInfo f(data.filePath(QString::fromLatin1(name)));
        if (f.isFile())
            items.push_back({f.filePath(), f.fileName(), f.size() / record * record});
    }
    for (const char *name : {"Segnalazioni.ini", "unins000.dll"}) {
        const QFileInfo f(data.filePath(QString::fromLatin1(name)));
        if (f.isFile())
            items.push_back({f.filePath(), f.fileName(), f.size()});
    }
    for (const char *folder : {"Anagrafica", "Documenti_Allegati"}) {
        const QDir dir(data.filePath(QString::fromLatin1(folder)));
        // Takes only the folder's own files, hidden ones included. Subfolders are not copied, and
        // a missing folder adds nothing.
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
            items.push_back({f.filePath(), QString::fromLatin1(folder) + u'/' + f.fileName(), f.size()});
    }
    return items;
}

bool copyOne(const Item &item, const QString &target, qint64 &done, qint64 total,
             const std::function<void(qint64, qint64)> &progress, QString &why)
{
    QFile in(item.source);
    if (!in.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("%1 non si legge").arg(QDir::toNativeSeparators(item.source));
        return false;
    }
    QString error;
    const bool ok = fileio::saveToFile(target, [&](QIODevice &out) {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        qint64 left = item.bytes;
        while (left > 0) {
            const qint64 got = in.read(chunk.data(), std::min<qint64>(left, chunk.size()));
            // A failed or short read gives up the whole file, so a file that shrank below its
            // listed size fails the copy.
            if (got <= 0 || out.write(chunk.constData(), got) != got)
                return false;
            left -= got;
            // done is shared across items, so progress shows the whole copy, not one file.
            done += got;
            if (progress)
                progress(done, total);
        }
        return true;
    }, &error);
    if (!ok)
        why = QStringLiteral("%1 non si copia: %2").arg(QDir::toNativeSeparators(item.source), error);
    return ok;
}

void keepNewest(const QString &dataDir)
{
    // Only names in the yyyy-MM-dd shape count, so partial folders and anything else are left
    // alone.
    static const QRegularExpression dated(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    QDir backups(QDir(dataDir).filePath(kBackup));
    QStringList days;
    for (const QString &name : backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (dated.match(name).hasMatch())
            days << name;
    // These names sort in date order, so the oldest go first: with 16 dated folders, indexes 0 and
    // 1 are removed.
    for (qsizetype i = 0; i + kKept < days.size(); ++i)
        QDir(backups.filePath(days[i])).removeRecursively();
}

} // namespace

QString folderOf(const QString &dataDir, const QDate &day)
{
    return QDir(dataDir).filePath(kBackup + u'/' + day.toString(QStringLiteral("yyyy-MM-dd")));
}

bool needed(const QString &dataDir, const QDate &day)
{
    return !QFileInfo(folderOf(dataDir, day)).isDir();
}

Outcome makeCopy(const QString &dataDir, const QDate &day, const std::function<void(qint64, qint64)> &progress)
{
    Outcome out;
    const QString final = folderOf(dataDir, day);
    if (!needed(dataDir, day)) {
        out.ok = true;
        return out;
    }
    // Each process writes its own unfinished copy: two desks starting together do not mix.
    const QString partial = final + QStringLiteral(".parziale-") + QString::number(QCoreApplication::applicationPid());
    // Clears whatever an earlier run with the same process id may have left.
    QDir(partial).removeRecursively();
    const std::vector<Item> items = itemsOf(dataDir);
    qint64 total = 0;
    for (const Item &i : items)
        total += i.bytes;
    qint64 done = 0;
    QString why;
    // Both subfolders are made up front, so they exist in the copy even when empty.
    bool ok = QDir().mkpath(partial) && QDir().mkpath(partial + QStringLiteral("/Anagrafica"))
        && QDir().mkpath(partial + QStringLiteral("/Documenti_Allegati"));
    if (!ok)
        why = QStringLiteral("la cartella %1 non si crea").arg(QDir::toNativeSeparators(partial));
    for (const Item &item : items) {
        if (!ok)
            break;
        ok = copyOne(item, partial + u'/' + item.relative, done, total, progress, why);
    }
    // A failed rename is accepted when the dated folder now exists, made by another desk that
    // finished first.
    if (ok && !QDir().rename(partial, final) && needed(dataDir, day)) {
        ok = false;
        why = QStringLiteral("la cartella %1 non si rinomina").arg(QDir::toNativeSeparators(final));
    }
    QDir(partial).removeRecursively(); // gone after the rename, or a failed copy
    if (!ok) {
        out.error = why;
        return out;
    }
    // Old copies are pruned only after a successful copy.
    keepNewest(dataDir);
    out.ok = true;
    return out;
}

} // namespace backup
