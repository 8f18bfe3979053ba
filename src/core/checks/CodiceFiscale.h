#pragma once

#include <QString>

// True when the 16th character of a 16-character codice fiscale is the check letter of the
// first 15. Any other length, or a character outside 0-9 and A-Z, gives false.
bool CheckCodiceFiscale(QStringView code);

// The check letter of the first 15 characters, or a null QChar when one of them is not 0-9 / A-Z.
QChar codiceFiscaleCheckChar(QStringView first15);
