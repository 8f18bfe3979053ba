#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The daily copy of a folder installation: the archives, the photos, the attachment copies and
// the settings, into Backup/AAAA-MM-GG/ in the data folder. The copy is made in a folder of its
// own and renamed into place only when every file is written and synced, so a dated folder is
// always a whole copy; the newest 14 are kept.
namespace backup {

constexpr int kKept = 14;

// The dated folder of a day, inside dataDir.
QString folderOf(const QString &dataDir, const QDate &day);
// Whether the day's copy is still to be made.
bool needed(const QString &dataDir, const QDate &day);

struct Outcome {
    bool ok = false;
    QString error; // Italian, for the operator
};

// Makes the day's copy (nothing when it exists). progress(done, total) in bytes; it may run on a
// thread of its own (it touches no global state). Works on the folder given, nothing else.
Outcome makeCopy(const QString &dataDir, const QDate &day,
                 const std::function<void(qint64 done, qint64 total)> &progress = {});

} // namespace backup
