#pragma once

#include <QString>

#include <array>
#include <optional>

// True when the text is exactly 11 digits whose last is the check digit of the first ten.
bool PartitaIvaIsValid(QStringView number);

struct UfficioIva {
    const char *code;
    const char *name;
};

// The provincial VAT offices by the three-digit code of digits 8-10.
extern const std::array<UfficioIva, 104> UfficiIva;

// The office name of a three-digit code, if the table has it.
std::optional<QString> ufficioIva(QStringView code);

// The answer shown for a valid number: names the office of digits 8-10 of the number.
QString partitaIvaValidMessage(QStringView number);
