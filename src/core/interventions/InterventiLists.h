#pragma once

#include "archive/Records.h"
#include "common/LineList.h"

#include <QString>

#include <array>

// What the intervention list windows read from the archive. Both read it in large blocks and
// decode only the fields they need; any archive failure throws ArchiveError, leaving the lines
// found so far in the list.

#include <QDateTime>

#include <string>
#include <vector>

// What the live pending list shows beside a line: when the call came (invalid when the card's
// Data, Ore or Minuti cannot be read) and the driver sent, trimmed and A-Z lowered as the
// searches compare (Windows-1252 bytes).
struct PendingCall {
    QDate day;
    int minuteOfDay = -1;
    std::string driver;

    // Made only for the lines shown: a local date and time costs more than reading the card.
    QDateTime called() const
    {
        return minuteOfDay < 0 ? QDateTime() : QDateTime(day, QTime(minuteOfDay / 60, minuteOfDay % 60));
    }
};
PendingCall pendingCallOf(const char *record);
// A driver's name as PendingCall::driver holds it.
std::string driverKey(const QString &name);

// A pending card: its Terminato, trimmed, is exactly "No".
bool isPendingRecord(const char *record);

// Every pending card, in archive order; with calls, also
// each one's call time and driver.
void fillPending(const QString &archivePath, LineList &out, std::vector<PendingCall> *calls = nullptr);

// The ten filters of the intervention search, in the order of their fields below.
constexpr std::array<TSchedaIntervento::Field, 10> kSearchFields = {
    TSchedaIntervento::Data,  TSchedaIntervento::Operatore, TSchedaIntervento::Utente,
    TSchedaIntervento::CelUte, TSchedaIntervento::Guasto,   TSchedaIntervento::Luogo,
    TSchedaIntervento::Tipo,  TSchedaIntervento::Targa,     TSchedaIntervento::Tecnico,
    TSchedaIntervento::Note,
};
using SearchFilters = std::array<QString, kSearchFields.size()>;

// A filter is in use when its trimmed text is not empty.
int filtersInUse(const SearchFilters &filters);

// Every card that all filters in use match: the filter as typed (not trimmed), A-Z lowered,
// occurs in the field with A-Z lowered. Terminated and pending cards alike, in archive order.
void searchInterventi(const QString &archivePath, const SearchFilters &filters, LineList &out);
