/*
 * Copies an installation between a data folder and a PostgreSQL database, in either direction.
 * importFolder creates the schema when it is missing. Then, in one transaction that holds
 * exclusive table locks, it bulk-copies both archive files through PgStore::appendRecords and
 * inserts the photos, the attachment copies and the access file. exportFolder reads one
 * repeatable-read snapshot and writes the same files back through fileio::saveToFile. Every
 * ArchiveError thrown inside either call becomes Outcome::error, and files left out are listed
 * with a reason in Outcome::skipped.
 */
#include "FolderTransfer.h"

#include "PgStore.h"

#include "archive/Records.h"
#include "attachments/AttachmentFiles.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace transfer {

namespace {

const QString kAccessFile = QStringLiteral("unins000.dll");
const QString kPhotos = QStringLiteral("Anagrafica");
const QString kAttachments = QStringLiteral("Documenti_Allegati");
// The captured position has 1 to 18 digits and no leading zero, so it always fits a qint64 and is
// above zero, as foto's CHECK requires. For example, "Scheda_Dipendente_12.jpg" gives position 12,
// while "Scheda_Dipendente_012.jpg" matches nothing and is skipped. Because leading zeros are
// barred, two different names can never map to the same position.
const QRegularExpression kPhotoName(QStringLiteral("^Scheda_Dipendente_([1-9][0-9]{0,17})\\.jpg$"));

// Returns false when the file cannot be opened or a read error occurred; every caller then throws,
// so partial content in out is never used.
bool readWhole(const QString &path, QByteArray &out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    out = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// A view over the array's own bytes, with no copy: it stays valid only while b lives and is not
// changed.
std::string_view view(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

pg::Param bytea(const QByteArray &b)
{
    return pg::Param::bytea(view(b));
}

// Adds up the rows of the five data tables. The version and change-counter tables are not counted,
// so a database holding only a fresh schema counts as empty.
bool holdsInstallation(pg::Connection &db)
{
    const pg::Result r = db.exec("SELECT (SELECT count(*) FROM interventi) + (SELECT count(*) FROM dipendenti) + "
                                 "(SELECT count(*) FROM foto) + (SELECT count(*) FROM allegati) + "
                                 "(SELECT count(*) FROM accesso)");
    return pg::int8At(r.get(), 0, 0) != 0;
}

} // namespace

Outcome importFolder(pg::Connection &db, const QString &folder)
{
    Outcome out;
    const QDir dir(folder);
    if (!dir.exists()) {
        out.error = QStringLiteral("La cartella %1 non esiste.").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    try {
        // createSchema commits in its own transaction before the import's transaction begins, so
        // only the steps that follow roll back on failure.
        if (!PgStore::hasSchema(db))
            PgStore::createSchema(db);
        db.transaction("BEGIN", [&] {
            // EXCLUSIVE mode still lets plain SELECTs run but makes other writers wait until
            // commit. This keeps the emptiness check below valid for the whole import.
            db.command("LOCK TABLE interventi, dipendenti, foto, allegati, accesso IN EXCLUSIVE MODE");
            if (holdsInstallation(db))
                throw ArchiveError("il database contiene gi\u00E0 dei dati: l'importazione va fatta in un database vuoto");
            // A missing archive file is skipped, so a folder that holds only one of the two
            // archives imports just that one.
            for (const auto &[archive, name, size] :
                 {std::tuple{ArchiveKind::Interventi, TSchedaIntervento::FileName, TSchedaIntervento::RecordSize},
                  std::tuple{ArchiveKind::Dipendenti, TSchedaDipendente::FileName, TSchedaDipendente::RecordSize}}) {
                const QString path = dir.filePath(name);
                if (!QFileInfo::exists(path))
                    continue;
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    throw ArchiveError("non si legge " + path.toStdString());
                // Checked before any read. For example, a record size of 500 and a file of 1250
                // bytes is refused, because its last card would be half a record.
                if (file.size() % size != 0)
                    throw ArchiveError("l'archivio " + path.toStdString()
                                       + " termina con una scheda incompleta: va riparato prima di importarlo");
                // A few thousand cards at a time: an archive of any size in little memory.
                const qint64 chunk = qint64(size) * 4096;
                // Each read must return a whole number of records; an empty or misaligned read
                // aborts the import. For example, 10,000 cards arrive in blocks of 4096, 4096 and
                // 1808.
                for (qint64 left = file.size(); left > 0;) {
                    const QByteArray records = file.read(std::min(chunk, left));
                    if (records.isEmpty() || records.size() % size != 0)
                        throw ArchiveError("non si legge " + path.toStdString());
                    // appendRecords numbers each block after the table's last position, so every
                    // block continues where the one before it ended.
                    PgStore::appendRecords(db, archive, view(records));
                    left -= records.size();
                }
            }
            const QDir photos(dir.filePath(kPhotos));
            // Files are visited in name order, hidden ones included. A name that does not match
            // the pattern is reported, not treated as fatal.
            for (const QFileInfo &f : photos.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
                const QRegularExpressionMatch m = kPhotoName.match(f.fileName());
                if (!m.hasMatch()) {
                    out.skipped << f.filePath() + QStringLiteral(": non \u00E8 la foto di una scheda");
                    continue;
                }
                QByteArray jpeg;
                if (!readWhole(f.filePath(), jpeg))
                    throw ArchiveError("non si legge " + f.filePath().toStdString());
                db.exec("INSERT INTO foto (posizione, jpeg) VALUES ($1, $2)",
                        {pg::Param::int8(m.captured(1).toLongLong()), bytea(jpeg)});
            }
            const QDir copies(dir.filePath(kAttachments));
            // Each file in the attachments folder becomes a row keyed by its file name as it
            // stands.
            for (const QFileInfo &f : copies.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
                QByteArray content;
                if (!readWhole(f.filePath(), content))
                    throw ArchiveError("non si legge " + f.filePath().toStdString());
                db.exec("INSERT INTO allegati (nome, contenuto) VALUES ($1, $2)",
                        {pg::Param::text(f.fileName()), bytea(content)});
            }
            // The access file is optional; with no row, PgStore::checkPassword falls back to
            // AccessFile::shippedContent.
            QByteArray access;
            if (QFileInfo::exists(dir.filePath(kAccessFile))) {
                if (!readWhole(dir.filePath(kAccessFile), access))
                    throw ArchiveError("non si legge " + dir.filePath(kAccessFile).toStdString());
                db.exec("INSERT INTO accesso (chiave, contenuto) VALUES (1, $1)", {bytea(access)});
            }
        });
        // Reached only after transaction() has committed.
        out.ok = true;
    } catch (const ArchiveError &e) {
        out.error = QString::fromStdString(e.what());
    }
    return out;
}

Outcome exportFolder(pg::Connection &db, const QString &folder)
{
    Outcome out;
    QDir dir(folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        out.error = QStringLiteral("La cartella %1 non si crea.").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    // Only an existing archive file blocks the export; photos or attachments already in the folder
    // do not.
    for (const char *name : {TSchedaIntervento::FileName, TSchedaDipendente::FileName})
        if (QFileInfo::exists(dir.filePath(QString::fromLatin1(name)))) {
            out.error = QStringLiteral("La cartella %1 contiene gi\u00E0 un'installazione: scegliere una cartella vuota.")
                            .arg(QDir::toNativeSeparators(folder));
            return out;
        }
    try {
        // Checked before the snapshot starts: with no schema there is nothing to export.
        if (!PgStore::hasSchema(db))
            throw ArchiveError("il database non contiene un'installazione di Viaranda");
        // Every SELECT below sees one snapshot, so the archives, photos and attachments written
        // agree with each other while other desks keep writing.
        db.transaction("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", [&] {
            // Throwing leaves the lambda, rolls back the read-only transaction and lands in the
            // catch below.
            const auto fail = [](const QString &path, const QString &why) {
                throw ArchiveError("non si scrive " + path.toStdString() + ": " + why.toStdString());
            };
            for (const auto &[archive, name] : {std::pair{ArchiveKind::Interventi, TSchedaIntervento::FileName},
                                                std::pair{ArchiveKind::Dipendenti, TSchedaDipendente::FileName}}) {
                const QString path = dir.filePath(QString::fromLatin1(name));
                QString why;
                const int size = archive == ArchiveKind::Interventi ? TSchedaIntervento::RecordSize
                                                                    : TSchedaDipendente::RecordSize;
                // written turns false at the first short write and stays false; later records are
                // still fetched but the callback reports the failure through its return value.
                const bool ok = fileio::saveToFile(path, [&](QIODevice &file) {
                    bool written = true;
                    PgStore::visitRecords(db, archive, [&](const char *record) {
                        written = written && file.write(record, size) == size;
                    });
                    return written;
                }, &why);
                if (!ok)
                    fail(path, why);
            }
            // Photos removed through PgStore::removePhoto keep a row with a NULL jpeg and are not
            // exported.
            const pg::Result photos = db.exec("SELECT posizione, jpeg FROM foto WHERE jpeg IS NOT NULL ORDER BY posizione");
            // The photo folder is created only when at least one photo will be written into it.
            if (PQntuples(photos.get()) > 0 && !QDir().mkpath(dir.filePath(kPhotos)))
                fail(dir.filePath(kPhotos), QString());
            for (int i = 0; i < PQntuples(photos.get()); ++i) {
                // The name is rebuilt from the position in the form kPhotoName accepts, so an
                // exported folder imports again.
                const QString path = dir.filePath(kPhotos + QStringLiteral("/Scheda_Dipendente_%1.jpg")
                                                                .arg(pg::int8At(photos.get(), i, 0)));
                const std::string_view jpeg = pg::bytesAt(photos.get(), i, 1);
                QString why;
                if (!fileio::saveToFile(path, QByteArray(jpeg.data(), qsizetype(jpeg.size())), &why))
                    fail(path, why);
            }
            const pg::Result copies = db.exec("SELECT nome, contenuto FROM allegati ORDER BY nome");
            if (PQntuples(copies.get()) > 0 && !QDir().mkpath(dir.filePath(kAttachments)))
                fail(dir.filePath(kAttachments), QString());
            for (int i = 0; i < PQntuples(copies.get()); ++i) {
                const std::string_view nameBytes = pg::bytesAt(copies.get(), i, 0);
                const QString name = QString::fromUtf8(nameBytes.data(), qsizetype(nameBytes.size()));
                // Only a bare name may become a path.
                if (attachments::bareName(name) != name) {
                    out.skipped << name + QStringLiteral(": non \u00E8 un nome di file semplice");
                    continue;
                }
                const std::string_view content = pg::bytesAt(copies.get(), i, 1);
                const QString path = dir.filePath(kAttachments + u'/' + name);
                QString why;
                if (!fileio::saveToFile(path, QByteArray(content.data(), qsizetype(content.size())), &why))
                    fail(path, why);
            }
            // The CHECK on chiave allows at most one row; with none, no access file is written.
            const pg::Result access = db.exec("SELECT contenuto FROM accesso WHERE chiave = 1");
            if (PQntuples(access.get()) == 1) {
                const std::string_view bytes = pg::bytesAt(access.get(), 0, 0);
                QString why;
                if (!fileio::saveToFile(dir.filePath(kAccessFile), QByteArray(bytes.data(), qsizetype(bytes.size())), &why))
                    fail(dir.filePath(kAccessFile), why);
            }
        });
        out.ok = true;
    } catch (const ArchiveError &e) {
        out.error = QString::fromStdString(e.what());
    }
    return out;
}

} // namespace transfer
