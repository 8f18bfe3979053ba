/*
 * Runs a private PostgreSQL server for one test program. The constructor finds the server
 * programs, creates a cluster with initdb in a temporary folder and starts it with pg_ctl,
 * stopping at the first step that fails and leaving its reason in m_failure. Every external
 * program goes through run, which wraps it in setpriv as nobody:nogroup when the test runs as
 * root. The server listens only on a Unix socket inside the folder, so conninfo uses that folder
 * as host. sql opens a new libpq connection on each call.
 */
#include "PgServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <libpq-fe.h>

#include <unistd.h>

namespace {

// Checks the 15, 16 and 17 folders in that order and returns the first holding pg_ctl, so the
// lowest installed version wins; empty when none has it.
QString findBin()
{
    for (const QString &dir : {QStringLiteral("/usr/lib/postgresql/15/bin"), QStringLiteral("/usr/lib/postgresql/16/bin"),
                               QStringLiteral("/usr/lib/postgresql/17/bin")})
        if (QFileInfo::exists(dir + QStringLiteral("/pg_ctl")))
            return dir;
    return {};
}

} // namespace

PgServer::PgServer()
{
    m_bin = findBin();
    if (m_bin.isEmpty()) {
        m_failure = QStringLiteral("pg_ctl not found (Debian package postgresql)");
        return;
    }
    if (!m_dir.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    // Decides for the rest of the object's life whether run wraps programs in setpriv.
    m_root = ::geteuid() == 0;
    // Owner-only access, so no other ordinary user can reach the data or the socket placed here.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // As root, the folder must belong to nobody, because initdb and pg_ctl then run as nobody and
    // must create files in it.
    if (m_root && !run({QStringLiteral("chown"), QStringLiteral("nobody:nogroup"), m_dir.path()})) {
        m_failure = QStringLiteral("cannot give the folder to nobody");
        return;
    }
    QString output;
    // Trust authentication with a fixed superuser name lets conninfo connect without a password;
    // the C locale gives bytewise sorting.
    if (!run({m_bin + "/initdb", "-D", m_dir.path() + "/data", "-A", "trust", "-U", "viaranda", "--no-sync",
              "-E", "UTF8", "--locale=C"},
             &output)) {
        m_failure = QStringLiteral("initdb failed: ") + output;
        return;
    }
    if (!start())
        m_failure = QStringLiteral("the server did not start");
}

PgServer::~PgServer()
{
    if (m_failure.isEmpty())
        stop();
}

// Splits the list into program and arguments, merges stdout and stderr into output, and waits at
// most two minutes. It returns true only for a normal exit with code 0. As root, {pg_ctl, -D, d}
// becomes setpriv --reuid=nobody --regid=nogroup --clear-groups pg_ctl -D d.
bool PgServer::run(const QStringList &command, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = command;
    QString program = args.takeFirst();
    // chown is left unwrapped because giving a folder away needs root.
    if (m_root && program != QStringLiteral("chown")) {
        args = QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} + args;
        program = QStringLiteral("setpriv");
    }
    p.setWorkingDirectory(m_dir.path());
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PgServer::start()
{
    // -k puts the socket in the folder, and an empty listen_addresses turns TCP off. -w makes
    // pg_ctl wait until connections are accepted, so callers can connect as soon as this returns.
    return run({m_bin + "/pg_ctl", "-D", m_dir.path() + "/data", "-l", m_dir.path() + "/server.log", "-o",
                "-k " + m_dir.path() + " -c listen_addresses='' -c fsync=off -c max_connections=60", "-w", "start"});
}

bool PgServer::stop()
{
    return run({m_bin + "/pg_ctl", "-D", m_dir.path() + "/data", "-m", "fast", "-w", "stop"});
}

QString PgServer::conninfo(const QString &database) const
{
    // A host that is an absolute path makes libpq use the Unix socket in that directory.
    return QStringLiteral("host=%1 user=viaranda dbname=%2").arg(m_dir.path(), database);
}

bool PgServer::sql(const QString &database, const QString &statements)
{
    // PQfinish runs whether or not the connection succeeded, so the connection object is released
    // on both paths.
    PGconn *c = PQconnectdb(conninfo(database).toUtf8().constData());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult *r = PQexec(c, statements.toUtf8().constData());
        // Statements that return rows count as success as well as plain commands; with several
        // statements PQexec reports on the last one.
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        if (!ok)
            qWarning("%s", PQresultErrorMessage(r));
        PQclear(r);
    }
    PQfinish(c);
    return ok;
}

QString PgServer::database(const QString &name)
{
    // The result is ignored: when the database already exists, CREATE fails with a warning and the
    // same connection text is returned.
    sql(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
    return conninfo(name);
}
