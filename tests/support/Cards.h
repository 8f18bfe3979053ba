#pragma once

#include "archive/Archives.h"

#include <QList>

// Cards for the tests, and their storing into the temporary program folder's archives.

// A complete intervention card of a motorist, pending unless told otherwise.
inline TSchedaIntervento interventionCard(const QString &utente, const QString &terminato = yesNo::No)
{
    using F = TSchedaIntervento;
    TSchedaIntervento c;
    c[F::Data] = "05/03/2024";
    c[F::Ore] = "09";
    c[F::Minuti] = "05";
    c[F::Ora] = "09:05";
    c[F::Operatore] = "Anna";
    c[F::Utente] = utente;
    c[F::CelUte] = "3331234567";
    c[F::Guasto] = "Foratura";
    c[F::Luogo] = "A1 km 12";
    c[F::Tipo] = "Fiat Panda";
    c[F::Targa] = "AB123CD";
    c[F::Tecnico] = "Luca Verdi";
    c[F::CelTec] = "3207654321";
    c[F::Terminato] = terminato;
    return c;
}

// Appends the cards to their archive in the program folder.
template <class Record>
void storeCards(const QList<Record> &cards)
{
    Archive<Record> archive(ProgramFolder::dataFile(QString::fromLatin1(Record::FileName)));
    archive.open();
    for (const Record &c : cards)
        archive.append(c);
}
