/*
 * Keeps both archives, the photos, the attachment copies and the password file in PostgreSQL. Each
 * archive is a table of fixed-size records keyed by a 1-based position, with derived columns (the
 * pending flag and folded copies of the searched fields) computed from the record on every write,
 * so list filters run in the server. Writes run in short transactions that take a per-archive
 * advisory lock, insert or update, raise the archive's change counter and send a notification.
 * List reads run through a cursor inside a read-only snapshot. Other desks learn of changes by
 * LISTEN on a second connection, with counter polling as the fallback.
 */
#include "PgStore.h"

#include "store/FolderStore.h"

#include "archive/OperatorSettings.h"
#include "archive/PhotoFiles.h"
#include "archive/RecordFilter.h"
#include "common/ShellOpen.h"
#include "common/TextUtil.h"
#include "interventions/InterventiLists.h"
#include "interventions/SummaryLine.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <cstring>

namespace {

using I = TSchedaIntervento;
using D = TSchedaDipendente;

// Transaction-level advisory lock keys that serialise the appends of each archive.
constexpr qint64 kAppendLock[] = {0x56494152'414E0001LL, 0x56494152'414E0002LL};

// How one archive maps onto its table. The order of searched sets the order of the search columns,
// of the derived parameters and of the filter parameters.
struct Table {
    const char *name;
    std::span<const FieldSpec> layout;
    int recordSize;
    std::vector<int> searched; // fields with a folded search column
    bool pending;              // has the in_corso column
};

// Any kind other than Interventi gives the dipendenti table.
const Table &tableOf(ArchiveKind archive)
{
    static const Table interventi{"interventi", I::Layout, I::RecordSize,
                                  {kSearchFields.begin(), kSearchFields.end()}, true};
    static const Table dipendenti{"dipendenti", D::Layout, D::RecordSize,
                                  {kEmployeeSearchFields.begin(), kEmployeeSearchFields.end()}, false};
    return archive == ArchiveKind::Interventi ? interventi : dipendenti;
}

// Lowers ASCII letters for column names; a field named Data, for example, gets the search column
// cerca_data.
std::string lowered(const char *name)
{
    std::string s(name);
    for (char &c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Adds up the bytes of every field before the one given, walking the layout on each call.
int offsetIn(std::span<const FieldSpec> layout, int field)
{
    int offset = 0;
    for (int i = 0; i < field; ++i)
        offset += fieldBytes(layout[std::size_t(i)]);
    return offset;
}

// The folded column of a searched field.
std::string searchColumn(const Table &t, int field)
{
    return "cerca_" + lowered(t.layout[std::size_t(field)].name);
}

// The folded search columns, in the order of the table's searched fields.
std::string searchColumns(const Table &t)
{
    std::string out;
    for (int f : t.searched)
        out += ", " + searchColumn(t, f);
    return out;
}

// The last position of an archive, which is its count: nothing is ever deleted.
qint64 lastPosition(pg::Connection &db, const Table &t)
{
    // Gives 0 for an empty table; the cast makes the value 8 bytes, as int8At requires.
    const std::string sql = std::string("SELECT coalesce(max(posizione), 0)::int8 FROM ") + t.name;
    return pg::int8At(db.exec(sql.c_str()).get(), 0, 0);
}

// What a record stores besides its bytes: the pending flag and the folded searched fields.
std::vector<pg::Param> derivedParams(const Table &t, const char *record)
{
    // In_corso comes first, then the searched fields in table order, the same order derivedColumns
    // and rewrite use. The flag goes out as one byte 1 or 0, which is a boolean's binary form.
    std::vector<pg::Param> params;
    if (t.pending)
        params.push_back({std::string(1, isPendingRecord(record) ? 1 : 0), true});
    for (int f : t.searched) {
        const FieldSpec &spec = t.layout[std::size_t(f)];
        // Stored folded exactly as RecordFilter folds the typed filters, so position() in
        // filterParams compares like with like.
        params.push_back(pg::Param::bytea(RecordFilter::folded(field::rawTrimmed(record + offsetIn(t.layout, f), spec.capacity))));
    }
    return params;
}

// placeholders(1, 3), for example, gives ", $1, $2, $3".
std::string placeholders(int first, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += ", $" + std::to_string(first + i);
    return out;
}

std::string derivedColumns(const Table &t)
{
    return (t.pending ? std::string(", in_corso") : std::string()) + searchColumns(t);
}

// The record starts zero-filled, so bytes that no field fills stay zero.
std::string encoded(const Table &t, std::span<const QString> fields)
{
    std::string record(std::size_t(t.recordSize), '\0');
    field::storeRecord(t.layout, fields, record.data());
    return record;
}

// Visits the rows (position, record prefix) of a query through a cursor, a few thousand rows at
// a time; the prefix is laid into a zeroed record so the line builders read whole records.
// Runs inside the caller's transaction.
void fetchRecords(pg::Connection &db, const std::string &query, const std::vector<pg::Param> &params,
                  int recordSize, const std::function<bool(const char *record, qint64 position)> &visit)
{
    // Requires a transaction, and the fixed name "righe" allows one such cursor at a time in it.
    db.exec(("DECLARE righe NO SCROLL CURSOR FOR " + query).c_str(), params);
    std::vector<char> record(std::size_t(recordSize), '\0');
    // Must equal the count in the FETCH text: a batch shorter than this means the end. For
    // example, 4000 rows take two full fetches and then an empty one.
    constexpr int kBatch = 2000;
    for (;;) {
        const pg::Result r = db.exec("FETCH FORWARD 2000 FROM righe");
        const int rows = PQntuples(r.get());
        for (int i = 0; i < rows; ++i) {
            // Column 1 holds only the prefix; it goes to the front of the reused buffer and the
            // rest is zeroed, so no bytes of the previous record remain.
            const std::string_view bytes = pg::bytesAt(r.get(), i, 1);
            const std::size_t n = std::min(bytes.size(), record.size());
            std::memcpy(record.data(), bytes.data(), n);
            if (n < record.size())
                std::memset(record.data() + n, 0, record.size() - n);
            // When visit stops the walk early, the cursor is left open and closes when the
            // transaction ends.
            if (!visit(record.data(), pg::int8At(r.get(), i, 0)))
                return;
        }
        if (rows < kBatch)
            break;
    }
    db.command("CLOSE righe");
}

constexpr const char *kReadOnly = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";

// The bytes of a record the line builders read: up to the end of the last field they use.
constexpr int kSummaryBytes = fieldOffset(I::Layout, I::Tecnico + 1);
constexpr int kExportBytes = fieldOffset(I::Layout, I::Terminato + 1);
constexpr int kEmployeeBytes = fieldOffset(D::Layout, D::Disponibilita + 1);

// A filtered query over a table: each filter is a bytea parameter, empty when not in use.
template <class Filters>
bool filterParams(const Filters &filters, std::vector<pg::Param> &params, std::string &where, const Table &t)
{
    std::size_t i = 0;
    for (int f : t.searched) {
        std::string needle;
        if (!text::isBlank(filters[i])) {
            const std::optional<std::string> n = RecordFilter::needleOf(filters[i]);
            if (!n)
                return false; // a character no field can hold: nothing matches
            needle = *n;
        }
        params.push_back(pg::Param::bytea(needle));
        const std::string p = "$" + std::to_string(params.size());
        where += (where.empty() ? " WHERE " : " AND ") + std::string("(length(") + p + "::bytea) = 0 OR position("
            + p + "::bytea in " + searchColumn(t, f) + ") > 0)";
        ++i;
    }
    return true;
}

// Attachments are stored under their bare name; an empty key means the name cannot be used.
QString attachmentKey(const QString &name)
{
    return attachments::bareName(name);
}

} // namespace

// The connection text is kept to open the separate listening connection.
PgStore::PgStore(const QString &conninfo)
    : m_db(std::make_unique<pg::Connection>(conninfo)), m_conninfo(conninfo)
{
}

PgStore::~PgStore() = default;

QString PgStore::serverName() const
{
    return m_db->serverName();
}

void PgStore::open()
{
    m_db->open();
    if (!hasSchema(*m_db))
        throw ArchiveError("il database non contiene un'installazione di Viaranda");
}

// to_regclass is NULL when the table is absent, and the binary boolean true is the single byte 1.
// A schema version newer than kSchemaVersion is refused; an older one is accepted as it is.
bool PgStore::hasSchema(pg::Connection &db)
{
    const pg::Result exists = db.exec("SELECT to_regclass('viaranda_versione') IS NOT NULL");
    if (pg::bytesAt(exists.get(), 0, 0) != std::string_view("\1", 1))
        return false;
    const pg::Result r = db.exec("SELECT max(versione)::int8 FROM viaranda_versione");
    if (PQntuples(r.get()) != 1 || pg::isNull(r.get(), 0, 0))
        throw ArchiveError("la versione dell'archivio nel database non si legge");
    const qint64 version = pg::int8At(r.get(), 0, 0);
    if (version > kSchemaVersion)
        throw ArchiveError("il database \u00E8 di una versione pi\u00F9 recente di Viaranda (schema "
                           + std::to_string(version) + "): aggiornare il programma");
    return true;
}

// Every table is created in one command inside one transaction, so a schema is created whole or
// not at all. The length CHECK holds every record at the archive's fixed size, and the partial
// index serves the pending list.
void PgStore::createSchema(pg::Connection &db)
{
    std::string sql = "CREATE TABLE viaranda_versione (versione integer NOT NULL);"
                      "INSERT INTO viaranda_versione VALUES (" + std::to_string(kSchemaVersion) + ");";
    for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti}) {
        const Table &t = tableOf(a);
        sql += std::string("CREATE TABLE ") + t.name + " (posizione bigint PRIMARY KEY CHECK (posizione > 0), "
            + "scheda bytea NOT NULL CHECK (length(scheda) = " + std::to_string(t.recordSize) + ")";
        if (t.pending)
            sql += ", in_corso boolean NOT NULL";
        for (int f : t.searched)
            sql += ", " + searchColumn(t, f) + " bytea NOT NULL";
        sql += ");";
    }
    sql += "CREATE INDEX interventi_in_corso ON interventi (posizione) WHERE in_corso;"
           "CREATE TABLE foto (posizione bigint PRIMARY KEY CHECK (posizione > 0), jpeg bytea);"
           "CREATE TABLE allegati (nome text PRIMARY KEY, contenuto bytea NOT NULL);"
           "CREATE TABLE accesso (chiave integer PRIMARY KEY CHECK (chiave = 1), contenuto bytea NOT NULL);"
           "CREATE TABLE viaranda_modifiche (archivio text PRIMARY KEY, contatore bigint NOT NULL);"
           "INSERT INTO viaranda_modifiche VALUES ('interventi', 0), ('dipendenti', 0);";
    db.transaction("BEGIN", [&] { db.command(sql.c_str()); });
}

qint64 PgStore::count(ArchiveKind archive)
{
    return lastPosition(*m_db, tableOf(archive));
}

// An absent position and a record of the wrong length are both errors rather than an empty card.
void PgStore::read(ArchiveKind archive, qint64 position, std::span<QString> fields)
{
    const Table &t = tableOf(archive);
    const std::string sql = std::string("SELECT scheda FROM ") + t.name + " WHERE posizione = $1";
    const pg::Result r = m_db->exec(sql.c_str(), {pg::Param::int8(position)});
    if (PQntuples(r.get()) != 1)
        throw ArchiveError("record " + std::to_string(position) + " beyond the end of " + t.name);
    const std::string_view bytes = pg::bytesAt(r.get(), 0, 0);
    if (bytes.size() != std::size_t(t.recordSize))
        throw ArchiveError(std::string("database: a record of unexpected size in ") + t.name);
    field::readRecord(t.layout, bytes.data(), fields);
}

namespace {

// Inserts a record at the next position; the caller holds the append lock in its transaction.
qint64 insertNext(pg::Connection &db, const Table &t, std::string record)
{
    std::vector<pg::Param> params = derivedParams(t, record.data());
    params.insert(params.begin(), pg::Param::bytea(std::move(record)));
    const std::string sql = std::string("INSERT INTO ") + t.name + " (posizione, scheda" + derivedColumns(t)
        + ") SELECT coalesce(max(posizione), 0) + 1" + placeholders(1, int(params.size())) + " FROM " + t.name
        + " RETURNING posizione";
    return pg::int8At(db.exec(sql.c_str(), params).get(), 0, 0);
}

// The lock is transaction-scoped, so commit or rollback releases it; each archive has its own key,
// indexed by ArchiveKind.
void lockAppends(pg::Connection &db, ArchiveKind archive)
{
    db.exec("SELECT pg_advisory_xact_lock($1::int8)", {pg::Param::int8(kAppendLock[int(archive)])});
}

// Counted for the desks that compare, told to those that listen (at commit).
void notifyChange(pg::Connection &db, const Table &t)
{
    const pg::Param name = pg::Param::text(QString::fromLatin1(t.name));
    db.exec("UPDATE viaranda_modifiche SET contatore = contatore + 1 WHERE archivio = $1", {name});
    db.exec("SELECT pg_notify('viaranda', $1)", {name});
}

} // namespace

// changed is emitted only after the commit, so views on this desk reread committed data.
qint64 PgStore::append(ArchiveKind archive, std::span<const QString> fields)
{
    const Table &t = tableOf(archive);
    const qint64 position = m_db->transaction("BEGIN", [&] {
        lockAppends(*m_db, archive);
        const qint64 p = insertNext(*m_db, t, encoded(t, fields));
        notifyChange(*m_db, t);
        return p;
    });
    emit changed(archive);
    return position;
}

// Updates the row at position. When no row matched, only the position just past the last card is
// accepted, and it is inserted there. For example, with 41 cards, rewriting 42 appends it while
// rewriting 45 throws.
void PgStore::rewrite(ArchiveKind archive, qint64 position, std::span<const QString> fields)
{
    if (position < 1)
        throw ArchiveError("card " + std::to_string(position) + " is no card");
    const Table &t = tableOf(archive);
    m_db->transaction("BEGIN", [&] {
        std::string record = encoded(t, fields);
        std::vector<pg::Param> params = derivedParams(t, record.data());
        params.insert(params.begin(), pg::Param::bytea(record));
        params.insert(params.begin(), pg::Param::int8(position));
        std::string set = "scheda = $2";
        int k = 3;
        if (t.pending)
            set += ", in_corso = $" + std::to_string(k++);
        for (int f : t.searched)
            set += ", " + searchColumn(t, f) + " = $" + std::to_string(k++);
        const std::string sql = std::string("UPDATE ") + t.name + " SET " + set + " WHERE posizione = $1";
        const pg::Result r = m_db->exec(sql.c_str(), params);
        // PQcmdTuples reports the number of rows affected as text, so "1" means the row existed.
        if (std::strcmp(PQcmdTuples(r.get()), "1") != 0) {
            // As in the folder, writing just after the last card appends it.
            lockAppends(*m_db, archive);
            // Counted after taking the lock, inside this transaction, so no other append can slip
            // in between the count and the insert.
            if (count(archive) + 1 != position)
                throw ArchiveError("record " + std::to_string(position - 1) + " beyond the end of " + t.name);
            insertNext(*m_db, t, std::move(record));
        }
        notifyChange(*m_db, t);
    });
    emit changed(archive);
}

// Fetches only the first kSummaryBytes of each record to cut traffic, and the rest reads as zeros.
// Lines are appended in position order, and calls, when given, gets one entry per line in the same
// order.
void PgStore::summaryLines(const std::string &where, const std::vector<pg::Param> &params, LineList &out,
                           std::vector<PendingCall> *calls)
{
    m_db->transaction(kReadOnly, [&] {
        std::string line;
        fetchRecords(*m_db,
                     "SELECT posizione, substring(scheda from 1 for " + std::to_string(kSummaryBytes)
                         + ") FROM interventi" + where + " ORDER BY posizione",
                     params, I::RecordSize, [&](const char *record, qint64 position) {
                         line.clear();
                         appendSummaryLine(record, line);
                         out.append(position, line);
                         if (calls)
                             calls->push_back(pendingCallOf(record));
                         return true;
                     });
    });
}

void PgStore::pendingLines(LineList &out, std::vector<PendingCall> *calls)
{
    // in_corso is kept by derivedParams on every write and matches the partial index made in
    // createSchema.
    summaryLines(" WHERE in_corso", {}, out, calls);
}

void PgStore::searchLines(const SearchFilters &filters, LineList &out)
{
    std::vector<pg::Param> params;
    std::string where;
    // When filterParams returns false, no query runs and out stays as it was.
    if (filterParams(filters, params, where, tableOf(ArchiveKind::Interventi)))
        summaryLines(where, params, out, nullptr);
}

// Collects into a local list, sorts it, then replaces out; a failure midway leaves out untouched.
void PgStore::employeeLines(const EmployeeFilters &filters, LineList &out)
{
    std::vector<pg::Param> params;
    std::string where;
    if (!filterParams(filters, params, where, tableOf(ArchiveKind::Dipendenti)))
        return;
    LineList found;
    m_db->transaction(kReadOnly, [&] {
        std::string line;
        fetchRecords(*m_db,
                     "SELECT posizione, substring(scheda from 1 for " + std::to_string(kEmployeeBytes)
                         + ") FROM dipendenti" + where + " ORDER BY posizione",
                     params, D::RecordSize, [&](const char *record, qint64 position) {
                         line.clear();
                         appendEmployeeLine(record, line);
                         found.append(position, line);
                         return true;
                     });
    });
    sortEmployeeLines(found);
    out = std::move(found);
}

// Progress is reported every 4096 rows, so 10,000 rows report at 4096 and 8192; a false from
// progress stops the walk and the call returns false. The read-only transaction still commits.
bool PgStore::exportRows(ExportTable &out, const Progress &progress)
{
    return m_db->transaction(kReadOnly, [&] {
        const qint64 total = lastPosition(*m_db, tableOf(ArchiveKind::Interventi));
        out.reserve(total);
        bool cancelled = false;
        qint64 done = 0;
        constexpr qint64 kProgressEvery = 4096;
        fetchRecords(*m_db,
                     "SELECT posizione, substring(scheda from 1 for " + std::to_string(kExportBytes)
                         + ") FROM interventi ORDER BY posizione",
                     {}, I::RecordSize, [&](const char *record, qint64) {
                         out.appendRecord(record);
                         ++done;
                         if (progress && done % kProgressEvery == 0 && !progress(done, total)) {
                             cancelled = true;
                             return false;
                         }
                         return true;
                     });
        return !cancelled;
    });
}

// The export file stays on this workstation, at the same path the folder store uses.
bool PgStore::saveExport(const fileio::Writer &write)
{
    return fileio::saveToFile(FolderStore::exportPath(), write);
}

void PgStore::openExport()
{
    TMisc::Open(u'"' + QDir::toNativeSeparators(FolderStore::exportPath()) + u'"');
}

// An absent row, a NULL jpeg left by removePhoto, an unreadable image or a database failure all
// give false.
bool PgStore::readPhoto(qint64 position, QImage &photo)
{
    try {
        const pg::Result r = m_db->exec("SELECT jpeg FROM foto WHERE posizione = $1", {pg::Param::int8(position)});
        if (PQntuples(r.get()) != 1 || pg::isNull(r.get(), 0, 0))
            return false;
        const std::string_view bytes = pg::bytesAt(r.get(), 0, 0);
        QImage loaded = pictureFromBytes(QByteArray(bytes.data(), qsizetype(bytes.size())));
        if (loaded.isNull())
            return false;
        photo = std::move(loaded);
        return true;
    } catch (const ArchiveError &) {
        return false;
    }
}

// A null or unencodable image returns false without touching the database; otherwise the upsert
// replaces an existing photo.
bool PgStore::writePhoto(qint64 position, const QImage &photo)
{
    const QByteArray jpeg = photo.isNull() ? QByteArray() : jpegOf(photo);
    if (jpeg.isEmpty())
        return false;
    try {
        m_db->exec("INSERT INTO foto (posizione, jpeg) VALUES ($1, $2) "
                   "ON CONFLICT (posizione) DO UPDATE SET jpeg = EXCLUDED.jpeg",
                   {pg::Param::int8(position), pg::Param::bytea({jpeg.constData(), std::size_t(jpeg.size())})});
        return true;
    } catch (const ArchiveError &) {
        return false;
    }
}

// Keeps the row and clears its jpeg; also returns true when no row matched, since an UPDATE of
// zero rows succeeds.
bool PgStore::removePhoto(qint64 position)
{
    try {
        m_db->exec("UPDATE foto SET jpeg = NULL WHERE posizione = $1", {pg::Param::int8(position)});
        return true;
    } catch (const ArchiveError &) {
        return false;
    }
}

bool PgStore::attachmentExists(const QString &name)
{
    const QString key = attachmentKey(name);
    if (key.isEmpty())
        return false;
    try {
        return PQntuples(m_db->exec("SELECT 1 FROM allegati WHERE nome = $1", {pg::Param::text(key)}).get()) == 1;
    } catch (const ArchiveError &) {
        return false;
    }
}

bool PgStore::isAttachment(const QString &, const QString &)
{
    return false; // a file on this workstation is never the copy on the server
}

// Reads the whole file into memory in 1 MiB blocks, reporting progress after each. A cancel
// returns before anything reaches the database, and the upsert replaces an attachment of the same
// name.
attachments::Copy PgStore::copyAttachmentIn(const QString &source, const QString &name, const Progress &progress)
{
    const QString key = attachmentKey(name);
    QFile in(source);
    if (key.isEmpty() || !in.open(QIODevice::ReadOnly))
        return attachments::Copy::Failed;
    const qint64 total = in.size();
    std::string content;
    content.reserve(std::size_t(std::max<qint64>(total, 0)));
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0)
            return attachments::Copy::Failed;
        if (got == 0)
            break;
        content.append(chunk.constData(), std::size_t(got));
        if (progress && !progress(qint64(content.size()), total))
            return attachments::Copy::Cancelled;
    }
    try {
        m_db->exec("INSERT INTO allegati (nome, contenuto) VALUES ($1, $2) "
                   "ON CONFLICT (nome) DO UPDATE SET contenuto = EXCLUDED.contenuto",
                   {pg::Param::text(key), pg::Param::bytea(content)});
        return attachments::Copy::Done;
    } catch (const ArchiveError &) {
        return attachments::Copy::Failed;
    }
}

// Writes a local copy named by its key into this desk's temporary folder and opens it; every
// failure is silent.
void PgStore::openAttachment(const QString &name)
{
    const QString key = attachmentKey(name);
    if (key.isEmpty())
        return;
    try {
        const pg::Result r = m_db->exec("SELECT contenuto FROM allegati WHERE nome = $1", {pg::Param::text(key)});
        if (PQntuples(r.get()) != 1)
            return;
        // The desktop opens a local copy; each desk keeps its own in its temporary folder.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
            + QStringLiteral("/Viaranda_Allegati");
        const QString path = folder + u'/' + key;
        const std::string_view bytes = pg::bytesAt(r.get(), 0, 0);
        if (QDir().mkpath(folder) && fileio::saveToFile(path, QByteArray(bytes.data(), qsizetype(bytes.size()))))
            TMisc::Open(u'"' + QDir::toNativeSeparators(path) + u'"');
    } catch (const ArchiveError &) {
    }
}

// With no row, the typed password is checked against AccessFile::shippedContent; a database
// failure reports Damaged.
AccessFile::Result PgStore::checkPassword(const QString &typed)
{
    try {
        const pg::Result r = m_db->exec("SELECT contenuto FROM accesso WHERE chiave = 1");
        if (PQntuples(r.get()) != 1)
            return AccessFile::checkIn(AccessFile::shippedContent(), typed);
        const std::string_view bytes = pg::bytesAt(r.get(), 0, 0);
        return AccessFile::checkIn(QByteArray(bytes.data(), qsizetype(bytes.size())), typed);
    } catch (const ArchiveError &) {
        return AccessFile::Result::Damaged;
    }
}

// FOR UPDATE makes two desks changing the password take turns. With no row there is nothing to
// lock, and the upsert's ON CONFLICT makes the second of two first stores update instead of
// failing on the key.
bool PgStore::storePassword(const QString &typed)
{
    try {
        m_db->transaction("BEGIN", [&] {
            const pg::Result r = m_db->exec("SELECT contenuto FROM accesso WHERE chiave = 1 FOR UPDATE");
            QByteArray existing;
            if (PQntuples(r.get()) == 1) {
                const std::string_view bytes = pg::bytesAt(r.get(), 0, 0);
                existing = QByteArray(bytes.data(), qsizetype(bytes.size()));
            } else {
                existing = AccessFile::shippedContent();
            }
            const QByteArray stored = AccessFile::withPassword(existing, typed);
            m_db->exec("INSERT INTO accesso (chiave, contenuto) VALUES (1, $1) "
                       "ON CONFLICT (chiave) DO UPDATE SET contenuto = EXCLUDED.contenuto",
                       {pg::Param::bytea({stored.constData(), std::size_t(stored.size())})});
        });
        return true;
    } catch (const ArchiveError &) {
        return false;
    }
}

// The operator setting stays local to the workstation, as the folder store keeps it.
QString PgStore::operatorName()
{
    return OperatorSettings::readOperator();
}

bool PgStore::setOperatorName(const QString &name)
{
    return OperatorSettings::writeOperator(name);
}

// Runs in the caller's transaction. It takes the append lock, then numbers the records after the
// last position: a table of 100 records given 3 more stores them at 101, 102 and 103. The COPY
// column list matches derivedColumns, and the buffer is sent whenever it passes 8 MiB so memory
// stays bounded.
void PgStore::appendRecords(pg::Connection &db, ArchiveKind archive, std::string_view records)
{
    const Table &t = tableOf(archive);
    if (records.size() % std::size_t(t.recordSize) != 0)
        throw ArchiveError(std::string("records of the wrong size for ") + t.name);
    lockAppends(db, archive);
    qint64 position = lastPosition(db, t);
    const std::string sql = std::string("COPY ") + t.name + " (posizione, scheda" + derivedColumns(t)
        + ") FROM STDIN (FORMAT binary)";
    db.exec(sql.c_str());
    pg::BinaryCopy copy;
    const int columns = 2 + (t.pending ? 1 : 0) + int(t.searched.size());
    for (std::size_t at = 0; at < records.size(); at += std::size_t(t.recordSize)) {
        const char *record = records.data() + at;
        copy.beginRow(columns);
        copy.addInt8(++position);
        copy.addBytes({record, std::size_t(t.recordSize)});
        for (const pg::Param &p : derivedParams(t, record))
            copy.addBytes(p.bytes); // the pending flag's one byte is a boolean's binary form

        if (copy.data().size() > (8u << 20)) {
            db.copyData(copy.data());
            copy.data().clear();
        }
    }
    // The trailer goes after the last data, then copyEnd reads the COPY's result.
    copy.finish();
    db.copyData(copy.data());
    db.copyEnd();
}

// Whole records, in position order, inside the caller's transaction, since the cursor needs one.
void PgStore::visitRecords(pg::Connection &db, ArchiveKind archive, const std::function<void(const char *)> &visit)
{
    const Table &t = tableOf(archive);
    fetchRecords(db, std::string("SELECT posizione, scheda FROM ") + t.name + " ORDER BY posizione", {}, t.recordSize,
                 [&](const char *record, qint64) {
                     visit(record);
                     return true;
                 });
}

std::array<qint64, 2> PgStore::counters()
{
    const pg::Result r = m_db->exec("SELECT archivio, contatore FROM viaranda_modifiche");
    // An archive with no counter row keeps -1, and any name other than "interventi" counts as the
    // second archive.
    std::array<qint64, 2> out{-1, -1};
    for (int i = 0; i < PQntuples(r.get()); ++i)
        out[pg::bytesAt(r.get(), i, 0) == "interventi" ? 0 : 1] = pg::int8At(r.get(), i, 1);
    return out;
}

// Counted per watcher: the first snapshots the counters, starts polling and listens; the last
// stops everything. A failed snapshot keeps the old counters, so the first poll may report a
// change.
void PgStore::watch(bool on)
{
    m_watchers += on ? 1 : -1;
    if (m_watchers > 0 && !m_poll) {
        try {
            m_seen = counters();
        } catch (const ArchiveError &) {
        }
        m_poll = new QTimer(this);
        m_poll->setInterval(kWatchEveryMs);
        connect(m_poll, &QTimer::timeout, this, &PgStore::look);
        m_poll->start();
        listen();
    } else if (m_watchers <= 0 && m_poll) {
        m_watchers = 0;
        delete m_poll;
        m_poll = nullptr;
        delete m_notifier;
        m_notifier = nullptr;
        m_listener.reset();
    }
}

// Listens on a connection of its own, whose socket the event loop watches. If it fails, the quiet
// period pauses polling, and look tries listening again once that period is over.
void PgStore::listen()
{
    delete m_notifier;
    m_notifier = nullptr;
    try {
        m_listener = std::make_unique<pg::Connection>(m_conninfo);
        m_listener->open();
        m_listener->command("LISTEN viaranda");
        m_notifier = new QSocketNotifier(qintptr(PQsocket(m_listener->handle())), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &PgStore::readNotifications);
    } catch (const std::exception &) {
        m_listener.reset(); // the comparison goes on; the next one listens again
        m_quietUntil.setRemainingTime(kQuietAfterFailureMs);
    }
}

void PgStore::readNotifications()
{
    PGconn *c = m_listener ? m_listener->handle() : nullptr;
    // A read failure or a lost connection drops the listener; look opens a new one on its next
    // pass.
    if (!c || !PQconsumeInput(c) || PQstatus(c) != CONNECTION_OK) {
        delete m_notifier;
        m_notifier = nullptr;
        m_listener.reset();
        return;
    }
    bool archives[2] = {false, false};
    while (PGnotify *n = PQnotifies(c)) {
        archives[std::strcmp(n->extra, "interventi") == 0 ? 0 : 1] = true;
        PQfreemem(n);
    }
    // Each notified archive's counter is taken again so the next poll does not report the same
    // change twice; changed is emitted once per archive, however many notifications came.
    for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti})
        if (archives[int(a)]) {
            try {
                m_seen[int(a)] = counters()[int(a)];
            } catch (const ArchiveError &) {
            }
            emit changed(a);
        }
}

// Skips polling during the quiet period after a failure. Otherwise it compares the counters with
// those last seen: {5, 2} then {7, 2}, for example, emits changed for Interventi once. It also
// reopens the listener when that connection is gone.
void PgStore::look()
{
    if (!m_quietUntil.hasExpired())
        return;
    std::array<qint64, 2> now;
    try {
        now = counters();
    } catch (const ArchiveError &) {
        m_quietUntil.setRemainingTime(kQuietAfterFailureMs);
        return;
    }
    if (!m_listener)
        listen();
    for (ArchiveKind a : {ArchiveKind::Interventi, ArchiveKind::Dipendenti})
        if (now[int(a)] != m_seen[int(a)]) {
            m_seen[int(a)] = now[int(a)];
            emit changed(a);
        }
}
