#pragma once

#include <QString>

// True when the MOD 97-10 remainder of the text, without its blanks, is 1.
bool IbanIsValid(const QString &iban);
// The remainder modulo 97 of the rearranged, all-digit number; 0 when the text holds a
// character that is neither a digit nor a letter A-Z.
int IbanRemainder(const QString &iban);
// Every capital letter A-Z replaced by its two-digit value (A = 10 ... Z = 35).
QString IbanLettersToDigits(const QString &text);
