#pragma once

#include <QString>

#include <stdexcept>

// Any failure to open, read, write or close an archive file.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What the screens show for an ArchiveError.
inline QString archiveErrorText()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}
