#pragma once

#include <QByteArray>
#include <QString>

// INI files kept the way Windows' private-profile routines keep them: names compared without
// regard to case, text in Windows-1252, and every other section, key and line left as it is.
namespace ini {

QString readString(const QString &path, const QString &section, const QString &key,
                   const QString &defaultValue = {});

// The same, from the bytes of an INI file.
QString readStringFrom(const QByteArray &content, const QString &section, const QString &key,
                       const QString &defaultValue = {});

// The bytes of an INI file after writing one value into existing.
QByteArray withString(const QByteArray &existing, const QString &section, const QString &key,
                      const QString &value);

// Creates the file and the section when absent. False when the file cannot be written; the
// previous file is then left intact.
bool writeString(const QString &path, const QString &section, const QString &key,
                 const QString &value);

} // namespace ini
