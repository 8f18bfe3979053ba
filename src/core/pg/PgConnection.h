#pragma once

#include "archive/ArchiveError.h"

#include <QString>

#include <libpq-fe.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A thin, failure-checked use of libpq: one connection, statements with parameters only (never
// SQL text built from data), binary results, and every failure an ArchiveError.
namespace pg {

struct ResultFree {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

// A statement parameter: bytes sent in binary form (bytea, int8) or as UTF-8 text.
struct Param {
    std::string bytes;
    bool binary = true;

    static Param int8(qint64 value);
    static Param bytea(std::string_view bytes) { return {std::string(bytes), true}; }
    static Param text(const QString &text);
};

// Values of a binary result.
qint64 int8At(const PGresult *r, int row, int column);
std::string_view bytesAt(const PGresult *r, int row, int column);
bool isNull(const PGresult *r, int row, int column);

// The server could not be reached or refused the connection.
class ConnectError : public std::runtime_error
{
public:
    ConnectError(const QString &server, const QString &reason)
        : std::runtime_error(reason.toStdString()), server(server), reason(reason)
    {
    }
    QString server;
    QString reason;
};

class Connection
{
public:
    // conninfo in any of libpq's forms (key=value, URI, service=...). Nothing is connected yet.
    explicit Connection(QString conninfo);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Connects (again, after a lost connection); throws ConnectError.
    void open();
    // The server as the operator would name it: host (or socket folder) and database.
    QString serverName() const;

    // Runs one statement; results in binary form. Throws ArchiveError unless the result has the
    // status expected (rows for a query, command-ok otherwise). Connects first when needed.
    Result exec(const char *sql, const std::vector<Param> &params = {});
    // Runs statements without parameters (BEGIN, COMMIT, SET ...).
    void command(const char *sql);

    // A command as one transaction: work(), then commit; any failure rolls back and rethrows.
    template <class Work>
    auto transaction(const char *begin, Work &&work)
    {
        command(begin);
        try {
            if constexpr (std::is_void_v<decltype(work())>) {
                work();
                command("COMMIT");
            } else {
                auto result = work();
                command("COMMIT");
                return result;
            }
        } catch (...) {
            rollbackQuietly();
            throw;
        }
    }

    // Sends the rows of COPY ... FROM STDIN (FORMAT binary); the statement must be running.
    void copyData(std::string_view bytes);
    void copyEnd();

    PGconn *handle() const { return m_conn; }

private:
    void ensureOpen();
    void rollbackQuietly();
    [[noreturn]] void fail(const char *what, const PGresult *result = nullptr);

    QString m_conninfo;
    PGconn *m_conn = nullptr;
};

// COPY ... (FORMAT binary) rows, built in memory.
class BinaryCopy
{
public:
    BinaryCopy();
    void beginRow(int fields);
    void addInt8(qint64 value);
    void addBool(bool value);
    void addBytes(std::string_view bytes);
    void addNull();
    void finish();
    std::string &data() { return m_data; }

private:
    void put32(std::uint32_t v);
    std::string m_data;
};

} // namespace pg
