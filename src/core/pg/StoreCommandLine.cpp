/*
 * Reads the command-line options that name a PostgreSQL installation, and runs the one-shot
 * commands that create its tables or move it from or to a folder. runCommand first checks whether
 * any command was asked for. It then resolves the connection string through databaseOption, opens
 * a pg::Connection and hands it to PgStore's schema functions or to the transfer functions. Their
 * outcome becomes console messages and an exit code: 0 on success, 1 on a failed connection or
 * operation, 2 when no database is named.
 */
#include "StoreCommandLine.h"

#include "FolderTransfer.h"
#include "PgStore.h"

#include <QDir>

#include <cstdio>

namespace storecli {

namespace {

QString optionValue(const QStringList &arguments, const QString &name)
{
    // Scanning starts at 1, past the program path. Both the separate form and the name=value form
    // are accepted, and a name given last with nothing after it is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == name && i + 1 < arguments.size())
            return arguments[i + 1];
        if (arguments[i].startsWith(name + u'='))
            return arguments[i].mid(name.size() + 1);
    }
    // Empty when the option is absent; an explicit empty value after "=" reads the same, so
    // callers treat both as not given.
    return {};
}

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

QString databaseOption(const QStringList &arguments)
{
    const QString given = optionValue(arguments, QStringLiteral("--database"));
    return given.isEmpty() ? qEnvironmentVariable("VIARANDA_DATABASE") : given;
}

std::optional<int> runCommand(const QStringList &arguments)
{
    const QString importDir = optionValue(arguments, QStringLiteral("--import-folder"));
    const QString exportDir = optionValue(arguments, QStringLiteral("--export-folder"));
    // When several commands are given, the chain below lets --init-database win over
    // --import-folder, and --import-folder win over --export-folder.
    const bool init = arguments.contains(QStringLiteral("--init-database"));
    if (importDir.isEmpty() && exportDir.isEmpty() && !init)
        return std::nullopt;
    const QString conninfo = databaseOption(arguments);
    if (conninfo.isEmpty()) {
        say(QStringLiteral("Indicare il database con --database (o VIARANDA_DATABASE)."));
        return 2;
    }
    pg::Connection db(conninfo);
    try {
        db.open();
    } catch (const pg::ConnectError &e) {
        say(QStringLiteral("Impossibile collegarsi al database del server %1: %2").arg(e.server, e.reason));
        return 1;
    }
    transfer::Outcome outcome;
    if (init) {
        try {
            if (PgStore::hasSchema(db)) {
                say(QStringLiteral("Il database contiene gi\u00E0 le tabelle di Viaranda."));
            } else {
                PgStore::createSchema(db);
                say(QStringLiteral("Tabelle di Viaranda create nel database."));
            }
            outcome.ok = true;
        } catch (const ArchiveError &e) {
            outcome.error = QString::fromStdString(e.what());
        }
    } else if (!importDir.isEmpty()) {
        outcome = transfer::importFolder(db, importDir);
        if (outcome.ok)
            say(QStringLiteral("Installazione della cartella %1 importata nel database.").arg(QDir::toNativeSeparators(importDir)));
    } else {
        outcome = transfer::exportFolder(db, exportDir);
        if (outcome.ok)
            say(QStringLiteral("Installazione del database scritta nella cartella %1.").arg(QDir::toNativeSeparators(exportDir)));
    }
    // Skipped items are reported whether or not the operation succeeded, before the failure
    // message.
    for (const QString &s : outcome.skipped)
        say(QStringLiteral("Tralasciato: ") + s);
    if (!outcome.ok) {
        say(QStringLiteral("Operazione non riuscita: ") + outcome.error);
        return 1;
    }
    return 0;
}

} // namespace storecli
