#pragma once

#include <QString>

#include <functional>

// The attachments folder Documenti_Allegati of the data folder and the copies in it. Only bare
// file names ever reach a path: a slot name read from an archive (which any workstation or a
// damaged file can fill) cannot point outside the folder.
namespace attachments {

QString folder();

// The last component of a name: what follows the last "/" or "\", a drive letter dropped,
// trimmed. Empty for a name that is then empty, "." or "..".
QString bareName(const QString &name);

// A bare name the card's slot holds exactly: characters Windows-1252 lacks become "_", and a
// name longer than the slot loses the end of its stem, never its extension.
QString storableName(const QString &bareName, int capacity = 250);

// The copy a slot names, inside the folder; empty when the name gives no bare name.
QString pathOf(const QString &slotName);

enum class Copy { Done, Failed, Cancelled };
// Copies source over target through a temporary file renamed into place, so an interrupted
// copy never leaves a truncated document under the target's name. progress(done, total)
// returns false to cancel. Copying a file onto itself copies nothing and succeeds.
Copy copyFile(const QString &source, const QString &target,
              const std::function<bool(qint64 done, qint64 total)> &progress = {});

// Whether two paths name the same file (links and case resolved by the file system).
bool sameFile(const QString &a, const QString &b);

} // namespace attachments
