#pragma once

#include <QByteArray>
#include <QString>

// The access file unins000.dll: an INI file whose section "Accesso", key "Valore", holds the
// scrambled password. The program reads and rewrites it, never creates it.
namespace AccessFile {

// The data folder's file; where that is missing, the one shipped in the installation folder.
QString path();

enum class Result { Match, Mismatch, Damaged };

// Compares a typed password (upper-cased, then trimmed) with the stored one. A stored value
// that is not made of hexadecimal pairs, or is longer than 510 digits, is Damaged.
Result check(const QString &typed);

// The same on the file's bytes (a store that keeps the file elsewhere) and on the stored value.
Result checkIn(const QByteArray &content, const QString &typed);
Result checkStored(const QString &storedValue, const QString &typed);
// The file's bytes after storing the typed password into existing.
QByteArray withPassword(const QByteArray &existing, const QString &typed);
// The file shipped in the installation folder; empty when there is none.
QByteArray shippedContent();

// Stores the typed password (upper-cased, then trimmed, scrambled). False when the file
// cannot be written; the stored password is then unchanged.
bool store(const QString &typed);

// What login and change compare and store: upper-cased ASCII letters, then trimmed.
QString normalise(const QString &typed);

} // namespace AccessFile
