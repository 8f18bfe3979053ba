#pragma once

#include <QString>
#include <QStringList>

namespace pg { class Connection; }

// Moving an installation between a data folder and a PostgreSQL database: both archives (their
// exact records), the photos, the attachment copies and the access file. This workstation's
// operator setting and spreadsheet export are not part of it.
namespace transfer {

struct Outcome {
    bool ok = false;
    QString error;         // Italian, for the console
    QStringList skipped;   // files left out, with why
};

// Copies the folder's installation into the database, creating the tables when absent; refuses a
// database that already holds cards, photos, attachments or a password. One transaction: on any
// failure the database stays as it was.
Outcome importFolder(pg::Connection &db, const QString &folder);

// Writes the database's installation into a folder that holds none (no archive file yet). Every
// file is written whole through a temporary file.
Outcome exportFolder(pg::Connection &db, const QString &folder);

} // namespace transfer
