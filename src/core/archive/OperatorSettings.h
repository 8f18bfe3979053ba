#pragma once

#include <QString>

// The operator who takes the calls, remembered in Segnalazioni.ini.
namespace OperatorSettings {

QString path();
// Empty when the file, the section or the key is missing.
QString readOperator();
// Stores the trimmed name; false when the file cannot be written.
bool writeOperator(const QString &name);

} // namespace OperatorSettings
