#pragma once

#include <QString>

#include <stdexcept>

// The scramble of the stored password: one byte per character, two hexadecimal digits per byte.
class ScrambleError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Two uppercase hexadecimal digits for each character (low 8 bits of its code).
QString ScrambleText(const QString &plain);
// One character per digit pair (a final odd digit is ignored); throws ScrambleError when a
// pair is not hexadecimal.
QString UnscrambleText(const QString &hex);

// Whether a password survives the scramble unchanged: at most 255 characters, codes up to 255.
bool isStorablePassword(const QString &password);
