/*
 * Wraps one libpq connection. open connects with fixed defaults and session settings. exec and
 * command run statements and turn each failure into ArchiveError, connecting again only where no
 * open transaction would be lost. copyData and copyEnd feed a running COPY, and BinaryCopy builds
 * PostgreSQL's binary COPY stream in memory. Results are requested in binary, so int8 values
 * arrive as 8 big-endian bytes that int8At decodes.
 */
#include "PgConnection.h"

#include <QByteArray>

#include <cstring>

namespace pg {

namespace {

// Swaps the byte order unconditionally; for example, 0x0102030405060708 becomes
// 0x0807060504030201. The swap is its own inverse, so the same call encodes int8 parameters and
// decodes int8 results.
std::uint64_t bigEndian64(std::uint64_t v)
{
    std::uint64_t out = 0;
    for (int i = 0; i < 8; ++i)
        out = (out << 8) | ((v >> (8 * i)) & 0xFF);
    return out;
}

// A null message becomes an empty string.
QString trimmedMessage(const char *message)
{
    return QString::fromUtf8(message ? message : "").trimmed();
}

// Settings of this program's sessions: a statement, a lock and a lost server are given up
// after about ten seconds, as the folder's lock is.
constexpr const char *kSession = "SET statement_timeout = '10s'; SET lock_timeout = '10s'; "
                                 "SET idle_in_transaction_session_timeout = '60s'; "
                                 "SET client_encoding = 'UTF8'";

} // namespace

// Sent with the binary flag, so the server reads the 8 bytes as an int8; the value 1 goes out as
// seven zero bytes followed by 01.
Param Param::int8(qint64 value)
{
    const std::uint64_t be = bigEndian64(std::uint64_t(value));
    return {std::string(reinterpret_cast<const char *>(&be), 8), true};
}

// Sent as text, in UTF-8 to match the session's client_encoding.
Param Param::text(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return {std::string(utf8.constData(), std::size_t(utf8.size())), false};
}

// Anything but 8 bytes is refused rather than misread; this is why the queries cast counts and
// maxima to ::int8, since an int4 would arrive as 4 bytes.
qint64 int8At(const PGresult *r, int row, int column)
{
    if (PQgetlength(r, row, column) != 8)
        throw ArchiveError("database: a number of unexpected size");
    std::uint64_t be;
    std::memcpy(&be, PQgetvalue(r, row, column), 8);
    return qint64(bigEndian64(be));
}

// Points into the result's own memory, so it is valid only while the PGresult lives; a NULL value
// reads as empty.
std::string_view bytesAt(const PGresult *r, int row, int column)
{
    return {PQgetvalue(r, row, column), std::size_t(PQgetlength(r, row, column))};
}

bool isNull(const PGresult *r, int row, int column)
{
    return PQgetisnull(r, row, column);
}

Connection::Connection(QString conninfo) : m_conninfo(std::move(conninfo)) {}

Connection::~Connection()
{
    if (m_conn)
        PQfinish(m_conn);
}

// Reopening drops any earlier connection first, together with whatever transaction it held.
void Connection::open()
{
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    // Our defaults first; whatever the operator's connection text says overrides them.
    const QByteArray info = m_conninfo.toUtf8();
    const char *keys[] = {"connect_timeout", "keepalives_idle", "keepalives_interval", "keepalives_count",
                          "tcp_user_timeout", "application_name", "dbname", nullptr};
    // tcp_user_timeout is in milliseconds (10000 is 10 s). The keepalives start after 10 idle
    // seconds and give up after 3 probes 3 s apart.
    const char *values[] = {"10", "10", "3", "3", "10000", "Viaranda", info.constData(), nullptr};
    // The final 1 (expand_dbname) makes libpq parse the dbname entry as a full connection string
    // or URI whose keys replace the defaults before it.
    m_conn = PQconnectdbParams(keys, values, 1);
    // libpq returns null only when it cannot allocate the connection object.
    if (!m_conn)
        throw ConnectError(serverName(), QStringLiteral("memoria insufficiente"));
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString reason = trimmedMessage(PQerrorMessage(m_conn));
        // Taken before PQfinish, while the failed connection can still report the host it tried.
        const QString server = serverName();
        PQfinish(m_conn);
        m_conn = nullptr;
        throw ConnectError(server, reason);
    }
    // The server's notices (a connection ended by an administrator, say) are not the console's.
    PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    // The SETs go in one round trip; a failing statement stops the rest and its error is the
    // status tested here.
    PGresult *r = PQexec(m_conn, kSession);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    const QString reason = trimmedMessage(PQresultErrorMessage(r));
    PQclear(r);
    if (!ok)
        throw ConnectError(serverName(), reason);
}

// Prefers the live connection's host and database; otherwise parses the connection text. For
// example, "host=db1 dbname=archivio" gives "db1 (archivio)", "service=x" gives "locale (servizio
// x)", and unparsable text gives "locale".
QString Connection::serverName() const
{
    QString host;
    QString database;
    if (m_conn && PQhost(m_conn)) {
        host = QString::fromUtf8(PQhost(m_conn));
        database = QString::fromUtf8(PQdb(m_conn));
    } else if (PQconninfoOption *options = PQconninfoParse(m_conninfo.toUtf8().constData(), nullptr)) {
        for (PQconninfoOption *o = options; o->keyword; ++o) {
            if (!o->val)
                continue;
            if (std::strcmp(o->keyword, "host") == 0 || std::strcmp(o->keyword, "hostaddr") == 0)
                host = QString::fromUtf8(o->val);
            else if (std::strcmp(o->keyword, "dbname") == 0)
                database = QString::fromUtf8(o->val);
            else if (std::strcmp(o->keyword, "service") == 0 && database.isEmpty())
                database = QStringLiteral("servizio ") + QString::fromUtf8(o->val);
        }
        PQconninfoFree(options);
    }
    if (host.isEmpty())
        host = QStringLiteral("locale");
    return database.isEmpty() ? host : host + QStringLiteral(" (") + database + u')';
}

void Connection::ensureOpen()
{
    // A transaction left in error state or still open is rolled back, so the next statement runs
    // on its own.
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK) {
        // A command that failed half-way may have left its transaction open.
        if (PQtransactionStatus(m_conn) != PQTRANS_IDLE)
            rollbackQuietly();
        // The rollback itself can find the connection lost, so the status is checked again.
        if (PQstatus(m_conn) == CONNECTION_OK)
            return;
    }
    try {
        open();
    } catch (const ConnectError &e) {
        // Turned into ArchiveError so callers of exec and command catch one kind of failure.
        throw ArchiveError("database: cannot connect: " + e.reason.toStdString());
    }
}

// The result is discarded: a rollback that fails changes nothing the caller can act on.
void Connection::rollbackQuietly()
{
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

// Prefers the result's message and falls back to the connection's; trailing newlines and blanks
// are cut so the reason fits one line.
void Connection::fail(const char *what, const PGresult *result)
{
    std::string reason = result ? PQresultErrorMessage(result) : "";
    if (reason.empty() && m_conn)
        reason = PQerrorMessage(m_conn);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    throw ArchiveError(std::string("database: ") + what + ": " + reason);
}

Result Connection::exec(const char *sql, const std::vector<Param> &params)
{
    // Inside a transaction the connection must be the one it began on; outside, a lost
    // connection is made again.
    if (!m_conn || PQtransactionStatus(m_conn) != PQTRANS_INTRANS)
        ensureOpen();
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    for (const Param &p : params) {
        values.push_back(p.bytes.data());
        lengths.push_back(int(p.bytes.size()));
        formats.push_back(p.binary ? 1 : 0);
    }
    // A null type list lets the server infer each parameter's type, hence casts such as $1::int8
    // in the statements. The final 1 asks for every column in binary form.
    Result r(PQexecParams(m_conn, sql, int(params.size()), nullptr, values.data(), lengths.data(),
                          formats.data(), 1));
    const ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    // COPY_IN is accepted so exec can start a COPY FROM STDIN whose rows follow through copyData.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && status != PGRES_COPY_IN)
        fail("statement failed", r.get());
    return r;
}

void Connection::command(const char *sql)
{
    // Only a command that starts a unit of work may connect again: a COMMIT on a new
    // connection would commit nothing.
    if (std::strncmp(sql, "BEGIN", 5) == 0 || std::strncmp(sql, "SET", 3) == 0)
        ensureOpen();
    else if (!m_conn)
        fail("not connected");
    Result r(PQexec(m_conn, sql));
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        fail("command failed", r.get());
}

// Sends pieces of at most 1 MiB, so each length fits the int that PQputCopyData takes.
void Connection::copyData(std::string_view bytes)
{
    constexpr std::size_t kPiece = 1 << 20;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const std::size_t n = std::min(kPiece, bytes.size() - at);
        if (PQputCopyData(m_conn, bytes.data() + at, int(n)) != 1)
            fail("copy failed");
    }
}

// After ending the COPY, reads its result and drains any others so the connection is ready for the
// next statement.
void Connection::copyEnd()
{
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        fail("copy failed");
    Result r(PQgetResult(m_conn));
    const bool ok = r && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
    if (!ok)
        fail("copy failed", r.get());
    while (PGresult *more = PQgetResult(m_conn))
        PQclear(more);
}

// Writes the binary COPY format's fixed 11-byte signature, then the 32-bit flags and
// header-extension length, both zero.
BinaryCopy::BinaryCopy()
{
    m_data.assign("PGCOPY\n\377\r\n\0", 11);
    put32(0); // flags
    put32(0); // header extension
}

// Writes the value big-endian, as the COPY format requires.
void BinaryCopy::put32(std::uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    m_data.append(b, 4);
}

// Each row begins with its field count as a big-endian 16-bit number.
void BinaryCopy::beginRow(int fields)
{
    const char b[2] = {char(fields >> 8), char(fields)};
    m_data.append(b, 2);
}

// A length word of 8, then the value's 8 bytes, most significant first.
void BinaryCopy::addInt8(qint64 value)
{
    put32(8);
    const std::uint64_t be = bigEndian64(std::uint64_t(value));
    m_data.append(reinterpret_cast<const char *>(&be), 8);
}

// A boolean is a length word of 1 and then one byte, 0 or 1.
void BinaryCopy::addBool(bool value)
{
    put32(1);
    m_data.push_back(value ? 1 : 0);
}

void BinaryCopy::addBytes(std::string_view bytes)
{
    put32(std::uint32_t(bytes.size()));
    m_data.append(bytes);
}

// A length of -1 marks NULL, with no data bytes after it.
void BinaryCopy::addNull()
{
    put32(0xFFFFFFFFu);
}

// The trailer is a field count of -1.
void BinaryCopy::finish()
{
    m_data.append("\377\377", 2);
}

} // namespace pg
