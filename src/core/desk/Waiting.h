#pragma once

#include <QDateTime>
#include <QString>

// How long a motorist has waited since the call, as the live pending list shows it.
namespace waiting {

enum class Level { None, Normal, Amber, Red };

// The workstation's thresholds in minutes: Segnalazioni.ini, section "Attesa", keys "Ambra"
// and "Rosso" (60 and 120 when missing or unreadable). Read only: the program never writes them.
struct Thresholds {
    int amber = 60;
    int red = 120;
};
Thresholds thresholds();

// "12 min", "1 h 05", "2 g 3 h", from ten days "15 g"; empty for an unknown call time or one more than five minutes
// ahead of now (a mistyped date).
QString text(const QDateTime &called, const QDateTime &now);
Level level(const QDateTime &called, const QDateTime &now, const Thresholds &t);

} // namespace waiting
