/*
 * Builds a fixed archive of intervention cards for the benchmarks: realisticCard fills every field
 * of card i from i alone, and writeArchive stores cards 0 to cards-1, one record each, into a
 * truncated file. The same index always gives the same card, so the file is the same on every run.
 * Operator, problem, vehicle, driver, driver's phone and note are constant text; the date, time,
 * user, user's phone, place, plate and finished flag vary with i.
 */
#pragma once

// A generated archive of realistic intervention cards, shared by the benchmarks.
#include "archive/Archives.h"

#include <QDir>
#include <QFile>

inline TSchedaIntervento realisticCard(int i)
{
    TSchedaIntervento c;
    // The day runs 1 to 28 and the month 1 to 12, both zero-padded to two digits, so every date is
    // valid: card 40 gives 13/05/2025.
    c[TSchedaIntervento::Data] = QStringLiteral("%1/%2/2025").arg(1 + i % 28, 2, 10, QChar('0')).arg(1 + i % 12, 2, 10, QChar('0'));
    c[TSchedaIntervento::Ore] = QStringLiteral("%1").arg(i % 24, 2, 10, QChar('0'));
    c[TSchedaIntervento::Minuti] = QStringLiteral("%1").arg(i % 60, 2, 10, QChar('0'));
    // Ora is joined from the two fields above, so it always agrees with them: card 75 gives 03:15.
    c[TSchedaIntervento::Ora] = c[TSchedaIntervento::Ore] + ':' + c[TSchedaIntervento::Minuti];
    c[TSchedaIntervento::Operatore] = QStringLiteral("Anna Bianchi");
    c[TSchedaIntervento::Utente] = QStringLiteral("Automobilista numero %1").arg(i);
    // Ten digits, 333 and then i padded to seven, so each number is distinct while i is below 10
    // 000 000.
    c[TSchedaIntervento::CelUte] = QStringLiteral("333%1").arg(i, 7, 10, QChar('0'));
    c[TSchedaIntervento::Guasto] = QStringLiteral("Foratura pneumatico anteriore destro, ruota di scorta sgonfia");
    c[TSchedaIntervento::Luogo] = QStringLiteral("Autostrada A1 Milano-Napoli, km %1 direzione sud, piazzola di sosta").arg(i % 760);
    c[TSchedaIntervento::Tipo] = QStringLiteral("Fiat Panda 1.2 grigio metallizzato");
    // Plates repeat every 1000 cards: card 1042 gets AB042CD.
    c[TSchedaIntervento::Targa] = QStringLiteral("AB%1CD").arg(i % 1000, 3, 10, QChar('0'));
    c[TSchedaIntervento::Tecnico] = QStringLiteral("Luca Verdi");
    c[TSchedaIntervento::CelTec] = QStringLiteral("3207654321");
    c[TSchedaIntervento::Note] = QStringLiteral("Cliente in attesa nell'area di servizio. Città: Orvieto");
    // Two cards in three are finished; those whose i is a multiple of 3, card 0 included, stay
    // pending.
    c[TSchedaIntervento::Terminato] = i % 3 ? yesNo::Yes : yesNo::No;
    return c;
}

// Writes `cards` cards to path (276 MB for 100 000 cards).
inline void writeArchive(const QString &path, int cards)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // One record-sized buffer is reused for every card: storeRecord lays the card's fields into
    // it, and each write adds RecordSize bytes to the file.
    QByteArray record(TSchedaIntervento::RecordSize, Qt::Uninitialized);
    for (int i = 0; i < cards; ++i) {
        field::storeRecord(TSchedaIntervento::Layout, realisticCard(i).fields, record.data());
        f.write(record);
    }
}
