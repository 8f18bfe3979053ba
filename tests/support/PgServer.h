#pragma once

#include <QString>
#include <QTemporaryDir>

// A throwaway PostgreSQL server for one test program: initdb and pg_ctl in a temporary folder,
// listening only on a Unix socket in that folder, run as nobody when the test runs as root.
class PgServer
{
public:
    PgServer();
    ~PgServer();

    // Why the server is not running (the programs are missing, or they failed); empty when it is.
    QString failure() const { return m_failure; }
    // The connection text of a new, empty database of that name (created on first call).
    QString database(const QString &name);
    // The connection text for the superuser's default database.
    QString conninfo(const QString &database = QStringLiteral("postgres")) const;

    bool stop();  // fast shutdown; connections are cut
    bool start();

    // Runs psql-like SQL as the superuser on a database; false on failure.
    bool sql(const QString &database, const QString &statements);

private:
    bool run(const QStringList &command, QString *output = nullptr);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_failure;
    bool m_root = false;
};

// Skips the calling test function when the server cannot run here.
#define REQUIRE_PG_SERVER(server)                                                                  \
    do {                                                                                           \
        if (!(server).failure().isEmpty())                                                         \
            QSKIP(qPrintable(QStringLiteral("no PostgreSQL server: ") + (server).failure()));       \
    } while (false)
